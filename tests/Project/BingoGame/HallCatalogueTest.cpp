// The hall catalogue: the "halls" section with its error lines and conversions, the sorted views,
// and the stored list merged before the game data.
#include "CatalogueTestSupport.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Project/Halls/HallsExtension.h"
#include "Project/Halls/Impl/Controller/HallCommands.h"
#include "Project/Rooms/API/RoomListProxy.h"
#include "Project/Rooms/RoomsExtension.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

namespace HallCatalogueTest {

using namespace CatalogueTesting;
using namespace Project::Halls;
using ::testing::ElementsAre;

// Feeds "halls" sections through the ParseGameData notice to the parse command, which fills the
// hall list, and then reads the list back by code, by id and through its sorted views by type. The
// proxy lives for the whole test, so a later parse adds to or replaces what earlier ones left. The
// error lines pile up as well, and a check on the exact list of errors covers the test so far.
// Records from the packaged file enter through the Initialize notice and have to be loaded before
// the game data if the served values are to win.
class HallCatalogueTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Install<HallsExtension>();
        halls = Get<HallListProxy>();
    }
    // A missing view and an empty one both come out as an empty list here, so a check for a
    // missing type has to look at the optional itself. A null code is written as a visible word.
    std::vector<std::string> Codes(const std::optional<HallListProxy::HallList>& list) {
        std::vector<std::string> codes;
        if (list)
            for (const auto& hall : *list) codes.push_back(hall.Code.value_or("<null>"));
        return codes;
    }
    std::shared_ptr<HallListProxy> halls;
};

// Entries are taken in the order of the JSON text. "b" lacks settings and has a null type, which
// costs it two error lines but not its place in the list. "c" has no code and ends the section, so
// "d" is never reached.
TEST_F(HallCatalogueTest, ReadsEveryFieldAndStopsAtTheFirstEntryWithoutACode) {
    ParseGameData(R"({"halls":{
        "a":{"code":"meadow","id":1,"order_id":"  +2 ","enabled":1,"allowed_level":true,"payoff_rate":"0.9",
             "settings":{"AWARDS":"{\"bingo1\":100}","CARD_BASE_PRICE":2,"CELL_BASE_XP":"3","COINS_PER_BINGO":null,
                         "TAG_CLOSING_SOON":7,"TAG_NEW":"false","TAG_OPEN_FOR_ALL":1,"UNLIMITED_BOOSTERS":"yes"}},
        "b":{"code":"harbour","type":null,"subtype":"fast","enabled":2},
        "c":{"id":3},
        "d":{"code":"late"}}})");
    EXPECT_THAT(
        Errors(),
        ElementsAre("ParseHallsCommand::Execute - Value doesn't contain the key named \"settings\"",
                    "HallListProxy::SetData - The hall \"harbour\" has no type, so it is not filed by type",
                    "ParseHallsCommand::Execute - Value is null"));
    const HallData meadow = halls->GetData(std::string("meadow"));
    EXPECT_EQ(meadow.Id, 1);
    // Text numbers may carry blanks and a plus sign: "  +2 " gives 2. A boolean converts too, so
    // allowed_level true becomes 1 below.
    EXPECT_EQ(meadow.OrderId, 2);
    EXPECT_TRUE(meadow.Enabled);
    EXPECT_EQ(meadow.AllowedLevel, 1);
    // "type" and "subtype" are absent in this entry, and each falls back to "default". An explicit
    // null, as in "b", does not.
    EXPECT_EQ(meadow.Type, "default");
    EXPECT_EQ(meadow.RoomType, "default");
    EXPECT_DOUBLE_EQ(meadow.PayoffRate, 0.9);
    ASSERT_TRUE(meadow.Settings.Awards);
    // AWARDS arrives as a text that itself holds JSON and is parsed a second time into a value.
    EXPECT_EQ(boost::json::serialize(*meadow.Settings.Awards), R"({"bingo1":100})");
    EXPECT_EQ(meadow.Settings.CardBasePrice, 2);
    EXPECT_EQ(meadow.Settings.CellBaseXp, 3);
    // A null number reads as 0.
    EXPECT_EQ(meadow.Settings.CoinsPerBingo, 0);
    EXPECT_EQ(meadow.Settings.TagClosingSoon, "7");
    EXPECT_FALSE(meadow.Settings.TagNew);
    EXPECT_TRUE(meadow.Settings.TagOpenForAll);
    // The text "yes" turns a flag on, while "false" for TAG_NEW turns it off.
    EXPECT_TRUE(meadow.Settings.UnlimitedBoosters);

    // A present null stays null; without settings the closing-soon tag is null too.
    const HallData harbour = halls->GetData(std::string("harbour"));
    EXPECT_EQ(harbour.Type, std::nullopt);
    EXPECT_EQ(harbour.RoomType, "fast");
    EXPECT_FALSE(harbour.Enabled);
    EXPECT_EQ(harbour.Settings.TagClosingSoon, std::nullopt);
    EXPECT_FALSE(halls->HasData(std::string("late")));
    EXPECT_EQ(halls->GetList().size(), 2u);
}

TEST_F(HallCatalogueTest, TheEnabledFlagIsTheIntegerOne) {
    struct Case {
        const char* value;
        bool enabled;
    };
    // The value is first converted to an integer and then compared with 1: true and " 1" become 1,
    // null becomes 0, and 2 does not enable the hall although it is not zero.
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"true", true},
                          Case{"\" 1\"", true}, Case{"null", false}}) {
        // The code stays "x" in each round, so the look-up returns the record of the latest parse.
        ParseGameData(std::string(R"({"halls":{"x":{"code":"x","settings":{},"enabled":)") + c.value + "}}}");
        EXPECT_EQ(halls->GetData(std::string("x")).Enabled, c.enabled) << c.value;
    }
}

TEST_F(HallCatalogueTest, TheSectionAndSettingsErrorsAreLoggedByTheParse) {
    // Called directly, because the notice helper passes on an object and so cannot deliver a null.
    ParseHallsCommand::Parse(nullptr, *halls);
    ParseGameData(R"({"rooms":{}})");
    ParseGameData(R"({"halls":[1,2]})");
    ParseGameData(R"({"halls":{"x":{"code":"x","settings":"none"}}})");
    EXPECT_THAT(
        Errors(),
        ElementsAre("ParseHallsCommand::Execute - Raw data is null",
                    "ParseHallsCommand::Execute - List is null", "ParseHallsCommand::Execute - List is null",
                    "ParseHallsCommand::Execute - RawSettings is null or doesn't match IDictionary<string, "
                    "object> type"));
    // Unusable settings do not cost the hall its record; it is kept with default settings.
    EXPECT_EQ(halls->GetData(std::string("x")).Settings, HallSettingsData{});
}

// One bad value ends the section at that entry with one line, and the later catalogues still
// parse: the failure never reaches the settings reply.
TEST_F(HallCatalogueTest, AValueThatCannotBeTakenEndsTheSectionAndGoesNoFurther) {
    // The room catalogue is installed so that a second parser follows the failing one and can show
    // that it still runs.
    Install<Project::Rooms::RoomsExtension>();
    ParseGameData(R"({"halls":{"a":{"code":"a","settings":{}},"b":{"code":"b","id":"seven","settings":{}},
                               "c":{"code":"c","settings":{}}},
                      "rooms":{"1":{"id":1,"type":"default","codeRanks":"","settings":{"BINGO_LINES":"[[1]]"}}}})");
    // "a" was stored before the failure and stays. "b" is not stored in part, and "c" comes after
    // the point where the parse ended.
    EXPECT_TRUE(halls->HasData(std::string("a")));
    EXPECT_FALSE(halls->HasData(std::string("b")));
    EXPECT_FALSE(halls->HasData(std::string("c")));
    EXPECT_TRUE(Get<Project::Rooms::RoomListProxy>()->HasData(1));
    const auto errors = Errors();
    ASSERT_FALSE(errors.empty());
    // Just the first line is compared, since the rooms parse may add lines of its own after it.
    EXPECT_EQ(
        errors.front(),
        "ParseHallsCommand::Execute - The halls entry \"b\" was not taken, so the halls parse ends there: "
        "\"id\": Input string was not in a correct format.");

    // Codes that are not texts, and awards that are not JSON.
    ParseGameData(R"({"halls":{"n":{"code":null}}})");
    EXPECT_FALSE(halls->HasData(std::string("n")));
    ParseGameData(R"({"halls":{"w":{"code":"w","settings":{"AWARDS":"{oops"}}}})");
    // Unlike a bad id, an awards text that cannot be parsed does not end the section: the hall is
    // stored and its awards stay null.
    EXPECT_EQ(halls->GetData(std::string("w")).Settings.Awards, nullptr);
    EXPECT_THAT(
        Errors(),
        ::testing::Contains(
            "ParseHallsCommand::Execute - The text of \"AWARDS\" is not JSON, so the hall has no awards"));
}

TEST_F(HallCatalogueTest, TheViewsKeepTheOrderOfEqualKeysAndLookUpsFindTheFirst) {
    ParseGameData(R"({"halls":{
        "1":{"code":"three","id":5,"order_id":3,"allowed_level":9,"enabled":1,"settings":{}},
        "2":{"code":"one","id":5,"order_id":1,"allowed_level":1,"enabled":1,"settings":{}},
        "3":{"code":"two","id":6,"order_id":2,"allowed_level":4,"enabled":0,"settings":{}},
        "4":{"code":"also-two","id":7,"order_id":2,"allowed_level":4,"enabled":1,"settings":{}},
        "5":{"code":"fast","type":"fast","order_id":1,"settings":{}}}})");
    // Sorted by order id: one (1), two (2), also-two (2), three (3). The tie at 2 keeps the order
    // of the JSON, and the hall of type "fast" has its own view.
    EXPECT_THAT(Codes(halls->GetHallsByType(std::string("default"))),
                ElementsAre("one", "two", "also-two", "three"));
    EXPECT_THAT(Codes(halls->GetHallsByType(std::string("fast"))), ElementsAre("fast"));
    EXPECT_EQ(halls->GetHallsByType(std::string("slow")), std::nullopt);
    // Two halls share id 5. The look-up returns "three", the first in the JSON, although "one"
    // comes earlier in the sorted view.
    EXPECT_EQ(halls->GetById(5).Code, "three");
    EXPECT_EQ(halls->GetById(99), HallData{});

    // At level 5, "three" is out of reach because it needs 9. Of the two halls that need 4, the
    // enabled "also-two" is the answer. Without a type, level 100 finds "three"; level 0 is below
    // the lowest limit of the default halls, so an empty record comes back.
    EXPECT_EQ(halls->GetMaxAllowedHallByLevel(5, std::string("default")).Code, "also-two");
    EXPECT_EQ(halls->GetMaxAllowedHallByLevel(100, std::nullopt).Code, "three");
    EXPECT_EQ(halls->GetMaxAllowedHallByLevel(0, std::string("default")), HallData{});
    // Level 10 is above the 4 that "two" needs, but the hall is disabled. The limit itself is
    // inclusive: level 1 opens a hall that needs 1.
    EXPECT_FALSE(HallListProxy::IsAllowedNow(halls->GetData(std::string("two")), 10));
    EXPECT_TRUE(HallListProxy::IsAllowedNow(halls->GetData(std::string("one")), 1));
}

TEST_F(HallCatalogueTest, TheStoredListComesFirstAndTheGameDataReplacesItsRecords) {
    // The file has to be in place before Initialize, which loads it. Its field names differ from
    // those of the game data: "OrderId" here, "order_id" there.
    Package("Data/HallList/HallList",
            R"({"meadow":{"Code":"meadow","Id":1,"OrderId":1,"Type":"default","Settings":{"Awards":{"a":1},
                "CardBasePrice":2}},"old":{"Code":"old","Id":8,"OrderId":8,"Type":"default"}})");
    Initialize();
    EXPECT_EQ(halls->GetData(std::string("meadow")).Settings.CardBasePrice, 2);
    ASSERT_TRUE(halls->GetData(std::string("meadow")).Settings.Awards);
    ParseGameData(
        R"({"halls":{"m":{"code":"meadow","id":1,"order_id":1,"settings":{"CARD_BASE_PRICE":5}}}})");
    EXPECT_EQ(halls->GetData(std::string("meadow")).Settings.CardBasePrice, 5);
    EXPECT_TRUE(halls->HasData(std::string("old")));
    // The look-up by code holds one meadow with the new price, but the sorted view gained an entry
    // beside the stored one. Code that walks a view has to expect the same code twice. "old"
    // remains because the game data does not mention it.
    EXPECT_THAT(Codes(halls->GetHallsByType(std::string("default"))), ElementsAre("meadow", "meadow", "old"));
    // Nothing is written back.
    EXPECT_EQ(facade->Count(Engine::LocalStorage::LocalStorageNoticeKey::FlushData), 0u);

    // The views go with the proxy.
    facade->RemoveExtension(Quillon::TypeKey::Of<HallsExtension>());
    EXPECT_EQ(halls->GetHallsByType(std::string("default")), std::nullopt);
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<HallListProxy>()));
}

}  // namespace HallCatalogueTest

// The rank, level and item catalogues, and the loose conversions every catalogue reads its
// values by.
#include "CatalogueTestSupport.h"
#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/Items/API/ItemListProxy.h"
#include "Engine/Levels/API/LevelCommands.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Project/Items/ItemsExtension.h"
#include "Project/Levels/LevelsExtension.h"
#include "Project/Ranks/Impl/Model/RankListProxy.h"
#include "Project/Ranks/RanksExtension.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace RankLevelItemCatalogueTest {

using namespace CatalogueTesting;
using Engine::Items::ItemListProxy;
using Engine::Levels::LevelListProxy;
using Project::Ranks::RankListProxy;
using ::testing::ElementsAre;

// Feeds whole game-data texts through the installed rank, item and level extensions and reads the
// results back from their proxies, together with the errors logged on the way. The fixture
// installs the extensions first and fetches the proxies afterwards, so each parse lands in the
// objects held here. A last test leaves the fixture out and calls the conversions directly, with
// one row for each kind of JSON value and a column for each target type.
class RankLevelItemCatalogueTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Install<Project::Ranks::RanksExtension>();
        Install<Project::Items::ItemsExtension>();
        Install<Project::Levels::LevelsExtension>();
        ranks = Get<RankListProxy>();
        levels = Get<LevelListProxy>();
        items = Get<ItemListProxy>();
    }
    std::shared_ptr<RankListProxy> ranks;
    std::shared_ptr<LevelListProxy> levels;
    std::shared_ptr<ItemListProxy> items;
};

TEST_F(RankLevelItemCatalogueTest, LevelsAreFoundByRatingInTheirOrder) {
    // The lower limit belongs to a level and the upper one does not: 99 gives level 1 and 100
    // gives level 2. Levels 2 and 3 overlap from 200 to 249, and 220 gives 2, the earlier entry.
    ParseGameData(R"({"levels":{"a":{"idLevels":1,"ratingLowerLimit":0,"ratingUpperLimit":100},
                                "b":{"idLevels":2,"ratingLowerLimit":100,"ratingUpperLimit":250},
                                "c":{"idLevels":3,"ratingLowerLimit":200,"ratingUpperLimit":300}}})");
    struct Case {
        std::int32_t rating;
        std::int32_t level;
    };
    // Level 0 is the Id of the entry returned when no range holds the rating, as for 300, the last
    // upper limit, and for -1.
    for (const Case& c :
         {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{220, 2}, Case{260, 3}, Case{300, 0}, Case{-1, 0}})
        EXPECT_EQ(levels->GetLevelByRating(c.rating).Id, c.level) << c.rating;
}

TEST_F(RankLevelItemCatalogueTest, EntriesWithoutTheirKeyAreSkippedAndTheOthersRead) {
    // Rank "b" has no code and item "a" has no id, the keys their catalogues store by. Each costs
    // one error line, and the entries after them are still read.
    ParseGameData(R"({"ranks":{"a":{"code":3,"id":"2","bingoCount":10},"b":{"id":4},"c":{"code":"master"}},
                      "items":{"a":{"code":"x"},"b":{"id":11,"subcode":"single_daub","free":true,"enabled":"1"},
                               "c":{"id":12}},
                      "levels":{"a":{"idLevels":1,"version":null,"bonus":{"credits":5},"3hoursBonus":" -3 "},
                                "b":{"idLevels":2,"active":2,"settings":4.5,"bonus":"x"}}})");
    EXPECT_THAT(Errors(), ElementsAre("ParseRanksCommand::Execute - Value is null",
                                      "ParseItemsCommand::Execute - Value is null"));
    // The code was the number 3 in the JSON but is looked up as the text "3", while the id came as
    // the text "2" and is held as a number.
    EXPECT_EQ(ranks->GetData(std::string("3")).BingoCount, 10);
    EXPECT_EQ(ranks->GetData(std::string("3")).Id, 2);
    EXPECT_TRUE(ranks->HasData(std::string("master")));

    const auto booster = items->GetData(11);
    EXPECT_EQ(booster.SubCode, "single_daub");
    EXPECT_EQ(booster.Code, "");
    EXPECT_EQ(booster.Free, 1);
    EXPECT_TRUE(booster.Enabled);
    EXPECT_EQ(items->GetData(12).Type, "");
    // An unknown id gives a default-built entry and no exception.
    EXPECT_EQ(items->GetData(99), Engine::Items::ItemData{});

    const auto first = levels->GetData(1);
    EXPECT_EQ(first.Version, "");  // present null: the empty text
    // A key that is absent stays nullopt, which keeps it apart from a key that is present with
    // null.
    EXPECT_EQ(first.Description, std::nullopt);
    EXPECT_EQ(first.ThreeHoursBonus, -3);
    ASSERT_TRUE(first.Bonus);
    EXPECT_EQ(boost::json::serialize(*first.Bonus), R"({"credits":5})");
    const auto second = levels->GetData(2);
    // The level has "active":2, and a flag is true for the number 1 but not for other numbers, so
    // this reads as false.
    EXPECT_FALSE(second.Active);
    EXPECT_EQ(second.Settings, "4.5");
    EXPECT_EQ(boost::json::serialize(*second.Bonus), R"("x")");
}

TEST_F(RankLevelItemCatalogueTest, ABadValueEndsItsSectionOnly) {
    // Called directly because a null section cannot be told from the text below. Its error has to
    // come first in the list checked at the end.
    Engine::Levels::ParseLevelsCommand::Parse(nullptr, *levels);
    ParseGameData(R"({"ranks":{"a":{"code":"a"},"b":{"code":"b","id":{}},"c":{"code":"c"}},
                      "items":{"a":{"id":1}},"levels":7})");
    // The parse stores as it goes: "a" is in before the id of "b", an object, fails, and "c" is
    // not reached. The items section is read all the same.
    EXPECT_TRUE(ranks->HasData(std::string("a")));
    EXPECT_FALSE(ranks->HasData(std::string("c")));
    EXPECT_TRUE(items->HasData(1));
    EXPECT_THAT(Errors(), ElementsAre("ParseLevelsCommand::Execute - Raw data is null",
                                      ::testing::StartsWith(
                                          "ParseRanksCommand::Execute - The ranks entry \"b\" was not "
                                          "taken, so the ranks parse ends there: \"id\": "),
                                      "ParseLevelsCommand::Execute - List is null"));
}

// The loose rules, one table: integer fields, flags, texts and the double.
TEST(CatalogueConversionTest, TheLooseRulesTakeWhatTheServerSends) {
    namespace RawConvert = Engine::Utils::RawConvert;
    namespace Convert = Engine::DataLists::CatalogueConvert;
    struct Case {
        const char* json;
        std::optional<std::int32_t> integer;  // none: refused
        std::optional<bool> flag;
        std::string text;
        std::optional<double> number;
    };
    // The columns differ on purpose. The number 2 is a valid integer but a false flag, and " 0.5 "
    // is refused as an integer and as a flag while the double takes it, blanks included.
    for (const Case& c : {
             Case{"1", 1, true, "1", 1.0},
             Case{"0", 0, false, "0", 0.0},
             Case{"2", 2, false, "2", 2.0},
             Case{"true", 1, true, "True", 1.0},
             Case{"false", 0, false, "False", 0.0},
             Case{"null", 0, false, "", 0.0},
             Case{"3", 3, false, "3", 3.0},
             Case{"\" -12 \"", -12, false, " -12 ", -12.0},
             Case{"\"+7\"", 7, false, "+7", 7.0},
             Case{"\" 0.5 \"", std::nullopt, std::nullopt, " 0.5 ", 0.5},
             Case{"\"NaN\"", std::nullopt, std::nullopt, "NaN", std::nullopt},
             Case{"\"-Infinity\"", std::nullopt, std::nullopt, "-Infinity", std::nullopt},
             Case{"\"seven\"", std::nullopt, std::nullopt, "seven", std::nullopt},
             Case{"[1]", std::nullopt, std::nullopt, "[1]", std::nullopt},
         }) {
        const auto value = boost::json::parse(c.json);
        // Turns an exception into nullopt, so a refusal can stand in the table as an expected
        // value. The return type is deduced from the conversion's own result, which makes one
        // lambda serve the integer, the flag and the double.
        const auto attempt = [](auto convert) -> decltype(std::optional(convert())) {
            try {
                return convert();
            } catch (const std::exception&) {
                return std::nullopt;
            }
        };
        EXPECT_EQ(attempt([&] { return RawConvert::Int(value); }), c.integer) << c.json;
        EXPECT_EQ(attempt([&] { return RawConvert::Flag(value); }), c.flag) << c.json;
        // Runs outside the attempt wrapper because no row expects a text to be refused: even the
        // list comes back as its JSON, "[1]".
        EXPECT_EQ(RawConvert::Text(value), c.text) << c.json;
        EXPECT_EQ(attempt([&] { return Convert::Double(value); }), c.number) << c.json;
    }
    // JSON has no literal for NaN or infinity, so these two values are built directly. They must
    // be refused as numbers just as their spelled-out texts are in the table.
    EXPECT_THROW(Convert::Double(boost::json::value(std::numeric_limits<double>::quiet_NaN())),
                 std::invalid_argument);
    EXPECT_THROW(Convert::Double(boost::json::value(std::numeric_limits<double>::infinity())),
                 std::invalid_argument);
}

}  // namespace RankLevelItemCatalogueTest

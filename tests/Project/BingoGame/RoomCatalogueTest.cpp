// The room catalogue: the "rooms" section, the settings with their missing-key lines in table
// order, the bingo lines and ruby payoffs decoded from their JSON texts, and look-up by type.
#include "CatalogueTestSupport.h"
#include "Project/Rooms/API/RoomListProxy.h"
#include "Project/Rooms/Impl/Controller/RoomCommands.h"
#include "Project/Rooms/RoomsExtension.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

namespace RoomCatalogueTest {

using namespace CatalogueTesting;
using namespace Project::Rooms;
using ::testing::Contains;
using ::testing::ElementsAre;

// Parses small "rooms" sections and compares the stored rooms and the logged errors with what each
// entry should leave. An entry passes through three stages: its own keys, its settings, and the
// settings that are themselves JSON texts. The tests follow the same stages, from missing keys
// through loose values to texts that cannot be decoded. The fixture's proxy pointer is valid for
// one installation of the extension, so the test that reinstalls it fetches the proxy again.
class RoomCatalogueTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Install<RoomsExtension>();
        rooms = Get<RoomListProxy>();
    }
    std::shared_ptr<RoomListProxy> rooms;
};

TEST_F(RoomCatalogueTest, ASettingsObjectWithOnlyTheLinesLogsTheOtherTwentyKeysInTableOrder) {
    ParseGameData(R"({"rooms":{"a":{"id":1,"type":"default","codeRanks":"rookie",
                                    "settings":{"BINGO_LINES":"[[0,1,2,3,4],[0,5,10,15,20]]"}}}})");
    std::vector<std::string> expected;
    // BINGO_LINES is the one key the settings above hold, so it is left out here. The list follows
    // the order in which the keys are reported, and a key added to the settings needs its place in
    // it.
    for (const char* key : {"BALLS_COUNT",
                            "CARD_SIZE",
                            "IS_WILD_ALLOWED",
                            "WILD_POSITIONS",
                            "CARDS_LOWER_LIMIT",
                            "CARDS_UPPER_LIMIT",
                            "MAX_CARDS_COUNT_FOR_USER",
                            "BINGO_RATE",
                            "CHARGING_UPPER_LIMIT",
                            "POWER_UPS_ENABLED",
                            "COOLING_TIMEOUT",
                            "NEXT_BALL_TIMEOUT",
                            "START_ROUND_TIMEOUT",
                            "BALLS_COUNT_TO_START_GAME",
                            "CELL_BASE_CHARGE",
                            "START_ROUND_COINS",
                            "ROOMS_LIMIT",
                            "BALLS_PER_TIME",
                            "ADDITIONAL_TIME",
                            "DIAMOND_PAYOFFS"})
        expected.push_back(
            std::string("ParseRoomsCommand::ParseSettings - Settings don't contain the key named \"") + key +
            "\"");
    // Compares the whole list, so an extra, missing or misplaced line fails as well.
    EXPECT_EQ(Errors(), expected);
    const RoomData room = rooms->GetByType(std::string("default"));
    ASSERT_TRUE(room.Settings.BingoLines);
    EXPECT_EQ(*room.Settings.BingoLines, (BingoLineList{{0, 1, 2, 3, 4}, {0, 5, 10, 15, 20}}));
    // A missing payoffs text leaves a null pointer, not an empty table, and a missing number
    // leaves 0. Readers have to test the pointer first.
    EXPECT_EQ(room.Settings.RubyPayoffs, nullptr);
    EXPECT_EQ(room.Settings.BallsCount, 0);
}

TEST_F(RoomCatalogueTest, ReadsTheSettingsAndThePayoffsByBet) {
    // Nearly every key is present with a value of a loose kind: numbers as texts, a flag as "1", a
    // number as true, and null. None of these may log an error.
    ParseGameData(R"({"rooms":{"a":{"id":" 7","type":"fast","codeRanks":5,"settings":{
        "BALLS_COUNT":"75","CARD_SIZE":5,"IS_WILD_ALLOWED":"1","WILD_POSITIONS":"12","CARDS_LOWER_LIMIT":true,
        "CARDS_UPPER_LIMIT":4,"MAX_CARDS_COUNT_FOR_USER":null,"BINGO_RATE":"0.25","CHARGING_UPPER_LIMIT":100,
        "POWER_UPS_ENABLED":0,"COOLING_TIMEOUT":5,"NEXT_BALL_TIMEOUT":4,"START_ROUND_TIMEOUT":30,
        "BALLS_COUNT_TO_START_GAME":3,"CELL_BASE_CHARGE":2,"START_ROUND_COINS":"{\"1\":10}","ROOMS_LIMIT":20,
        "BALLS_PER_TIME":1,"ADDITIONAL_TIME":10,"BINGO_LINES":"[[0,1,2,3,4]]",
        "DIAMOND_PAYOFFS":"{\"2\":[1,2,3,4,5],\"4\":\"none\"}"}}}})");
    EXPECT_THAT(Errors(), ElementsAre());
    const RoomData room = rooms->GetData(7);
    EXPECT_EQ(room.Type, "fast");
    EXPECT_EQ(room.CodeRanks, "");  // not a text
    const auto& s = room.Settings;
    EXPECT_EQ(s.BallsCount, 75);
    // CARD_SIZE was the number 5. This field takes a text only, so a number leaves it empty and is
    // not turned into "5".
    EXPECT_EQ(s.CardSize, "");
    EXPECT_TRUE(s.IsWildAllowed);
    // The JSON value was true, which an integer field takes as 1. The null of
    // MAX_CARDS_COUNT_FOR_USER becomes 0 in the same way.
    EXPECT_EQ(s.CardsLowerLimit, 1);
    EXPECT_EQ(s.MaxCardsCountForUser, 0);
    EXPECT_DOUBLE_EQ(s.BingoRate, 0.25);
    EXPECT_FALSE(s.PowerUpsEnabled);
    ASSERT_TRUE(s.StartRoundCoins);
    // The setting arrived as a text that holds JSON. It is stored decoded, so serializing it gives
    // the object back without the escapes.
    EXPECT_EQ(boost::json::serialize(*s.StartRoundCoins), R"({"1":10})");
    ASSERT_TRUE(s.RubyPayoffs);
    EXPECT_EQ(s.RubyPayoffs->at(2), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    // The bet 4 has "none" where a list belongs. Its key stays in the table with no list, and at()
    // would throw if the key had been dropped.
    EXPECT_EQ(s.RubyPayoffs->at(4), std::nullopt);
    // The second argument is the bet and the third a place counted from 1: bet 2 has five payoffs,
    // so place 3 gives the third, 3. Places 0 and 6 lie outside the list and bet 1 has no entry,
    // and all of them pay 0.
    EXPECT_EQ(RubyPayoffFor(s, 2, 3), 3);
    EXPECT_EQ(RubyPayoffFor(s, 2, 0), 0);
    EXPECT_EQ(RubyPayoffFor(s, 1, 3), 0);
    EXPECT_EQ(RubyPayoffFor(s, 2, 6), 0);
}

TEST_F(RoomCatalogueTest, MissingPartsAreLoggedAndTheRoomIsStoredAllTheSame) {
    // One entry for each kind of gap: "a" has no id and is not stored, "b" has nothing but an id,
    // "c" has a list for its settings, and "d" has settings whose JSON texts are missing or empty.
    ParseGameData(R"({"rooms":{
        "a":{"type":"x"},
        "b":{"id":2},
        "c":{"id":3,"type":"default","codeRanks":"","settings":[1]},
        "d":{"id":4,"type":"default","codeRanks":"","settings":{"BINGO_LINES":[[1]],"START_ROUND_COINS":"",
                                                                 "DIAMOND_PAYOFFS":null}}}})");
    const auto errors = Errors();
    // The first five errors are checked by index because they follow the entries: one for "a",
    // three for "b", one for "c".
    EXPECT_EQ(errors[0], "ParseRoomsCommand::Execute - Value is null");
    EXPECT_EQ(errors[1], "ParseRoomsCommand::Execute - Value doesn't contain the key named \"type\"");
    EXPECT_EQ(errors[2], "ParseRoomsCommand::Execute - Value doesn't contain the key named \"codeRanks\"");
    EXPECT_EQ(errors[3], "ParseRoomsCommand::Execute - Value doesn't contain the key named \"settings\"");
    EXPECT_EQ(errors[4],
              "ParseRoomsCommand::ParseSettings - Settings are null or not an instance of the "
              "Dictionary<string, object> type");
    // Entry "d" also logs a line for each settings key it lacks, so its own messages are looked
    // for anywhere in the list.
    EXPECT_THAT(errors, Contains("ParseRoomsCommand::ParseSettings - StartRoundCoins is null or empty"));
    // BINGO_LINES was a real JSON list here. The setting has to be a text holding JSON, so the
    // list counts as no text at all.
    EXPECT_THAT(errors, Contains("ParseRoomsCommand::ParseSettings - JSON of bingo lines is null or empty"));
    EXPECT_THAT(errors,
                Contains("ParseRoomsCommand::ParseSettings - JSON of diamond payoffs is null or empty"));
    EXPECT_EQ(rooms->GetData(2).Type, std::nullopt);
    EXPECT_EQ(rooms->GetData(4).Settings.BingoLines, nullptr);
    // Four entries were sent and three are stored, since "a" had no id.
    EXPECT_THAT(rooms->GetList().size(), 3u);
    // Two rooms of a type: the first one added.
    EXPECT_EQ(rooms->GetByType(std::string("default")).Id, 3);
    // A room without a type can be found by asking for no type, which is different from asking for
    // an unknown one.
    EXPECT_EQ(rooms->GetByType(std::nullopt).Id, 2);
    EXPECT_EQ(rooms->GetByType(std::string("slow")), RoomData{});
}

TEST_F(RoomCatalogueTest, TextsThatAreNotJsonAndValuesThatCannotBeTaken) {
    // Both broken texts cost only their own setting: the room is stored, and the payoffs that
    // follow them are still decoded.
    ParseGameData(R"({"rooms":{"a":{"id":1,"type":"t","codeRanks":"","settings":{"BINGO_LINES":"[[0,1",
                                    "START_ROUND_COINS":"nope","DIAMOND_PAYOFFS":"{\"1\":[1]}"}}}})");
    auto errors = Errors();
    EXPECT_THAT(errors,
                Contains("ParseRoomsCommand::ParseSettings - The text of \"BINGO_LINES\" is not JSON, so the "
                         "room has none"));
    // The broken lines text logs twice, once because it is not JSON and once because no list came
    // out of it.
    EXPECT_THAT(errors, Contains("ParseRoomsCommand::ParseSettings - List of bingo lines is null"));
    EXPECT_THAT(errors,
                Contains("ParseRoomsCommand::ParseSettings - The text of \"START_ROUND_COINS\" is not JSON, "
                         "so the room has none"));
    const RoomData room = rooms->GetData(1);
    EXPECT_EQ(room.Settings.BingoLines, nullptr);
    EXPECT_EQ(room.Settings.StartRoundCoins, nullptr);
    // A payoff list of one number is accepted; a list need not have five.
    ASSERT_TRUE(room.Settings.RubyPayoffs);

    // Each of these ends the section at its entry; the rooms before it stay.
    struct Case {
        const char* settings;
        const char* key;
    };
    // The second field is the path to the value that was refused, with list positions counted from
    // 0. In [[0,1],5] the 5 stands at 1, and in [[0,"x"]] the "x" stands at 0/1.
    for (const Case& c : {Case{R"("BINGO_LINES":"[[0,1],5]")", "settings/BINGO_LINES/1"},
                          Case{R"("BINGO_LINES":"[[0,\"x\"]]")", "settings/BINGO_LINES/0/1"},
                          Case{R"("DIAMOND_PAYOFFS":"{\"two\":[1]}")", "settings/DIAMOND_PAYOFFS/two"},
                          Case{R"("BALLS_COUNT":[75])", "settings/BALLS_COUNT"},
                          Case{R"("BINGO_RATE":"NaN")", "settings/BINGO_RATE"}}) {
        // Every case starts from an empty catalogue. Without the reinstall, room 1 of the case
        // before would satisfy the first check even if nothing had been parsed.
        facade->RemoveExtension(Quillon::TypeKey::Of<RoomsExtension>());
        Install<RoomsExtension>();
        rooms = Get<RoomListProxy>();
        LogLines();
        // Drops the log of the case before, so that the last error read below belongs to this one.
        sink->chunks.clear();
        // The tested setting goes into the middle room, "b". Room 1 shows that earlier entries
        // stay, and room 3, valid in itself, shows that the parse went no further.
        ParseGameData(std::string(R"({"rooms":{"a":{"id":1,"type":"t","codeRanks":"","settings":{}},
                                              "b":{"id":2,"type":"t","codeRanks":"","settings":{)") +
                      c.settings + R"(}},"c":{"id":3,"type":"t","codeRanks":"","settings":{}}}})");
        EXPECT_TRUE(rooms->HasData(1)) << c.key;
        EXPECT_FALSE(rooms->HasData(2)) << c.key;
        EXPECT_FALSE(rooms->HasData(3)) << c.key;
        const auto last = Errors().back();
        EXPECT_NE(last.find("The rooms entry \"b\" was not taken, so the rooms parse ends there: \"" +
                            std::string(c.key) + "\""),
                  std::string::npos)
            << last;
    }
}

}  // namespace RoomCatalogueTest

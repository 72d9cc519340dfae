// A room's next round fixed by a test: the form and its refusals, the fixed cards, balls, countdown,
// ball rate and stop count, the clock that moves with the room-state requests, and the daub's
// experience ("result", "multiDaubXp", "starXp").
#include "GameServerTest.h"

#include "Server/Impl/Broker/BrokerServer.h"
#include "Server/Impl/Broker/FixedRound.h"

#include <gmock/gmock.h>

namespace {

using namespace ServerTests;
using ::testing::HasSubstr;

// Column c holds 15c+1 .. 15c+5, row r the r-th of them: row 0 is 1, 16, 31, 46, 61.
std::string CardText(const std::map<int, std::string>& extras = {}) {
    std::string text;
    for (int cell = 0; cell < 25; ++cell) {
        // Cells are counted row by row: cell 7 is row 1, column 2, and holds 2 * 15 + 1 + 1 = 32.
        // Cell 12, the centre, is written as 0.
        const int row = cell / 5, column = cell % 5;
        std::string one = cell == 12 ? "0" : std::to_string(column * 15 + row + 1);
        // The extra is glued to the number, so ":1000" on cell 1 gives "16:1000". Text without a
        // colon changes the number itself.
        if (const auto extra = extras.find(cell); extra != extras.end()) one += extra->second;
        text += (cell ? "," : "") + one;
    }
    return text;
}

TEST(FixedRoundFormTest, ReadsTheRoundAndRefusesBadValuesNamingThem) {
    std::string error;
    // A repeated "card" adds a further card in form order, while a second "hallId" is refused
    // below. After the number come the booster and then the item, so ":-1:7" on cell 2 puts item 7
    // there with -1 in the booster's place.
    const auto round = Server::Broker::ParseFixedRound({{"hallId", "1"},
                                                        {"card", CardText({{1, ":1000"}, {2, ":-1:7"}})},
                                                        {"card", CardText()},
                                                        {"balls", "1,16,31"},
                                                        {"countdown", "3"},
                                                        {"secondsPerBall", "2"},
                                                        {"bingoCountToStopRound", "1"}},
                                                       error);
    ASSERT_TRUE(round) << error;
    EXPECT_EQ(round->hallId, 1);
    ASSERT_EQ(round->cards.size(), 2u);
    EXPECT_EQ(round->cards[0][1].value, 16);
    EXPECT_EQ(round->cards[0][1].powerUp, 1000);
    EXPECT_EQ(round->cards[0][2].item, 7);
    EXPECT_EQ(round->cards[0][12].value, 0);
    EXPECT_EQ(round->balls, (std::vector<std::int32_t>{1, 16, 31}));
    EXPECT_EQ(round->countdown, 3);
    EXPECT_EQ(round->secondsPerBall, 2);
    EXPECT_EQ(round->bingoCountToStopRound, 1);

    const std::string card = CardText();
    // Each form is paired with a part of the message it must cause. ":5:1:9" makes cell 3
    // "46:5:1:9", one part too many, and ":12" is well formed but names no known booster.
    // Replacing the first number of the card by 16 repeats the 16 of cell 1. Cards are numbered
    // from 1 in the messages, cells from 0.
    const std::vector<std::pair<Platform::Http::FormFields, std::string>> refused{
        {{{"card", card}}, "\"hallId\" or \"roomId\" is missing"},
        {{{"hallId", "1"}, {"roomId", "1"}}, "exclude each other"},
        {{{"hallId", "0"}}, "\"hallId\" must be"},
        {{{"hallId", "1"}, {"hallId", "1"}}, "given twice"},
        {{{"hallId", "1"}, {"card", "1,2,3"}}, "card 1 must have 25 cells"},
        {{{"hallId", "1"}, {"card", CardText({{3, ":5:1:9"}})}}, "card 1 cell 3 must be"},
        {{{"hallId", "1"}, {"card", card}, {"card", CardText({{3, ":12"}})}},
         "card 2 cell 3 has an unknown booster"},
        {{{"hallId", "1"}, {"card", "16" + card.substr(card.find(','))}}, "repeats the number 16"},
        {{{"hallId", "1"}, {"balls", "1,x"}}, "\"balls\" must be"},
        {{{"hallId", "1"}, {"balls", "4,4"}}, "repeats the number 4"},
        {{{"hallId", "1"}, {"countdown", "0"}}, "\"countdown\" must be 1 to 3600"},
        {{{"hallId", "1"}, {"secondsPerBall", "-2"}}, "\"secondsPerBall\""},
        {{{"hallId", "1"}, {"bingoCountToStopRound", "1.5"}}, "\"bingoCountToStopRound\""},
        {{{"hallId", "1"}, {"speed", "2"}}, "unknown field \"speed\""},
    };
    for (const auto& [form, expected] : refused) {
        SCOPED_TRACE(expected);
        // Emptied before each form, so a message left by the form before cannot satisfy this one's
        // check.
        error.clear();
        EXPECT_FALSE(Server::Broker::ParseFixedRound(form, error));
        EXPECT_THAT(error, HasSubstr(expected));
    }
}

// Drives broker 1 directly through HandleBrokerCall with the session key of one logged-in guest.
// Round sends an action with the common fields, Buy and Daub wrap it for the two calls with the
// most fields, and Fix plans the room's next round without going through a request. The state is
// shared within a test, so the order of its calls matters.
class FixedRoundTest : public GameServerTest {
protected:
    void SetUp() override {
        key = Login("dev-a");
        Server::Broker::StepBrokerClock(state, 0);
    }
    boost::json::object Round(const std::string& action, FormFields params = {}) {
        // Each call its own "r", as the client sends them: the same one again is a resend.
        FormFields fields{{"pv", "2"},       {"r", std::to_string(15450000001234567 + ++calls)}, {"CSID", key},
                          {"udid", "dev-a"}, {"gid", "dev-a"},                                   {"json", "true"}};
        fields.insert(fields.end(), params.begin(), params.end());
        // A refused action also has to come with status 200. Its error is read from the returned
        // body with ErrorCodeOf.
        const auto reply = Server::Broker::HandleBrokerCall(state, 1, action, fields);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return boost::json::parse(reply.body).as_object();
    }
    boost::json::object Buy(int count) {
        return Round(
            "getCards",
            {{"hallId", "1"}, {"cardsCount", std::to_string(count)}, {"roomId", "-1"}, {"bet", "1"}});
    }
    std::int64_t calls = 0;
    // Returns the parser's message if the form is refused, and otherwise the answer of
    // FixNextRound, where an empty text means that the round is fixed. The caller sees one text
    // and cannot tell which of the two steps refused.
    std::string Fix(const FormFields& form) {
        std::string error;
        const auto round = Server::Broker::ParseFixedRound(form, error);
        if (!round) return error;
        return Server::Broker::FixNextRound(state, *round);
    }
    boost::json::object Daub(const std::string& cardId, int cell) {
        return Round(
            "updateCell",
            {{"cardId", cardId}, {"cellId", std::to_string(cell)}, {"fields", "e30="}, {"automark", "0"}});
    }
    std::string key;
};

TEST_F(FixedRoundTest, TheFixedRoundDealsItsCardsDrawsItsBallsAndStopsAtItsCount) {
    // One card bought before the round is fixed, one after: both take the fixed cards in order.
    ASSERT_EQ(ErrorCodeOf(Buy(1)), "");
    ASSERT_EQ(Fix({{"hallId", "1"},
                   {"card", CardText({{0, ":1000"}, {1, ":-1:5"}})},
                   {"card", CardText({{3, ":9"}})},
                   {"balls", "1,16,31,46,61"},
                   {"countdown", "3"},
                   {"secondsPerBall", "2"},
                   {"bingoCountToStopRound", "1"}}),
              "");
    // The reply lists the card bought earlier beside the new one, hence two cards for a purchase
    // of one. The keys are taken in the order of the reply, and the boosters checked below confirm
    // that the first entry holds the first fixed card.
    const auto bought = Buy(1).at("cards").as_object();
    ASSERT_EQ(bought.size(), 2u);
    const std::string first(bought.begin()->key()), second(std::next(bought.begin())->key());
    const auto& cells = bought.at(first).as_object();
    EXPECT_EQ(cells.at("0").at("value"), 1);
    EXPECT_EQ(cells.at("0").at("powerUp"), 1000);
    EXPECT_EQ(cells.at("1").at("item"), 5);
    EXPECT_EQ(cells.at("12").at("value"), 0);
    EXPECT_EQ(bought.at(second).at("3").at("powerUp"), 9);

    // One second a room-state request: the countdown of 3, then a ball every 2 seconds.
    Server::Broker::SetRoomStateClock(state, true);
    std::vector<std::int64_t> timeouts;
    // Each request moves the clock before the answer is read, so the first one already shows 2 of
    // the 3 seconds.
    for (int i = 0; i < 3; ++i)
        timeouts.push_back(Round("getRoomState").at("room").at("startRoundTimeout").as_int64());
    EXPECT_EQ(timeouts, (std::vector<std::int64_t>{2, 1, 0}));
    auto room = Round("getRoomState").at("room").as_object();  // second 4
    EXPECT_EQ(room.at("isRoundStarted"), true);
    EXPECT_EQ(room.at("bingoCountToStopRound"), 1);
    EXPECT_EQ(room.at("droppedBalls"), "");
    // The round starts at second 3 and the first ball falls two seconds later, which is why second
    // 4 shows none. The fifth falls at 3 + 5 * 2 = 13, and nine more requests after second 4 reach
    // exactly that.
    for (int i = 0; i < 9; ++i) room = Round("getRoomState").at("room").as_object();
    EXPECT_EQ(room.at("droppedBalls"), "1,16,31,46,61");

    // The daub's experience: meadow's cell experience (true, so 1) ten times over, 25 for each other
    // card with that number daubed, 50 on a star cell; nothing for a refused daub.
    auto daub = Daub(second, 0);
    EXPECT_EQ(daub.at("result"), 10);
    EXPECT_EQ(daub.at("multiDaubXp"), 0);
    EXPECT_EQ(daub.at("starXp"), 0);
    daub = Daub(first, 0);
    EXPECT_EQ(daub.at("result"), 10);
    EXPECT_EQ(daub.at("multiDaubXp"), 25);
    EXPECT_EQ(daub.at("starXp"), 50);
    daub = Daub(first, 0);  // daubed already
    EXPECT_EQ(daub.at("result"), 0);
    EXPECT_EQ(daub.at("multiDaubXp"), 0);
    EXPECT_EQ(Daub(first, 5).at("result"), 0) << "2 is not drawn";

    // The first row completes a line; the round stops at its one bingo.
    for (int cell : {1, 2, 3, 4}) Daub(first, cell);
    EXPECT_EQ(Round("bingo", {{"cardId", first}, {"fields", "e30="}}).at("place"), 1);
    room = Round("getRoomState").at("room").as_object();
    EXPECT_EQ(room.at("isRoundEnded"), true);

    // The round after it is the room's own again: its countdown and dealt cards.
    ASSERT_EQ(ErrorCodeOf(Buy(1)), "");
    // This request moves the clock by one second too, so 29 is what a countdown of 30 shows first,
    // just as the fixed countdown of 3 showed 2.
    EXPECT_EQ(Round("getRoomState").at("room").at("startRoundTimeout"), 29);
}

TEST_F(FixedRoundTest, TheRoomsLimitsAreChecked) {
    EXPECT_EQ(Fix({{"hallId", "77"}}), "no such hall");
    EXPECT_EQ(Fix({{"roomId", "77"}}), "no such room");
    EXPECT_THAT(Fix({{"hallId", "1"}, {"balls", "76"}}), HasSubstr("a ball is outside 1 to 75"));
    // The extra "00" has no colon, so it turns the 1 of cell 0 into 100.
    EXPECT_THAT(Fix({{"hallId", "1"}, {"card", CardText({{0, "00"}})}}), HasSubstr("outside 0 to 75"));
}

TEST_F(FixedRoundTest, DealtCardsCarryTheNewBoostersAndItemsOfTheActiveEpisode) {
    // Boosters and items are gathered over six rounds of four cards, 24 cards in all, because a
    // single card need not show every type.
    std::set<std::int64_t> boosters;
    std::set<std::int64_t> items;
    for (int round = 0; round < 6; ++round) {
        ASSERT_EQ(ErrorCodeOf(Buy(4)), "");
        const auto reply = Round("getRoomState");
        for (const auto& [id, cells] : reply.at("cards").as_object())
            for (const auto& [cell, data] : cells.as_object()) {
                boosters.insert(data.at("powerUp").as_int64());
                // An item is optional on a cell, while "powerUp" is read from each cell and must
                // be there.
                if (data.as_object().contains("item")) items.insert(data.at("item").as_int64());
            }
        Round("logOut", {{"force", "1"}});
    }
    for (std::int64_t type : {4, 7, 8, 9, 1000, 1001, 1003}) EXPECT_TRUE(boosters.contains(type)) << type;
    // Without this the range check below would pass on an empty set.
    ASSERT_FALSE(items.empty());
    for (auto item : items) EXPECT_TRUE(item >= 1 && item <= 24) << item;  // episode 1 (101)
}

}  // namespace

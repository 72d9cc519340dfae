// The stand-in round server: the request checks, the session binding to a device, the card
// purchase's price and limit, the round clock, the daub and bingo judgements, the end of a round
// with its awards, the boosters, the practice round and the log-out.
#include "GameServerTest.h"

#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Broker/BrokerServer.h"
#include "Server/Impl/Broker/FixedRound.h"
#include "Server/Impl/Game/CompetitionState.h"
#include "Server/Impl/Game/GameContent.h"

namespace {

using namespace ServerTests;

// Plays whole rounds against the round server in process, through HandleBrokerCall, on a clock
// that moves when a test steps it. A round runs in one order: Buy puts cards in the round counting
// down, 30 seconds start it, a ball drops every 4 seconds, updateCell daubs, bingo claims a line,
// and getUserAward answers for the ended round by its id. The calls share `state`, with the
// account, the room and the device the session is bound to. A second fixture built on this one
// fixes the next round's card and balls.
class BrokerServerTest : public GameServerTest {
protected:
    void SetUp() override {
        key = Login("dev-a");
        Server::Broker::StepBrokerClock(state, 0);  // from now on the round clock moves only when stepped
    }

    // Sends the fields common to all calls with the action's own after them. Both device fields
    // get the same value, as the server refuses a pair that differs. A refused call still has
    // status 200, with the error inside the body, so callers look at the error code.
    boost::json::object Round(const std::string& action, FormFields params = {},
                              const std::string& udid = "dev-a", std::string r = {}) {
        // Each call its own "r", as the client sends them; a test of a replay names one.
        if (r.empty()) r = std::to_string(15450000001234567 + ++calls);
        FormFields fields{{"pv", "2"},    {"r", std::move(r)}, {"CSID", key},
                          {"udid", udid}, {"gid", udid},       {"json", "true"}};
        fields.insert(fields.end(), params.begin(), params.end());
        const auto reply = Server::Broker::HandleBrokerCall(state, 1, action, fields);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return boost::json::parse(reply.body).as_object();
    }
    // Buys cards in hall 1. The reply comes back unchecked, since some tests expect the purchase
    // to be refused.
    boost::json::object Buy(int count, int bet = 1) {
        return Round("getCards", {{"hallId", "1"},
                                  {"cardsCount", std::to_string(count)},
                                  {"roomId", "-1"},
                                  {"bet", std::to_string(bet)}});
    }

    std::string key;
    // Makes the generated "r" different on each call: the first is 15450000001234568, the next
    // ends in 9. The values the tests name for replays, such as 15450000000000009, are smaller, so
    // the two kinds cannot meet.
    std::int64_t calls = 0;
};

TEST_F(BrokerServerTest, MalformedRequestsGetAnErrorEnvelope) {
    EXPECT_EQ(ErrorCodeOf(Round("getRoomState", {}, "dev-a", "123")), "1001");
    // Built by hand, because Round cannot send a "udid" and a "gid" that differ.
    FormFields mismatch{{"pv", "2"},   {"r", "15450000001234567"},
                        {"CSID", key}, {"udid", "a"},
                        {"gid", "b"},  {"json", "true"}};
    EXPECT_EQ(ErrorCodeOf(boost::json::parse(
                              Server::Broker::HandleBrokerCall(state, 1, "getGameState", mismatch).body)
                              .as_object()),
              "1001");
    EXPECT_EQ(
        ErrorCodeOf(Round("getCards", {{"hallId", "x"}, {"cardsCount", "1"}, {"roomId", "1"}, {"bet", "1"}})),
        "1001");
    // Well formed, but no card has been bought to daub, so the code differs from the 1001 of a
    // malformed call.
    EXPECT_EQ(ErrorCodeOf(Round("updateCell",
                                {{"cardId", "1"}, {"cellId", "2"}, {"fields", "e30="}, {"automark", "0"}})),
              "0105");
    key = "not-a-session";
    EXPECT_EQ(ErrorCodeOf(Round("getGameState")), "0111");
}

TEST_F(BrokerServerTest, AnUnknownActionIsRefusedOnlyAfterTheSessionAndDeviceChecks) {
    // The code tells how far the call got: 1001 means that the session and the device were
    // accepted, 0111 that it stopped there.
    const auto unknown = Round("noSuchAction");
    EXPECT_EQ(ErrorCodeOf(unknown), "1001");
    EXPECT_EQ(unknown.at("error").at("message"), "Unknown action");
    EXPECT_EQ(ErrorCodeOf(Round("noSuchAction", {}, "dev-b")), "0111");  // dev-a played first
    key = "not-a-session";
    EXPECT_EQ(ErrorCodeOf(Round("noSuchAction")), "0111");
}

TEST_F(BrokerServerTest, TheAccountPlaysOnTheDeviceThatLastClaimedIt) {
    EXPECT_EQ(ErrorCodeOf(Round("getGameState")), "");  // the first device to play
    EXPECT_EQ(ErrorCodeOf(Round("getGameState", {}, "dev-b")), "0111");
    // setUdid "1" moves the account to the calling device, and the old one is locked out at once.
    // Other tests send "0" when they just want the data.
    EXPECT_EQ(ErrorCodeOf(Round("updateUserData", {{"setUdid", "1"}}, "dev-b")), "");
    EXPECT_EQ(ErrorCodeOf(Round("getGameState", {}, "dev-b")), "");
    EXPECT_EQ(ErrorCodeOf(Round("getGameState", {}, "dev-a")), "0111");
}

TEST_F(BrokerServerTest, CardsCostTicketsAndStopAtTheRoomLimit) {
    const auto bought = Buy(2, 3);  // 2 tickets a card at meadow, times the bet
    ASSERT_EQ(ErrorCodeOf(bought), "") << boost::json::serialize(bought);
    const auto& cards = bought.at("cards").as_object();
    ASSERT_EQ(cards.size(), 2u);
    const auto& card = cards.begin()->value().as_object();
    EXPECT_EQ(card.size(), 25u);
    EXPECT_EQ(card.at("12").at("value"), 0);  // the free centre
    const auto user = Round("getUserData", {{"setUdid", "0"}});
    // 2 cards at 2 tickets each, times bet 3, cost 12 of the 100 that a new player starts with.
    EXPECT_EQ(user.at("userData").at("credits"), 100 - 12);
    // 2 cards are held and 3 more would make 5; 4 is the most a player can have in the room.
    EXPECT_EQ(ErrorCodeOf(Buy(3)), "0103");
    // One ticket short of 2 * 2 * 5 = 20. Two more cards would still fit the limit, so the price
    // is what refuses them.
    Store().FindBySession(key)->player["credits"] = 19;
    EXPECT_EQ(ErrorCodeOf(Buy(2, 5)), "0108");  // 20 tickets
}

TEST_F(BrokerServerTest, ACallRepeatedWithItsRGetsItsFirstAnswerAndChargesOnce) {
    const FormFields one{{"hallId", "1"}, {"cardsCount", "1"}, {"roomId", "-1"}, {"bet", "1"}};
    const auto bought = Round("getCards", one, "dev-a", "15450000000000001");
    ASSERT_EQ(ErrorCodeOf(bought), "") << boost::json::serialize(bought);
    // Comparing the whole reply covers the cards' numbers too, so the second answer cannot be a
    // fresh purchase at no charge.
    EXPECT_EQ(Round("getCards", one, "dev-a", "15450000000000001"), bought);
    // Each read gets a new "r" from Round, so it is not answered from an earlier read.
    const auto credits = [&] { return Round("getUserData", {{"setUdid", "0"}}).at("userData").at("credits"); };
    EXPECT_EQ(credits(), 100 - 2);
    // A new "r" is a new purchase.
    const auto second = Round("getCards", one, "dev-a", "15450000000000002");
    ASSERT_EQ(ErrorCodeOf(second), "");
    EXPECT_NE(second.at("cards"), bought.at("cards"));
    EXPECT_EQ(credits(), 100 - 4);
}

TEST_F(BrokerServerTest, ABetOutsideOneToFiveIsRefusedWithNothingSpent) {
    // 0 and 6 lie just outside the range, and the 5 bought at the end is accepted, which fixes the
    // upper bound.
    for (const int bet : {0, 6, 50}) {
        const auto reply = Buy(1, bet);
        EXPECT_EQ(ErrorCodeOf(reply), "1001") << bet;
        EXPECT_FALSE(reply.contains("cards")) << bet;
    }
    EXPECT_EQ(Round("getUserData", {{"setUdid", "0"}}).at("userData").at("credits"), 100);
    EXPECT_EQ(ErrorCodeOf(Buy(1, 5)), "");
}

TEST_F(BrokerServerTest, ARoundStartsAfterItsCountdownDrawsBallsAndJudgesDaubsAndBingos) {
    ASSERT_EQ(ErrorCodeOf(Buy(1)), "");
    auto room = Round("getRoomState").at("room").as_object();
    EXPECT_EQ(room.at("startRoundTimeout"), 30);
    // The cards play in the round counting down: their player is in it, and counted.
    EXPECT_EQ(room.at("userList"), "dev-a|gst$dev-a|gst");
    EXPECT_EQ(room.at("cardsCount"), 1);
    Server::Broker::StepBrokerClock(state, 30);
    auto reply = Round("getRoomState");
    room = reply.at("room").as_object();
    EXPECT_EQ(room.at("isRoundStarted"), true);
    EXPECT_EQ(room.at("userList"), "dev-a|gst$dev-a|gst");
    // 160 seconds at 4 seconds a ball make 40 balls, which leaves 35 of 75 uncalled, so a card can
    // hold numbers of both kinds.
    Server::Broker::StepBrokerClock(state, 4 * 40);
    reply = Round("getRoomState");
    const std::string balls(reply.at("room").at("droppedBalls").as_string());
    const auto& cards = reply.at("cards").as_object();
    const std::string cardId(cards.begin()->key());
    const auto& cells = cards.begin()->value().as_object();
    const auto called = [&](std::int64_t value) {
        // Commas round both sides keep 1 from matching inside 11 or 21.
        return ("," + balls + ",").find("," + std::to_string(value) + ",") != std::string::npos;
    };
    std::string good, bad;
    for (const auto& [cell, data] : cells) {
        const auto value = data.at("value").as_int64();
        if (value == 0) continue;
        if (called(value) && good.empty()) good = cell;
        if (!called(value) && bad.empty()) bad = cell;
    }
    // The seeded card holds both a called and an uncalled number; a seed without either fails here.
    ASSERT_FALSE(good.empty()) << "no called number on the card";
    ASSERT_FALSE(bad.empty()) << "no uncalled number on the card";
    const auto daub = [&](const std::string& cell) {
        return Round("updateCell",
                     {{"cardId", cardId}, {"cellId", cell}, {"fields", "e30="}, {"automark", "0"}});
    };
    EXPECT_EQ(daub(good).at("result"), 10);  // meadow's cell experience (true: 1), ten times over
    EXPECT_EQ(daub(bad).at("result"), 0);
    // The count is still 1 after three daubs: the uncalled number did not add to it either.
    EXPECT_EQ(daub(good).at("correctClickId"), 1);  // a second daub of the same cell is not a click
    const FormFields claimFields{{"cardId", cardId}, {"fields", "e30="}};
    const auto claim = Round("bingo", claimFields, "dev-a", "15450000000000009");
    // A claim without a line is no error: the card is in the reply with an empty list.
    EXPECT_TRUE(claim.at(cardId).at("winLines").as_object().empty()) << "one daub makes no line";

    // 400 seconds outlast the 35 balls left (140 seconds), so the round ends without a bingo from
    // this player.
    Server::Broker::StepBrokerClock(state, 400);
    room = Round("getRoomState").at("room").as_object();
    EXPECT_EQ(room.at("isRoundStarted"), false);
    EXPECT_EQ(room.at("isRoundEnded"), true);
    EXPECT_EQ(room.at("userList"), "");
    EXPECT_EQ(Round("logOut", {{"force", "0"}}).at("logOut"), true);
}

TEST_F(BrokerServerTest, ARoundEndsAtItsBingoCountAndPaysTheAwardOfThatRound) {
    // Just below level 2, whose bonus holds two double daubs.
    Round("getUserData", {{"setUdid", "0"}});
    // Close enough that this round's rating lifts the account over the level. It is set before
    // `before` is read, so the later sums start from 95.
    state.Part<Server::Accounts::AccountStore>().Find("dev-a|gst")->player["rating"] = 95;
    const auto before = Round("getUserData", {{"setUdid", "0"}}).at("userData").as_object();
    ASSERT_EQ(ErrorCodeOf(Buy(1)), "");
    Server::Broker::StepBrokerClock(state, 30);
    auto room = Round("getRoomState").at("room").as_object();
    // 0.1 of a card is brought up to one whole bingo, so the first one ends the round.
    EXPECT_EQ(room.at("bingoCountToStopRound"), 1);  // a rate of 0.1 of one card
    const auto roundId = room.at("roundId").as_int64();
    Server::Broker::StepBrokerClock(state, 4 * 60);
    const auto cards = Round("getRoomState").at("cards").as_object();
    const std::string cardId(cards.begin()->key());
    const auto& cells = cards.begin()->value().as_object();
    const std::string balls(Round("getRoomState").at("room").at("droppedBalls").as_string());
    const auto called = [&](std::int64_t value) {
        // Here the free centre counts as called, since a line may run through it.
        return value == 0 || ("," + balls + ",").find("," + std::to_string(value) + ",") != std::string::npos;
    };
    // The first row, column or diagonal whose numbers are all drawn.
    std::vector<std::vector<int>> lines;
    // A cell's number is 5 * row + column: i = 1 gives the row 5 to 9 and the column 1, 6, 11, 16,
    // 21. The diagonals below go in steps of 6 and 4.
    for (int i = 0; i < 5; ++i) {
        lines.push_back({i * 5, i * 5 + 1, i * 5 + 2, i * 5 + 3, i * 5 + 4});
        lines.push_back({i, i + 5, i + 10, i + 15, i + 20});
    }
    lines.push_back({0, 6, 12, 18, 24});
    lines.push_back({4, 8, 12, 16, 20});
    const std::vector<int>* line = nullptr;
    for (const auto& candidate : lines)
        if (std::all_of(candidate.begin(), candidate.end(),
                        [&](int c) { return called(cells.at(std::to_string(c)).at("value").as_int64()); })) {
            line = &candidate;
            break;
        }
    ASSERT_NE(line, nullptr) << "60 of 75 balls complete some line";
    // The line may include the centre, so the single replies are not checked; the place in the
    // claim's answer shows that the daubs counted.
    for (int c : *line)
        Round("updateCell",
              {{"cardId", cardId}, {"cellId", std::to_string(c)}, {"fields", "e30="}, {"automark", "0"}});
    // Kept in a variable for sending the very same claim again, with the same "r", after the round
    // has ended.
    const FormFields claimFields{{"cardId", cardId}, {"fields", "e30="}};
    const auto claim = Round("bingo", claimFields, "dev-a", "15450000000000009");
    EXPECT_EQ(claim.at("place"), 1);
    EXPECT_FALSE(claim.at(cardId).at("winLines").as_object().empty());
    const auto clickBeforeEnd = Round("getRoomState").at("correctClickId").as_int64();

    // The claim reached the bingo count, so one second is enough to close the round.
    Server::Broker::StepBrokerClock(state, 1);
    const auto ended = Round("getRoomState");
    // The awarded cards carry a newer click number, else a client keeps its older cards.
    EXPECT_GT(ended.at("correctClickId").as_int64(), clickBeforeEnd);
    EXPECT_EQ(ended.at("room").at("isRoundEnded"), true);
    EXPECT_EQ(ended.at("room").at("usersAwards"), boost::json::value("dev-a|gst$" + std::to_string(roundId)));
    EXPECT_EQ(ended.at("bingosCards"), boost::json::value(cardId));
    const auto& cardAward = ended.at("cardsAwards").at(cardId).as_object();
    EXPECT_EQ(cardAward.at("places"), "1");
    EXPECT_GT(cardAward.at("rating").as_int64(), 0);
    // The claim resent after its own bingo ended the round answers that bingo, not "no more bingo".
    EXPECT_EQ(Round("bingo", claimFields, "dev-a", "15450000000000009"), claim);

    const auto award = Round("getUserAward", {{"roundId", std::to_string(roundId)}});
    for (const char* name : {"coins", "rating", "ratingForPlace", "credits", "places", "levelUpBonus",
                             "starsAward", "diamondAward"})
        EXPECT_TRUE(award.contains(name)) << name;
    EXPECT_EQ(award.at("places"), "1");
    EXPECT_EQ(award.at("coins"), 10);     // meadow's coins per bingo at bet 1
    EXPECT_EQ(award.at("credits"), 100);  // its first place
    EXPECT_EQ(ErrorCodeOf(Round("getUserAward", {{"roundId", "999"}})), "0106");
    // The day's tournament counts the round's rating, once however often the award is asked for.
    auto& competitions = state.Part<Server::Game::CompetitionState>();
    // The score takes the round's "rating" alone; the account's rating further down gets
    // "ratingForPlace" as well.
    EXPECT_EQ(competitions.Of(Server::Game::CompetitionKind::Tournament).Score("dev-a|gst"),
              award.at("rating").as_int64());

    const auto after = Round("getUserData", {{"setUdid", "0"}}).at("userData").as_object();
    EXPECT_EQ(after.at("coins").as_int64(), before.at("coins").as_int64() + 10);
    // One card at bet 1 costs 2, first place pays 100 and the level bonus 10, so the account ends
    // 108 up.
    EXPECT_EQ(after.at("credits").as_int64(),
              before.at("credits").as_int64() - 2 + 100 + award.at("levelUpBonus").at("credits").as_int64());
    EXPECT_EQ(after.at("rating").as_int64(),
              95 + award.at("rating").as_int64() + award.at("ratingForPlace").as_int64());
    EXPECT_EQ(after.at("level").as_int64(), 2);
    // The level's boosters: in the award by id, and in the account's boosters.
    EXPECT_EQ(award.at("levelUpBonus").at("credits"), 10);
    EXPECT_EQ(award.at("levelUpBonus").at("boostersById"), (boost::json::object{{"2", 2}}));
    // Gives 0 when the player has no boosters or none with id 2, so that the counts before and
    // after can be compared either way.
    const auto held = [](const boost::json::object& player) {
        const auto* owned = player.if_contains("powerUps");
        const auto* record = owned && owned->is_object() ? owned->as_object().if_contains("2") : nullptr;
        return record ? Server::Game::IntOf(record->at("amount")) : 0;
    };
    EXPECT_EQ(held(after), held(before) + 2);

    // The log-out ends the wait for the award; the award itself is still answered.
    EXPECT_EQ(Round("logOut", {{"force", "0"}}).at("logOut"), true);
    EXPECT_EQ(ErrorCodeOf(Round("getUserAward", {{"roundId", std::to_string(roundId)}})), "");
}

TEST_F(BrokerServerTest, DaubsChargeTheBoosterAndAFullChargeSpendsTheFirstDaubBooster) {
    ASSERT_EQ(ErrorCodeOf(Buy(1)), "");
    // Two different refusals: 0105 is for no round, 0110 for a round in which the charge is not
    // full.
    EXPECT_EQ(ErrorCodeOf(Round("applyPowerUp", {{"fields", "e30="}})), "0105");  // no round yet
    Server::Broker::StepBrokerClock(state, 30 + 4 * 50);                          // 50 balls
    EXPECT_EQ(ErrorCodeOf(Round("applyPowerUp", {{"fields", "e30="}})), "0110");  // not charged
    auto room = Round("getRoomState");
    EXPECT_EQ(room.at("charging"), 0);
    EXPECT_EQ(room.at("reservedPowerUp"), -1);
    const std::string balls(room.at("room").at("droppedBalls").as_string());
    const auto& cards = room.at("cards").as_object();
    const std::string cardId(cards.begin()->key());
    std::vector<std::string> drawn;
    // The centre's 0 is not among the balls, so it stays out of `drawn`.
    for (const auto& [cell, data] : cards.begin()->value().as_object())
        if (("," + balls + ",").find("," + std::to_string(data.at("value").as_int64()) + ",") !=
            std::string::npos)
            drawn.push_back(std::string(cell));
    ASSERT_GE(drawn.size(), 6u) << "50 of 75 balls cover most of a card";
    const auto daub = [&](const std::string& cell) {
        return Round("updateCell",
                     {{"cardId", cardId}, {"cellId", cell}, {"fields", "e30="}, {"automark", "0"}});
    };
    // 20 of 100 points a daub, shown in steps of a third; a repeated daub adds nothing.
    const std::vector<int> steps{0, 1, 1, 2, 3};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GT(daub(drawn[i]).at("result").as_int64(), 0) << "an accepted daub " << i;
        EXPECT_EQ(Round("getRoomState").at("charging"), steps[i]) << i;
    }
    EXPECT_EQ(daub(drawn[0]).at("result"), 0);
    room = Round("getRoomState");
    EXPECT_EQ(room.at("charging"), 3);
    // This is -1 until the charge is full, then the id of the booster that applyPowerUp will
    // spend.
    EXPECT_EQ(room.at("reservedPowerUp"), 1);  // the new player's first daub booster is a single daub

    const auto used = Round("applyPowerUp", {{"fields", "e30="}});
    ASSERT_EQ(ErrorCodeOf(used), "") << boost::json::serialize(used);
    EXPECT_EQ(used.at("powerUpId"), 1);
    const std::string targets(used.at("boosterData").at(cardId).as_string());
    EXPECT_EQ(std::count(targets.begin(), targets.end(), ','), 0) << targets;  // one cell
    EXPECT_TRUE(used.at("cards").as_object().contains(cardId));
    // Five daubs and the booster's own one: a booster's daub counts as a click too.
    EXPECT_EQ(used.at("correctClickId"), 6);
    EXPECT_EQ(used.at("charging"), 0);
    const boost::json::value* singleDaub = nullptr;
    // The list is keyed by id, so the booster is looked for by its code. The pointer leads into
    // `used`, which lives to the end of the test.
    for (const auto& [id, booster] : used.at("availablePowerUps").as_object())
        if (booster.at("code") == "single_daub") singleDaub = &booster;
    ASSERT_NE(singleDaub, nullptr) << "the reply lists no single daub booster";
    EXPECT_EQ(singleDaub->at("amount"), 2);
    EXPECT_EQ(used.at("usedPowerUps"), "1");
    room = Round("getRoomState");
    EXPECT_EQ(room.at("charging"), 0);
    EXPECT_EQ(room.at("reservedPowerUp"), -1);
    EXPECT_EQ(ErrorCodeOf(Round("applyPowerUp", {{"fields", "e30="}})), "0110");

    // "fields" must be an encoded JSON object.
    EXPECT_EQ(ErrorCodeOf(Round("applyPowerUp", {{"fields", "not base64"}})), "1001");
    EXPECT_EQ(ErrorCodeOf(Round("bingo", {{"cardId", cardId}})), "1001");
}

TEST_F(BrokerServerTest, ADaubOnACollectableBoosterSendsThePlayersBoosters) {
    ASSERT_EQ(ErrorCodeOf(Buy(4)), "");
    // 310 seconds: 30 of countdown and 70 balls. Just 5 numbers stay uncalled, so a booster on the
    // four cards very likely lies on a called one.
    Server::Broker::StepBrokerClock(state, 30 + 4 * 70);
    const auto reply = Round("getRoomState");
    const std::string balls(reply.at("room").at("droppedBalls").as_string());
    const auto called = [&](std::int64_t value) {
        return ("," + balls + ",").find("," + std::to_string(value) + ",") != std::string::npos;
    };
    bool collected = false;
    for (const auto& [cardId, cells] : reply.at("cards").as_object())
        for (const auto& [cell, data] : cells.as_object()) {
            const auto booster = data.at("powerUp").as_int64();
            // After the first hit the loops run on without daubing. 4 is the gift box and 9 the
            // double experience.
            if (collected || !called(data.at("value").as_int64()) || (booster != 4 && booster != 9)) continue;
            const auto daub = Round("updateCell", {{"cardId", std::string(cardId)},
                                                   {"cellId", std::string(cell)},
                                                   {"fields", "e30="},
                                                   {"automark", "0"}});
            ASSERT_TRUE(daub.contains("availablePowerUps")) << boost::json::serialize(daub);
            // A gift box is opened by the award; until then it is listed as activated.
            EXPECT_EQ(daub.at("activatedPowerUps"), booster == 4 ? "4" : "9");
            collected = true;
        }
    EXPECT_TRUE(collected) << "four cards hold a gift box or a double experience";
}

TEST_F(BrokerServerTest, ThePracticeRoundStartsAndFinishesWithItsAward) {
    const auto started = Round("startNoobRound");
    EXPECT_EQ(started.at("isRoundStarted"), true);
    EXPECT_EQ(started.at("userList"), "dev-a|gst$dev-a|gst");
    // The award's numbers come from the form: 3 credits on top of the starting 100 are the 103
    // read below.
    const auto finished =
        Round("finishNoobRound",
              {{"cardsCount", "1"}, {"coins", "5"}, {"credits", "3"}, {"collectionItemId", "0"}});
    EXPECT_EQ(finished.at("coins"), 5);
    const auto user = Round("getUserData", {{"setUdid", "0"}}).at("userData").as_object();
    EXPECT_EQ(user.at("noobRoundsCount"), 2);
    EXPECT_EQ(user.at("credits"), 103);
    EXPECT_EQ(ErrorCodeOf(Round("finishNoobRound", {{"cardsCount", "x"}})), "1001");
}

TEST_F(BrokerServerTest, ATestControlSetsARoundServersState) {
    // True when the round server exists: 2 does, and its state changes in GameContent; 9 does not
    // and gives false.
    EXPECT_TRUE(Server::Broker::SetBrokerState(state, 2, "updating"));
    EXPECT_EQ(state.Part<Server::Game::GameContent>().Broker(2)->at("state"), "updating");
    EXPECT_FALSE(Server::Broker::SetBrokerState(state, 9, "active"));
}

}  // namespace

namespace {

// One fixed card whose first row (1 to 5) is drawn and daubed: a gift box on 1, the episode's
// missing item 24 on 2. The guest holds 9 stars and 23 of the meadow episode's 24 items.
class BrokerRoundAwardTest : public BrokerServerTest {
protected:
    // The order matters. The base SetUp creates the account that the stars and items are written
    // to, and the fixed round has to be in place before Play buys a card, because it applies to
    // the next round.
    void SetUp() override {
        BrokerServerTest::SetUp();
        Round("getUserData", {{"setUdid", "0"}});
        auto& player = Player();
        player["stars"] = 9;
        boost::json::object items;
        // Item 24 is left out, so the card's one item completes the set.
        for (int id = 1; id <= 23; ++id) items[std::to_string(id)] = {{"id", id}, {"count", 1}};
        player["collections"] = {{"101",
                                  {{"id", 101}, {"code", "meadow_episode1"}, {"hallId", 1}, {"award", 1000},
                                   {"allowedCompletion", 1}, {"exchangedCount", 0}, {"count", 0},
                                   {"items", std::move(items)}}}};
        Server::Broker::FixedRound round;
        round.hallId = 1;
        std::array<Server::Broker::FixedCell, Server::Broker::FixedRound::kCells> card{};
        // Cell i holds i + 1, so cell 0 is 1 and cell 4 is 5; cell 12 would be 13 but is the free
        // centre. Balls 1 to 5 therefore cover the first row and nothing else.
        for (std::size_t i = 0; i < card.size(); ++i) card[i].value = i == 12 ? 0 : static_cast<std::int32_t>(i + 1);
        card[0].powerUp = 4;
        card[1].item = 24;
        round.cards.push_back(card);
        round.balls = {1, 2, 3, 4, 5};
        // 1 second of countdown and 5 balls at 1 second each take 6 seconds, which the 8 stepped
        // in Play cover.
        round.countdown = 1;
        round.secondsPerBall = 1;
        round.bingoCountToStopRound = 1;
        // An empty answer means that the round was accepted; with other text the setup stops here.
        ASSERT_EQ(Server::Broker::FixNextRound(state, round), "");
    }
    boost::json::object& Player() { return state.Part<Server::Accounts::AccountStore>().Find("dev-a|gst")->player; }
    // Takes the player as an argument so that it works on a copy from before the round as well as
    // on a later one; a booster not held counts as 0.
    static std::int64_t Held(const boost::json::object& player, const std::string& id) {
        const auto* owned = player.if_contains("powerUps");
        const auto* record = owned && owned->is_object() ? owned->as_object().if_contains(id) : nullptr;
        return record ? Server::Game::IntOf(record->at("amount")) : 0;
    }
    // Plays the round to its end; the award.
    boost::json::object Play() {
        EXPECT_EQ(ErrorCodeOf(Buy(1)), "");
        Server::Broker::StepBrokerClock(state, 8);
        const auto cards = Round("getRoomState").at("cards").as_object();
        cardId = std::string(cards.begin()->key());
        for (int cell = 0; cell < 5; ++cell) {
            const auto daub = Round("updateCell", {{"cardId", cardId},
                                                   {"cellId", std::to_string(cell)},
                                                   {"fields", "e30="},
                                                   {"automark", "0"}});
            // Kept because the gift box lies on cell 0; a test looks at this reply later.
            if (cell == 0) giftDaub = daub;
        }
        EXPECT_EQ(Round("bingo", {{"cardId", cardId}, {"fields", "e30="}}).at("place"), 1);
        Server::Broker::StepBrokerClock(state, 2);
        const auto room = Round("getRoomState").at("room").as_object();
        EXPECT_EQ(room.at("isRoundEnded"), true);
        roundId = room.at("roundId").as_int64();
        return Round("getUserAward", {{"roundId", std::to_string(roundId)}});
    }
    std::int64_t roundId = 0;
    std::string cardId;
    boost::json::object giftDaub;
};

TEST_F(BrokerRoundAwardTest, TheRoundPaysTheGiftBoxTheCollectionItemAndTheStarChestOnce) {
    // `auto` drops the reference, so this is a copy that the round does not change.
    const auto before = Player();
    const auto award = Play();

    // The gift box is listed as activated when daubed, and nothing is paid for it then.
    EXPECT_EQ(giftDaub.at("activatedPowerUps"), "4");
    // The award opens it: two boosters of the named kinds, in the award's items and the account.
    std::int64_t gifts = 0;
    // Counts are added up because the two gifts may be of one kind (one entry with 2) or of two.
    for (const auto& [id, count] : award.at("items").as_object()) {
        const std::string kind(id);
        if (kind == "1001" || kind == "1003") continue;  // the round's ruby and star
        EXPECT_TRUE(kind == "1" || kind == "2" || kind == "7" || kind == "8" || kind == "9") << kind;
        gifts += count.as_int64();
    }
    EXPECT_EQ(gifts, 2);

    // The daubed item of the active episode: named by the award, held by the account, and it
    // completes the episode.
    EXPECT_EQ(award.at("collectionCode"), "meadow_episode1");
    EXPECT_EQ(award.at("collectionItemId"), 24);
    EXPECT_EQ(award.at("collectionAward"), 1000);
    const auto& episode = Player().at("collections").at("101").as_object();
    EXPECT_EQ(episode.at("items").at("24").at("count"), 1);
    EXPECT_EQ(episode.at("items").at("24").at("idInCollection"), 24);
    EXPECT_EQ(episode.at("count"), 1);

    // The bingo's star makes ten: the chest's bonus is paid and the count goes on from 0.
    EXPECT_EQ(award.at("items").at("1003"), 1);
    EXPECT_EQ(award.at("starsAward"),
              (boost::json::object{{"credits", 50}, {"items", {{"1", 2}, {"9", 1}}}}));
    const auto after = Player();
    EXPECT_EQ(after.at("stars"), 0);
    // The 2 is the card's price and the 50 the chest's credits, which the award's own "credits"
    // does not include.
    EXPECT_EQ(after.at("credits").as_int64(), before.at("credits").as_int64() - 2 + award.at("credits").as_int64() +
                                                  award.at("levelUpBonus").at("credits").as_int64() + 50);
    // A booster can come from the gift box, the chest and the level bonus at once, so each id is
    // checked against the sum of all three, with a missing entry as 0. With one gift of id 1 and
    // no level bonus, for example, it must grow by 1 + 2 = 3.
    for (const char* id : {"1", "2", "7", "8", "9"}) {
        const auto* gift = award.at("items").as_object().if_contains(id);
        const auto* chest = award.at("starsAward").at("items").as_object().if_contains(id);
        const auto* level = award.at("levelUpBonus").as_object().if_contains("boostersById");
        const auto* levelled = level ? level->as_object().if_contains(id) : nullptr;
        EXPECT_EQ(Held(after, id), Held(before, id) + (gift ? gift->as_int64() : 0) + (chest ? chest->as_int64() : 0) +
                                       (levelled ? levelled->as_int64() : 0))
            << id;
    }
    // Asked again, the award is the same and pays nothing more.
    EXPECT_EQ(Round("getUserAward", {{"roundId", std::to_string(roundId)}}), award);
    EXPECT_EQ(Player().at("credits"), after.at("credits"));
    EXPECT_EQ(Player().at("collections").at("101").at("items").at("24").at("count"), 1);
}

TEST_F(BrokerRoundAwardTest, AnItemOutsideTheActiveEpisodeIsNotAwarded) {
    // Item 24 belongs to episode 101. With 102 active before the round the line is still daubed
    // and claimed, but the award names no item, no collection 102 appears and 101 keeps its 23.
    Player()["activeEpisode"] = 102;
    const auto award = Play();
    EXPECT_EQ(award.at("collectionItemId"), 0);
    EXPECT_EQ(award.at("collectionCode"), "");
    EXPECT_FALSE(Player().at("collections").as_object().contains("102"));
    EXPECT_EQ(Player().at("collections").at("101").at("items").as_object().size(), 23u);
}

}  // namespace

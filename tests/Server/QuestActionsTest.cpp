// The quest and achievement actions of the game server on a set clock: which quests start, what a
// save counts, expiry, collection paid once, and the achievements the counters reach.
#include "GameServerTest.h"
#include "Server/Impl/Game/GameContent.h"

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;
namespace json = boost::json;

// Noon on a weekday leaves twelve hours to midnight on either side, so the steps of up to an hour
// below stay within the same day, and a weekend quest is out of season.
constexpr std::int64_t kMonday = 1546862400;  // 2019-01-07 12:00:00 UTC
constexpr std::int64_t kDay = 86400;

struct QuestActionsTest : GameServerTest {
    // The clock is set before the login, so the account is already created on the fixed time.
    void SetUp() override {
        SetClock(kMonday);
        key = Login("dev");
    }
    // The time is captured by value: the server's clock stands still until the next SetClock, and
    // exact timestamps can be compared.
    void SetClock(std::int64_t now) {
        state.Part<Server::Game::GameContent>().SetClock([now] { return now; });
    }
    json::object Game(const std::string& action, const FormFields& params = {}) {
        return Call(Script::kGame, action, params, key);
    }
    // This is the live account, so a reference taken from it sees later changes.
    json::object& Player() { return Store().Find("dev|gst")->player; }
    // Returns a copy, unlike Player(). Call it again after each action, since a kept record would
    // show the old values. It throws when the quest has no record; use Holds() to ask whether
    // there is one.
    json::object Record(int id) { return Player().at("quests").at(std::to_string(id)).as_object(); }
    bool Holds(int id) { return Player().at("quests").as_object().contains(std::to_string(id)); }
    // Builds an array with one entry. Awarded is true and both dates are made up on purpose: the
    // tests then check that the server's record shows none of these claims.
    std::string Save(int id, int value, bool completed = false) {
        return R"([{"QuestId":)" + std::to_string(id) + R"(,"Value":)" + std::to_string(value) +
               R"(,"Completed":)" + (completed ? "true" : "false") +
               R"(,"StartedDate":"2019-01-01T00:00:00Z","CompletedDate":"1970-01-01T00:00:00Z","Awarded":true,"Expired":false}])";
    }

    std::string key;
};

TEST_F(QuestActionsTest, ShowingStartsOnlyQuestsTheLevelAndTheDayAdmitAndAReplayRestartsNothing) {
    const auto reply = Game("showQuests", {{"ids", "[1,2,3,4,5,7,8,99]"}, {"idsStart", "[1,2,3,4,5,7,99]"}});
    ASSERT_EQ(ErrorCodeOf(reply), "") << json::serialize(reply);
    // 2 is for levels 6 to 10, 3 for weekends, 7 is retired, 99 does not exist; 8 was not asked.
    const auto& started = reply.at("startQuests").as_object();
    // Seven ids are asked to start, and only 1, 4 and 5 pass. The others are left out of the reply
    // without making the whole call an error.
    EXPECT_EQ(started.size(), 3u);
    for (const int id : {1, 4, 5}) {
        ASSERT_TRUE(Holds(id)) << id;
        EXPECT_EQ(Record(id).at("added"), kMonday);
        EXPECT_EQ(Record(id).at("count"), 0);
    }
    // 8 was shown but not named in idsStart, so being shown alone starts nothing.
    EXPECT_FALSE(Holds(2) || Holds(3) || Holds(7) || Holds(8));
    // The show history takes every id in the list, including 2, which the level rules out, and 99,
    // which does not exist.
    for (const char* id : {"1", "2", "8", "99"})
        EXPECT_EQ(Player().at("questsShowHistory").at(id), kMonday) << id;

    // Ten minutes later the same request must leave "added" at kMonday; kMonday + 600 would mean
    // that a replay gives a running quest fresh time.
    SetClock(kMonday + 600);
    Game("showQuests", {{"ids", "[1]"}, {"idsStart", "[1]"}});
    EXPECT_EQ(Record(1).at("added"), kMonday);
    // The reply lists all running quests, not just the one named in the call before.
    EXPECT_EQ(Game("startQuests").at("startQuests").as_object().size(), 3u);

    // In turn: broken JSON, a fraction, an id as text, a start id that is not among the shown ids,
    // an object in place of an array, and 2^32, which would wrap to 0 if it were cut to 32 bits.
    for (const auto& [ids, start] :
         std::vector<std::pair<std::string, std::string>>{{"[1,", "[]"},
                                                          {"[1.5]", "[]"},
                                                          {"[\"1\"]", "[]"},
                                                          {"[1]", "[2]"},
                                                          {"{}", "[]"},
                                                          {"[4294967296]", "[]"}}) {
        EXPECT_EQ(ErrorCodeOf(Game("showQuests", {{"ids", ids}, {"idsStart", start}})), "BAD_PARAMETER")
            << ids;
    }
    // Makes 51 entries, each the valid id 1, so it is not an unknown or malformed id that gets the
    // list refused.
    std::string many = "[1";
    for (int i = 0; i < 50; ++i) many += ",1";
    EXPECT_EQ(ErrorCodeOf(Game("showQuests", {{"ids", many + "]"}, {"idsStart", "[]"}})), "BAD_PARAMETER");
}

TEST_F(QuestActionsTest, ASaveCountsTheGreaterValueUpToTheTargetAndCompletesOnTheServersClock) {
    // Quest 5 has a target of 2, which lets one quest show a partial count, a lower value and a
    // value past the target.
    Game("showQuests", {{"ids", "[1,5]"}, {"idsStart", "[1,5]"}});
    SetClock(kMonday + 60);
    auto reply = Game("saveUserQuests", {{"quests", Save(5, 1)}});
    ASSERT_EQ(ErrorCodeOf(reply), "") << json::serialize(reply);
    EXPECT_EQ(Record(5).at("count"), 1);
    EXPECT_EQ(Record(5).at("awarded"), 0);  // the client's flags are not taken
    // A late or reordered save with a smaller value must not take progress back: the count stays
    // 1.
    Game("saveUserQuests", {{"quests", Save(5, 0)}});
    EXPECT_EQ(Record(5).at("count"), 1);
    // 9 is cut to the target of 2. The entry says Completed false, yet the quest completes, so
    // completion follows from the count and not from the client's flag.
    Game("saveUserQuests", {{"quests", Save(5, 9)}});
    EXPECT_EQ(Record(5).at("count"), 2);
    EXPECT_EQ(Record(5).at("completed"), 1);
    EXPECT_EQ(Record(5).at("completedDate"), kMonday + 60);
    SetClock(kMonday + 120);
    // The replay arrives a minute later, but the date of the first completion stays.
    Game("saveUserQuests", {{"quests", Save(5, 2, true)}});  // a replay
    EXPECT_EQ(Record(5).at("completedDate"), kMonday + 60);

    // Not started, and past its 60 minutes: refused and listed.
    SetClock(kMonday + 3600);
    // Save() gives a whole array, so substr(1, size - 2) strips the brackets of each and the two
    // entries are joined into one. Quest 1 was started at kMonday, which puts it at exactly 60
    // minutes here: the limit itself already counts as past.
    reply = Game("saveUserQuests", {{"quests", "[" + Save(8, 1).substr(1, Save(8, 1).size() - 2) + "," +
                                                   Save(1, 1).substr(1, Save(1, 1).size() - 2) + "]"}});
    // Refused ids come back in the order they were sent, in an ordinary reply without an error
    // code.
    EXPECT_EQ(json::serialize(reply.at("refused")), "[8,1]");
    EXPECT_EQ(Record(1).at("count"), 0);

    // In turn: not an array, an entry that is not an object, an entry with fields missing, and a
    // Value sent as text. Unlike a refused quest, a malformed entry fails the whole call.
    for (
        const char* bad :
        {"{}", "[1]", R"([{"QuestId":5,"Value":1}])",
         R"([{"QuestId":5,"Value":"1","Completed":false,"StartedDate":"","CompletedDate":"","Awarded":false,"Expired":false}])"})
        EXPECT_EQ(ErrorCodeOf(Game("saveUserQuests", {{"quests", bad}})), "BAD_PARAMETER") << bad;
}

TEST_F(QuestActionsTest, ACollectionPaysOnceAndTheQuestIsNotOfferedAgainThatDay) {
    Game("showQuests", {{"ids", "[1]"}, {"idsStart", "[1]"}});
    Game("saveUserQuests", {{"quests", Save(1, 1)}});
    // Read after the save, so the difference below is the award alone and completing a quest is
    // not what pays.
    const std::int64_t credits = Player().at("credits").as_int64();

    // An id named twice in one request is paid once, as is a replay.
    auto reply = Game("collectQuestsReward", {{"ids", "[1,1,4,77]"}});
    // 4 was not started and 77 has no record; both are passed over in silence. The exact text also
    // shows that 1 is listed once.
    EXPECT_EQ(json::serialize(reply), R"({"awards":{"1":{"credits":20}}})");
    EXPECT_EQ(Player().at("credits").as_int64(), credits + 20);
    // A replay gets an empty object and no error, so a client whose first reply was lost can
    // simply carry on.
    EXPECT_EQ(json::serialize(Game("collectQuestsReward", {{"ids", "[1]"}})), R"({"awards":{}})");
    EXPECT_EQ(Player().at("credits").as_int64(), credits + 20);
    EXPECT_EQ(Record(1).at("awarded"), 1);

    // The collected record stays for the rest of the day, and it is what blocks a second start.
    Game("showQuests", {{"ids", "[1]"}, {"idsStart", "[1]"}});
    EXPECT_EQ(Record(1).at("added"), kMonday);  // not started again today
    SetClock(kMonday + kDay);                   // after midnight the collected record is gone
    Game("showQuests", {{"ids", "[1]"}, {"idsStart", "[1]"}});
    EXPECT_EQ(Record(1).at("added"), kMonday + kDay);
    EXPECT_EQ(Record(1).at("awarded"), 0);

    // A booster award goes to the booster.
    Game("showQuests", {{"ids", "[4]"}, {"idsStart", "[4]"}});
    // The clock is still on the second day here. One step completes quest 4, so it can be
    // collected right away.
    Game("saveUserQuests", {{"quests", Save(4, 1)}});
    const auto daubs = Player().at("powerUps").at("1").at("amount").as_int64();
    Game("collectQuestsReward", {{"ids", "[4]"}});
    EXPECT_EQ(Player().at("powerUps").at("1").at("amount").as_int64(), daubs + 1);
}

TEST_F(QuestActionsTest, ExpiryMarksRunningQuestsPastTheirTimeAndTheyMayStartAgain) {
    Game("showQuests", {{"ids", "[1,4]"}, {"idsStart", "[1,4]"}});
    // The limit of quest 1 is tested from both sides: at 59 minutes it still runs, at 60 it is
    // expired. Quest 4 outlasts both checks.
    SetClock(kMonday + 59 * 60);
    EXPECT_EQ(json::serialize(Game("checkExpireQuests", {{"ids", "[1,4]"}})), R"({"expired":[]})");
    SetClock(kMonday + 60 * 60);
    EXPECT_EQ(json::serialize(Game("checkExpireQuests", {{"ids", "[1,4]"}})), R"({"expired":[1]})");
    // Only quests that expire during the call are listed. The second check is therefore empty,
    // although the record keeps expired at 1.
    EXPECT_EQ(json::serialize(Game("checkExpireQuests", {{"ids", "[1]"}})), R"({"expired":[]})");
    EXPECT_EQ(Record(1).at("expired"), 1);
    EXPECT_EQ(Record(4).at("expired"), 0);
    // An expired quest was never paid, so it may start again on the same day, unlike a collected
    // one. Its time counts from the new start.
    Game("showQuests", {{"ids", "[1]"}, {"idsStart", "[1]"}});
    EXPECT_EQ(Record(1).at("expired"), 0);
    EXPECT_EQ(Record(1).at("added"), kMonday + 3600);
    EXPECT_EQ(ErrorCodeOf(Game("checkExpireQuests", {{"ids", "x"}})), "BAD_PARAMETER");
}

TEST_F(QuestActionsTest, CountersReachAchievementsOnceAndTheirAwardIsPaidOnce) {
    // EncodeUsers takes any JSON object, so it serves for the counters parameter as well.
    const auto counters = [](const std::string& json) { return EncodeUsers(json::parse(json).as_object()); };
    // 12 bingos pass two thresholds at once, and both achievements must come from this single
    // call; one day in a row reaches none.
    auto reply =
        Game("getNewAchievements", {{"counters", counters(R"({"winBingo":12,"consecutiveDays":1})")}});
    ASSERT_EQ(ErrorCodeOf(reply), "") << json::serialize(reply);
    ASSERT_TRUE(reply.contains("achievements"));
    EXPECT_EQ(reply.at("achievements").as_object().size(), 2u);  // bingo bronze and silver
    EXPECT_TRUE(reply.at("achievements").as_object().contains("1"));
    EXPECT_EQ(reply.at("account").at("achievements").as_object().size(), 2u);
    EXPECT_EQ(Player().at("achievementsCounters").at("winBingo").at("counter"), 12);
    // With nothing new, the "achievements" key is absent and not an empty object, while the
    // account part still lists both reached earlier.
    reply = Game("getNewAchievements", {{"counters", counters(R"({"winBingo":12})")}});
    EXPECT_FALSE(reply.contains("achievements"));
    EXPECT_EQ(reply.at("account").at("achievements").as_object().size(), 2u);

    const std::int64_t credits = Player().at("credits").as_int64();
    reply = Game("getAwardForAchievements", {{"idAchievements", "1"}});
    EXPECT_EQ(json::serialize(reply), R"({"awardAchievements":{"idAchievements":1,"award":{"credits":10}}})");
    // A second claim is answered with an empty award and no error, and the balance below has risen
    // by 10, not 20.
    reply = Game("getAwardForAchievements", {{"idAchievements", "1"}});
    EXPECT_EQ(json::serialize(reply), R"({"awardAchievements":{"idAchievements":1,"award":{}}})");
    EXPECT_EQ(Player().at("credits").as_int64(), credits + 10);
    // An achievement that exists but is not reached and an id that does not exist get different
    // codes. "1x" must be refused as a whole and not read as 1.
    EXPECT_EQ(ErrorCodeOf(Game("getAwardForAchievements", {{"idAchievements", "3"}})),
              "ACHIEVEMENT_NOT_REACHED");
    EXPECT_EQ(ErrorCodeOf(Game("getAwardForAchievements", {{"idAchievements", "999"}})),
              "UNKNOWN_ACHIEVEMENT");
    EXPECT_EQ(ErrorCodeOf(Game("getAwardForAchievements", {{"idAchievements", "1x"}})), "BAD_PARAMETER");

    std::string many = "{";
    // Adds 33 counters, c0 to c32, each valid by itself, so the refusal is about their number. The
    // first gets no comma before it.
    for (int i = 0; i < 33; ++i) many += std::string(i ? "," : "") + "\"c" + std::to_string(i) + "\":1";
    // Besides the oversized set: text that is not base64, a hyphen in a name, a negative value,
    // 2147483648 (one more than a signed 32-bit integer holds), a fraction and an empty name.
    for (const std::string& bad : {std::string("not base64!"), counters(R"({"win-bingo":1})"),
                                   counters(R"({"a":-1})"), counters(R"({"a":2147483648})"),
                                   counters(R"({"a":1.5})"), counters(many + "}"), counters(R"({"":1})")})
        EXPECT_EQ(ErrorCodeOf(Game("getNewAchievements", {{"counters", bad}})), "BAD_PARAMETER") << bad;
}

TEST_F(QuestActionsTest, EveryQuestActionNeedsTheSession) {
    // The parameters are well formed, so the stale key is the only reason left for the refusal.
    for (const auto& [action, params] : std::vector<std::pair<std::string, FormFields>>{
             {"loadQuests", {}},
             {"showQuests", {{"ids", "[]"}, {"idsStart", "[]"}}},
             {"collectQuestsReward", {{"ids", "[]"}}},
             {"getAwardForAchievements", {{"idAchievements", "1"}}}})
        EXPECT_EQ(ErrorCodeOf(Call(Script::kGame, action, params, "stale")), "0111") << action;
    // The live key gets through, and all 8 quests are listed although none was started.
    EXPECT_EQ(Game("loadQuests").at("quests").as_object().size(), 8u);
}

}  // namespace

// The stand-in server's competitions: the loads of the day's tournament and the 30-day leaderboard
// (leagues, generated participants, the player's rows), points from the rounds' awards counted
// once while the client's "scores" is only recorded, the end on the competitions' clock with
// results, collection paid once, history, and the refusals of malformed parameters.
#include "GameServerTest.h"
#include "Server/Impl/Game/CompetitionState.h"
#include "Server/Impl/Testing/TestControl.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace {

using namespace ServerTests;
using Server::Game::CompetitionKind;
using Server::Game::CompetitionState;

// The tests call the game script as a client would, but also reach into the same server state to
// add awards, move the clock and read balances. What they change directly shows in the next reply.
class CompetitionActionsTest : public GameServerTest {
protected:
    void SetUp() override {
        key = Login("dev-1");
        eid = "dev-1|gst";
    }
    // The list is the text of a JSON object keyed by competition id, and "{}" sends nothing about
    // any of them. Its field is named after the action.
    boost::json::object Load(const std::string& action, const std::string& type,
                             const std::string& list = "{}") {
        const std::string param = action == "loadTournaments" ? "tournaments" : "leaderboards";
        return Call(Server::Game::Script::kGame, action, {{"type_action", type}, {param, list}}, key);
    }
    // The one competition of a load reply.
    static boost::json::object Only(const boost::json::object& reply, const std::string& listKey) {
        const auto& list = reply.at(listKey).as_object();
        EXPECT_EQ(list.size(), 1u);
        return list.begin()->value().as_object();
    }
    Server::Game::Competition& Running(CompetitionKind kind) { return Competitions().Of(kind); }
    CompetitionState& Competitions() { return state.Part<CompetitionState>(); }
    // Moves the clock by the time left until End(), so the competition finishes without waiting.
    // Read its id before this call, since Running then gives the next one.
    void PassTheEnd(CompetitionKind kind) {
        Competitions().AdvanceClock(Running(kind).End() - Competitions().Now());
    }
    std::int64_t Credits() { return Store().Find(eid)->player.at("credits").as_int64(); }
    // The boosters are keyed by id, so the one wanted is found by its code. A player who has none
    // counts as 0.
    std::int64_t SingleDaubs() {
        for (const auto& [id, booster] : Store().Find(eid)->player.at("powerUps").as_object())
            if (booster.at("code") == "single_daub") return booster.at("amount").as_int64();
        return 0;
    }

    std::string key;
    // The id under which both the store and the standings know the player: the login name and the
    // network.
    std::string eid;
};

TEST_F(CompetitionActionsTest, TheDaysTournamentStartsAtMidnightWithItsLeaguesAndTheTopTwenty) {
    const auto reply = Load("loadTournaments", "with_users");
    const auto tournament = Only(reply, "tournaments");
    const std::int64_t start = tournament.at("startDateTimestamp").as_int64();
    // Timestamps are in seconds and a day has 86400, so a start without remainder is midnight UTC.
    // The next two checks put the present in that day, its start included and its end not.
    EXPECT_EQ(start % 86400, 0);
    EXPECT_LE(start, Competitions().Now());
    EXPECT_GT(start + 86400, Competitions().Now());
    EXPECT_EQ(tournament.at("running"), true);
    // Only the generated participants: a player without an award is not counted. The same field
    // reads 200 once the player has points.
    EXPECT_EQ(tournament.at("totalUsers"), 199);
    std::vector<std::string> codes;
    for (const auto& [index, league] : tournament.at("leagues").as_object())
        codes.emplace_back(league.at("code").as_string());
    EXPECT_THAT(codes,
                ::testing::ElementsAre("place1", "place2", "place3", "platinum", "gold", "silver", "bronze"));
    // Index 3 is "platinum" in the order above, and the share is a fraction: 0.05 is five percent.
    EXPECT_EQ(tournament.at("leagues").at("3").at("percentUsers"), 0.05);
    const auto& users = tournament.at("users").as_object();
    ASSERT_EQ(users.size(), 20u);
    EXPECT_EQ(users.at("0").at("place"), 1);
    EXPECT_EQ(users.at("0").at("score"), 1990);
    EXPECT_TRUE(tournament.contains("mtime"));
    EXPECT_TRUE(reply.at("awards").as_object().empty());

    // The generated participants' names are profiles the users storage answers.
    const std::string bot(users.at("0").at("idExternal").as_string());
    const auto names = Call(Server::Game::Script::kGame, "getUsersData", {{"users", bot}}, key);
    EXPECT_FALSE(names.at(bot).at("firstName").as_string().empty());

    // The settings alone leave out the standings and the "mtime" that belongs to them.
    const auto settings = Only(Load("loadTournaments", "only_settings"), "tournaments");
    EXPECT_FALSE(settings.contains("users"));
    EXPECT_FALSE(settings.contains("mtime"));
}

// Standings name their players: two generated players of one name would read as one player twice.
TEST_F(CompetitionActionsTest, EveryGeneratedPlayerHasANameOfItsOwn) {
    // One set for both competitions, so a name used once in each of them also makes the set
    // smaller than the count of players.
    std::set<std::string> names;
    std::size_t players = 0;
    for (const auto kind : {CompetitionKind::Tournament, CompetitionKind::Leaderboard}) {
        const auto ids = Running(kind).BotIds();
        players += ids.size();
        const auto served = Call(Server::Game::Script::kGame, "getUsersData",
                                 {{"users", ids.front() + "," + ids.back()}}, key);
        // The ids and the names run in parallel: the last id must be served with the last name.
        EXPECT_EQ(served.at(ids.back()).at("firstName").as_string(), Running(kind).BotNames().back());
        for (const auto& name : Running(kind).BotNames()) names.insert(name);
    }
    EXPECT_EQ(names.size(), players);
}

TEST_F(CompetitionActionsTest, ARoundsAwardCountsOnceAndTheClientsScoresAreOnlyRecorded) {
    const auto before = Only(Load("loadTournaments", "with_users"), "tournaments");
    // Round 41 gives 995 points to the tournament and 3 to the leaderboard. The repeat with the
    // same round number answers false and adds nothing.
    EXPECT_TRUE(Server::Game::RecordRoundAward(state, eid, 41, 995, 3));
    EXPECT_FALSE(Server::Game::RecordRoundAward(state, eid, 41, 995, 3));
    const std::string id = std::to_string(Running(CompetitionKind::Tournament).Id());
    // The client reports the same 995 the server has already counted. If it were added, the score
    // would be 1990; the checks below find 995, and the client's number kept apart in
    // ClientScores.
    const auto after =
        Only(Load("loadTournaments", "get_result", R"({")" + id + R"(":{"scores":995,"mtime":1}})"),
             "tournaments");
    EXPECT_EQ(after.at("totalUsers"), 200);
    // Both stamps must grow with the award, or the new standings would look like the old ones.
    EXPECT_GT(after.at("mtime").as_int64(), before.at("mtime").as_int64());
    EXPECT_GT(after.at("updated").as_int64(), before.at("updated").as_int64());
    // The first load after the round shows the climb: the standings before it, the player last
    // with no points, going to 101 behind the hundred generated scores of 1000 and more.
    const auto rows = [&](const boost::json::object& tournament) {
        std::vector<std::int64_t> places;
        boost::json::object own;
        for (const auto& [index, row] : tournament.at("users").as_object()) {
            places.push_back(row.at("place").as_int64());
            if (row.at("idExternal").as_string() == eid) own = row.as_object();
        }
        return std::make_pair(places, own);
    };
    auto [places, own] = rows(after);
    // Behind 199 generated players, the player without points is number 200.
    EXPECT_EQ(own.at("place"), 200);
    // A score of 995 is below the hundredth generated score of 1000, so the place after the round
    // is 101.
    EXPECT_EQ(own.at("newPlace"), 101);
    EXPECT_EQ(own.at("score"), 0);
    // Ten above 101 is 91, and 91 to 200 are 110 rows. The top three come before them, so index 3
    // is the first row of this range.
    EXPECT_EQ(places.size(), 3u + 110u);  // the top three, and ten above the new place down to the old
    EXPECT_EQ(places[3], 91);
    EXPECT_EQ(places.back(), 200);
    EXPECT_EQ(Running(CompetitionKind::Tournament).ClientScores(eid), 995);

    // The next load answers the standings as they are.
    std::tie(places, own) = rows(Only(Load("loadTournaments", "with_users", R"({")" + id + R"(":{"scores":995}})"),
                                      "tournaments"));
    // The load before has used up the climb: both places are now 101 and the score is the full
    // 995.
    EXPECT_EQ(own.at("place"), 101);
    EXPECT_EQ(own.at("newPlace"), 101);
    EXPECT_EQ(own.at("score"), 995);
    // Without a climb the range is ten places on each side of 101: 91 to 111, which makes 21 rows.
    EXPECT_EQ(places.size(), 3u + 21u);
    EXPECT_EQ(places[3], 91);
    EXPECT_EQ(places.back(), 111);
    EXPECT_EQ(Running(CompetitionKind::Tournament).Score(eid), 995);
    // The leaderboard took its 3 from the same award, also once.
    EXPECT_EQ(Running(CompetitionKind::Leaderboard).Score(eid), 3);

    // Ten points more pass the generated 1000: 101 to 100, the row's score still the one before,
    // and the player passed stands at its own place before the round.
    EXPECT_TRUE(Server::Game::RecordRoundAward(state, eid, 42, 10, 0));
    const auto climb = Only(Load("loadTournaments", "get_result"), "tournaments");
    std::tie(places, own) = rows(climb);
    EXPECT_EQ(own.at("place"), 101);
    EXPECT_EQ(own.at("newPlace"), 100);
    EXPECT_EQ(own.at("score"), 995);
    // The rows still show the standings before the round, so place 100 belongs to the generated
    // player with 1000, not to the player who is moving there.
    for (const auto& [index, row] : climb.at("users").as_object()) {
        if (row.at("place") == 100) {
            EXPECT_EQ(row.at("score"), 1000);
        }
    }
    // Place 100 must appear once: the passed player must not be moved down early, nor the climbing
    // player be listed at the new place too.
    EXPECT_EQ(std::count(places.begin(), places.end(), 100), 1);
}

TEST_F(CompetitionActionsTest, TheEndGivesAResultThatPaysItsLeagueAwardOnce) {
    Server::Game::RecordRoundAward(state, eid, 1, 995, 0);
    // Kept before the clock moves, since the result, its collection and the history are all looked
    // up by the ended tournament's id.
    const std::int64_t id = Running(CompetitionKind::Tournament).Id();
    PassTheEnd(CompetitionKind::Tournament);
    const auto reply = Load("loadTournaments", "only_settings");
    // The load itself brings the next tournament, with the following id, and the result of the
    // ended one under "awards".
    EXPECT_EQ(Only(reply, "tournaments").at("id"), id + 1);
    const auto& result = reply.at("awards").at(std::to_string(id)).as_object();
    EXPECT_EQ(result.at("idTournament"), id);
    EXPECT_EQ(result.at("place"), 101);
    EXPECT_EQ(result.at("totalUsers"), 200);
    EXPECT_EQ(result.at("league").at("code"), "bronze");
    EXPECT_EQ(result.at("minLeague").at("code"), "bronze");

    // Read after the result was given but before it is collected, so the differences below are the
    // payment alone.
    const auto credits = Credits();
    const auto daubs = SingleDaubs();
    const std::string ids = "[" + std::to_string(id) + "]";
    auto paid = Call(Server::Game::Script::kGame, "collectTournamentsReward", {{"ids", ids}}, key);
    EXPECT_EQ(paid.at("awards").at(std::to_string(id)).at("credits"), 50);
    EXPECT_EQ(Credits(), credits + 50);
    EXPECT_EQ(SingleDaubs(), daubs + 1);
    // Collecting again is no error: the reply names the result with 0 credits, and the balance
    // stays. A client that lost the first reply can repeat the call without being paid twice.
    paid = Call(Server::Game::Script::kGame, "collectTournamentsReward", {{"ids", ids}}, key);
    EXPECT_EQ(paid.at("awards").at(std::to_string(id)).at("credits"), 0);
    EXPECT_EQ(Credits(), credits + 50);
    // Once collected, the result is no longer offered.
    EXPECT_TRUE(Load("loadTournaments", "only_settings").at("awards").as_object().empty());

    // An id without a result for this player is refused, and nothing is paid.
    const auto foreign = Call(Server::Game::Script::kGame, "collectTournamentsReward",
                              {{"ids", "[" + std::to_string(id + 5) + "]"}}, key);
    EXPECT_EQ(ErrorCodeOf(foreign), "NOT_YOUR_RESULT");
    EXPECT_EQ(Credits(), credits + 50);

    // The history keeps the result after its collection, with the award as it was paid.
    const auto history = Call(Server::Game::Script::kGame, "getTournamentsUsersPlaces", {}, key);
    EXPECT_EQ(history.at("places").at("bronze"), 1);
    EXPECT_EQ(history.at("places").at("count"), 1);
    const auto& entry = history.at("history").at("0");
    EXPECT_EQ(entry.at("idTournaments"), id);
    EXPECT_EQ(entry.at("league"), "bronze");
    // The id is the number of the day since 1970, so the tournament ends where day id + 1 begins.
    EXPECT_EQ(entry.at("dateEnd"), (id + 1) * 86400);
    EXPECT_EQ(entry.at("award").at("credits"), 50);
}

TEST_F(CompetitionActionsTest, StoredHistoryResultsKeepTheirOwnAwardsAndAreCounted) {
    auto& tournament = Running(CompetitionKind::Tournament);
    const std::int64_t day = 86400;
    std::string error;
    // The three entries cover a given award, a missing one and an empty one. The text is parsed
    // first, and only the parsed results are added to the player's history.
    const auto parsed = Server::Game::ParseHistoryResults(
        tournament,
        R"([{"league": "gold", "place": 30, "dateEnd": 864000, "award": {"credits": 250, "boosters": 2}},
            {"league": "place1", "place": 1, "dateEnd": 1209600},
            {"league": "other", "place": 0, "dateEnd": 345600, "award": {}}])",
        error);
    ASSERT_TRUE(parsed) << error;
    tournament.AppendHistory(eid, *parsed);
    // A round's result after them comes after them.
    Server::Game::RecordRoundAward(state, eid, 1, 995, 0);
    PassTheEnd(CompetitionKind::Tournament);

    const auto history = Call(Server::Game::Script::kGame, "getTournamentsUsersPlaces", {}, key);
    const auto& places = history.at("places");
    EXPECT_EQ(places.at("gold"), 1);
    EXPECT_EQ(places.at("place1"), 1);
    EXPECT_EQ(places.at("bronze"), 1);
    EXPECT_EQ(places.at("silver"), 0);
    // The count takes in the "other" result too, though gold, place1 and bronze make only three.
    EXPECT_EQ(places.at("count"), 4);
    const auto& rows = history.at("history").as_object();
    ASSERT_EQ(rows.size(), 4u);
    // The rows keep the order in which they were added, not that of their dates: "other" has the
    // earliest end and still stands third.
    EXPECT_EQ(rows.at("0").at("league"), "gold");
    EXPECT_EQ(rows.at("0").at("place"), 30);
    EXPECT_EQ(rows.at("0").at("dateEnd"), 10 * day);
    // The id is worked out from the end: 864000 / 86400 is day 10, and the tournament that ends
    // there is number 9.
    EXPECT_EQ(rows.at("0").at("idTournaments"), 9);
    // The stored award comes back whole, the boosters included, and not the gold league's own.
    EXPECT_EQ(rows.at("0").at("award"), boost::json::parse(R"({"credits": 250, "boosters": 2})"));
    EXPECT_EQ(rows.at("1").at("award").at("credits"), 1000) << "no award: the league's";
    EXPECT_EQ(rows.at("2").at("league"), "other");
    // An empty award is kept as empty. Only a missing one is filled in from the league.
    EXPECT_EQ(rows.at("2").at("award"), boost::json::object());
    EXPECT_EQ(rows.at("3").at("league"), "bronze");
    EXPECT_EQ(rows.at("3").at("award").at("credits"), 50);
    // Stored history is no result to collect.
    EXPECT_EQ(Load("loadTournaments", "only_settings").at("awards").as_object().size(), 1u);

    // Each text is paired with a part of the error it must give. Entries are counted from 0, so
    // "result 1" is the second one, and a good entry before it does not save the list. A negative
    // place is refused, while the 0 above is accepted.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"league": "gold"})", "JSON array"},
        {"[1", "JSON array"},
        {R"([7])", "result 0: not an object"},
        {R"([{"league": "diamond", "place": 1, "dateEnd": 1}])", "\"league\""},
        {R"([{"league": 3, "place": 1, "dateEnd": 1}])", "\"league\""},
        {R"([{"league": "gold", "place": -1, "dateEnd": 1}])", "\"place\""},
        {R"([{"league": "gold", "place": 1.5, "dateEnd": 1}])", "\"place\""},
        {R"([{"league": "gold", "place": 1, "dateEnd": 1.5}])", "\"dateEnd\""},
        {R"([{"league": "gold", "place": 1, "dateEnd": "1"}])", "\"dateEnd\""},
        {R"([{"league": "gold", "place": 1, "dateEnd": 1}, {"league": "gold", "place": 1, "dateEnd": 1, "award": 5}])",
         "result 1: \"award\""},
    };
    for (const auto& [text, expected] : bad) {
        // Cleared each time, so that a message from the case before cannot pass for this one.
        error.clear();
        EXPECT_FALSE(Server::Game::ParseHistoryResults(tournament, text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << ": " << error;
    }
}

TEST_F(CompetitionActionsTest, TheLeaderboardHasEightLeaguesTheTopFiveAndAThirtyDayPeriod) {
    // No tournament points and 2 for the leaderboard, so the player enters only the second.
    Server::Game::RecordRoundAward(state, eid, 1, 0, 2);
    const auto board = Only(Load("loadLeaderBoards", "with_users"), "leaderboards");
    EXPECT_EQ(board.at("leagues").as_object().size(), 8u);
    // The player is counted here: 99 generated participants and one more.
    EXPECT_EQ(board.at("totalUsers"), 100);
    EXPECT_EQ(board.at("firstFiveUsers").as_object().size(), 5u);
    // The periods are counted in blocks of 30 days from 1970, not from the first of a month.
    EXPECT_EQ(board.at("startDateTimestamp").as_int64() % (30 * 86400), 0);
    EXPECT_FALSE(board.contains("mtime"));
    // No score at all, which is not the same as 0: an award without points does not enter the
    // player in the tournament.
    EXPECT_EQ(Running(CompetitionKind::Tournament).Score(eid), std::nullopt);

    const std::int64_t id = Running(CompetitionKind::Leaderboard).Id();
    PassTheEnd(CompetitionKind::Leaderboard);
    const auto reply = Load("loadLeaderBoards", "get_result");
    const auto& result = reply.at("awards").at(std::to_string(id)).as_object();
    EXPECT_EQ(result.at("idLeaderBoard"), id);
    EXPECT_EQ(result.at("place"), 100);  // 2 stars: behind every generated score (3 and up)
    EXPECT_TRUE(result.at("league").as_object().empty());  // no league reached
    const auto credits = Credits();
    // A result without a league can be collected like the others, but it pays nothing.
    Call(Server::Game::Script::kGame, "collectLeaderBoardsReward", {{"ids", "[" + std::to_string(id) + "]"}},
         key);
    EXPECT_EQ(Credits(), credits);
    const auto history = Call(Server::Game::Script::kGame, "getLeaderBoardsUsersPlaces", {}, key);
    // The result still enters the history, where the key is "idLeaderBoards"; the award above has
    // "idLeaderBoard".
    EXPECT_EQ(history.at("history").at("0").at("idLeaderBoards"), id);
}

TEST_F(CompetitionActionsTest, MalformedParametersGetTheBadParameterEnvelope) {
    struct Case {
        std::string action;
        FormFields fields;
    };
    // The text is well-formed JSON, but a number of 17000 digits is far beyond what a 64-bit score
    // can hold.
    const std::string big = "{\"1\":{\"scores\":" + std::string(17000, '1') + "}}";
    // Each case breaks one rule and keeps the rest valid, so a refusal points to that rule. The
    // "mtime" refused for the leaderboard is accepted for the tournament in an earlier test. The
    // 21 ids get BAD_PARAMETER and not NOT_YOUR_RESULT, so the list is checked before its results
    // are looked up.
    const std::vector<Case> cases = {
        {"loadTournaments", {{"type_action", "all"}, {"tournaments", "{}"}}},
        {"loadTournaments", {{"type_action", "with_users"}, {"tournaments", "[]"}}},
        {"loadTournaments", {{"type_action", "with_users"}, {"tournaments", "{"}}},
        {"loadTournaments", {{"type_action", "with_users"}, {"tournaments", big}}},
        {"loadTournaments", {{"type_action", "with_users"}, {"tournaments", R"({"x":{}})"}}},
        {"loadTournaments", {{"type_action", "with_users"}, {"tournaments", R"({"1":5})"}}},
        {"loadTournaments", {{"type_action", "with_users"}, {"tournaments", R"({"1":{"scores":-1}})"}}},
        {"loadTournaments", {{"type_action", "with_users"}, {"tournaments", R"({"1":{"scores":1.5}})"}}},
        {"loadTournaments", {{"type_action", "with_users"}, {"tournaments", R"({"1":{"bonus":1}})"}}},
        {"loadLeaderBoards", {{"type_action", "with_users"}, {"leaderboards", R"({"1":{"mtime":1}})"}}},
        {"loadTournaments",
         {{"type_action", "with_users"},
          {"tournaments",
           R"({"1":{},"2":{},"3":{},"4":{},"5":{},"6":{},"7":{},"8":{},"9":{},"10":{},"11":{}})"}}},
        {"collectTournamentsReward", {{"ids", "{}"}}},
        {"collectTournamentsReward", {{"ids", "[1,\"2\"]"}}},
        {"collectLeaderBoardsReward", {{"ids", "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21]"}}},
    };
    for (const auto& c : cases) {
        const auto reply = Call(Server::Game::Script::kGame, c.action, c.fields, key);
        EXPECT_EQ(ErrorCodeOf(reply), "BAD_PARAMETER")
            << c.action << " " << c.fields.back().second.substr(0, 80);
    }
    // A wrong session key has a code of its own, apart from the malformed parameters.
    EXPECT_EQ(ErrorCodeOf(Call(Server::Game::Script::kGame, "getTournamentsUsersPlaces", {}, "wrong")),
              "0111");
}

}  // namespace

namespace {

// The fault that lets a game action run and then cuts its reply goes only with a drop.
TEST(HandledDropFaultTest, HandledNeedsDrop) {
    std::string error;
    // A flag may be written as "1" or as "true"; both forms are used here.
    const auto rule = Server::Testing::ParseFaultRule(
        {{"action", "collectTournamentsReward"}, {"drop", "1"}, {"handled", "true"}}, error);
    ASSERT_TRUE(rule) << error;
    EXPECT_TRUE(rule->handled && rule->drop);
    // The rule is refused as a whole, not accepted with "handled" left out, and the error names
    // the missing field.
    EXPECT_FALSE(Server::Testing::ParseFaultRule({{"action", "x"}, {"handled", "1"}}, error));
    EXPECT_EQ(error, "\"handled\" needs \"drop\"");
    // "drop" is present this time, so the refusal is for "yes", which is not a flag value.
    EXPECT_FALSE(
        Server::Testing::ParseFaultRule({{"action", "x"}, {"drop", "1"}, {"handled", "yes"}}, error));
}

}  // namespace

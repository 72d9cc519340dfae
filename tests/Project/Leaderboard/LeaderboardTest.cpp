// The 30-day leaderboards, where they differ from the tournaments: the 30-day timer without a
// load at the end, the "leaderboards" text with "force", the appended "other" league and its
// limits, the top five rows, the rows read whenever present, the score without estimate, the
// results and the history.
#include "Project/Tournament/CompetitionTestSupport.h"

#include <gmock/gmock.h>

namespace LeaderboardTest {

using namespace CompetitionTesting;
using namespace Project::Leaderboard;
using ::testing::ElementsAre;

class LeaderboardTest : public CompetitionFixture {
protected:
    // Returns the very record that the proxy holds, so a test can change it before a notice and
    // read the result from it afterwards.
    std::shared_ptr<LeaderboardData> AddRunning(std::int32_t id, DateTime start = At(0)) {
        auto record = Running<LeaderboardData>(id, start);
        leaderboards->AddLeaderboard(id, record);
        return record;
    }
    // Eight leagues keyed by index. The first five have no share and take one place each; the
    // shares of the last three are running totals, not separate parts, so silver's 0.3 already
    // includes gold's 0.1.
    static std::string Leagues() {
        return R"({"0":{"code":"place1"},"1":{"code":"place2"},"2":{"code":"place3"},"3":{"code":"place4"},)"
               R"("4":{"code":"place5"},"5":{"code":"gold","percentUsers":0.1},)"
               R"("6":{"code":"silver","percentUsers":0.3},"7":{"code":"bronze","percentUsers":0.6}})";
    }
};

TEST_F(LeaderboardTest, TheTimerCountsThirtyDaysAndNeverLoadsAtTheEnd) {
    AddRunning(3, At(0));
    // A day has 86400 seconds, so 29 days after the start leaves one of the thirty.
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond, At(29 * 86400));
    EXPECT_EQ(spy.On<TimeSpan>(LeaderboardNoticeKey::UpdateLeaderboardTimer).back(), TimeSpan::FromDays(1));
    // Two days past the end the timer stays at zero and does not go negative, and no load is
    // requested.
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond, At(31 * 86400));
    EXPECT_EQ(spy.On<TimeSpan>(LeaderboardNoticeKey::UpdateLeaderboardTimer).back(), TimeSpan::Zero());
    EXPECT_EQ(Count(LeaderboardNoticeKey::LoadLeaderboardsWithUsers), 0u);
}

TEST_F(LeaderboardTest, TheLeaderboardsTextHasNoStampOfRowsAndAlwaysForcesTheRows) {
    auto record = AddRunning(3);
    record->UserScores = 4;
    record->Updated = 9;
    // With "with_users" the text adds "force" and "userExist", the latter 0 as the record has no
    // current user yet. With "get_result" below, the same record goes out with just its scores and
    // its update value.
    facade->SendNotice(LeaderboardApiConfig::Leaderboards().RequestNoticeKey(), std::string("with_users"));
    EXPECT_EQ(Field("action"), "loadLeaderBoards");
    EXPECT_EQ(Field("leaderboards"), R"({"3":{"scores":4,"updated":9,"force":1,"userExist":0}})");
    record->CurrentUser.ExternalId = "me";
    facade->SendNotice(LeaderboardApiConfig::Leaderboards().RequestNoticeKey(), std::string("get_result"));
    Frames(10);
    EXPECT_EQ(Field("leaderboards"), R"({"3":{"scores":4,"updated":9}})");
}

TEST_F(LeaderboardTest, TheOtherLeagueFollowsTheServersLeaguesWithTheirLimits) {
    // Gives "top" a known name in advance, so that no name request is made for that row.
    AddNamed("top", "Tia");
    ParseLeaderboards(
        R"({"leaderboards":{"a":{"id":3,"running":true,"totalUsers":100,"leagues":)" + Leagues() +
        R"(,"firstFiveUsers":{"0":{"idExternal":"top","place":1,"score":90},)"
        R"("1":{"idExternal":"me","place":2,"score":80}},)"
        R"("users":{"0":{"idExternal":"me","place":66,"score":5},"1":{"idExternal":"far","place":67}}}}})");
    const auto record = leaderboards->GetLeaderboardById(3);
    ASSERT_NE(record, nullptr);
    std::vector<std::tuple<std::string, std::int32_t, std::int32_t>> leagues;
    for (const auto& league : *record->Leagues)
        leagues.emplace_back(*league.Code, league.StartPlace, league.Limit);
    // With 100 users the shared leagues end at five plus their share: gold at 5 + 10 = 15, silver
    // at 5 + 30 = 35, bronze at 5 + 60 = 65. Each starts one place after the one before, so
    // "other" starts at 66.
    EXPECT_THAT(
        leagues,
        ElementsAre(std::tuple("place1", 1, 1), std::tuple("place2", 2, 2), std::tuple("place3", 3, 3),
                    std::tuple("place4", 4, 4), std::tuple("place5", 5, 5), std::tuple("gold", 6, 15),
                    std::tuple("silver", 16, 35), std::tuple("bronze", 36, 65), std::tuple("other", 66, 66)));
    // The player's row of the top five is asked for by name, and only "users" gives CurrentUser.
    ASSERT_EQ(record->FirstFiveUsers->size(), 2u);
    // The same player has place 2 in the top five but 66 in "users", and the latter wins.
    EXPECT_EQ(record->CurrentUser.Place, 66);
    EXPECT_EQ(record->CurrentUser.LeagueCode, "other");
    // This row has place 67, past the limit of 66 that "other" shows, and still belongs to it: the
    // last league takes whatever lies beyond bronze.
    EXPECT_EQ((*record->Users)[1].LeagueCode, "other");
    // "me" is asked for once, from the top five, and not again when it turns up in "users"; "far"
    // follows in a request of its own.
    EXPECT_THAT(NameRequests(), ElementsAre(ElementsAre("me"), ElementsAre("far")));

    // Rows are read whenever present, with no stamp.
    ParseLeaderboards(R"({"leaderboards":{"a":{"id":3,"users":{"0":{"idExternal":"me","place":40}}}}})");
    // This reply has neither leagues nor a top five, so both are kept from the first one. Place 40
    // falls in the kept bronze range of 36 to 65.
    EXPECT_EQ(record->CurrentUser.Place, 40);
    EXPECT_EQ(record->CurrentUser.LeagueCode, "bronze");
    EXPECT_EQ(record->FirstFiveUsers->size(), 2u);
}

TEST_F(LeaderboardTest, FourLeaguesGiveFiveAndAMissingListNamesLeaderboards) {
    // Even leagues without a code or share are counted, and "other" is appended as the fifth.
    ParseLeaderboards(R"({"leaderboards":{"a":{"id":3,"leagues":{"0":{},"1":{},"2":{},"3":{}}}}})");
    EXPECT_EQ(leaderboards->GetLeaderboardById(3)->Leagues->size(), 5u);
    EXPECT_EQ(leaderboards->GetLeaderboardById(3)->Leagues->back().Code, "other");
    ParseLeaderboards(R"({"tournaments":{}})");
    EXPECT_EQ(CountLogged("E", R"(Response doesn't contain "leaderboards" field or its value doesn't match )"
                               R"(IDictionary<string, object> type)"),
              1);
    // The one update comes from the first reply; the reply without "leaderboards" logs its error
    // and announces nothing.
    EXPECT_EQ(Count(LeaderboardNoticeKey::LeaderboardsUpdated), 1u);
}

TEST_F(LeaderboardTest, TheReplyHasNoPlacementStepAndTheResultsUseTheLeaderboardId) {
    // Switched on beforehand so that a reply which touched the tab would be noticed.
    tournaments->SetIsPlacementTabEnabled(true);
    facade->SendNotice(
        LeaderboardApiConfig::Leaderboards().ResponseNoticeKey(),
        ReplyOf(
            R"({"leaderboards":{},"awards":{"x":{"idLeaderBoard":4,"place":2,"league":{"code":"place2"}}}})"));
    EXPECT_EQ(Count(ProjectUINoticeKey::TryToShowLeaderboardRewards), 1u);
    EXPECT_EQ(Count(RewardsNoticeKey::AddTourneyPlacementTab), 0u);
    EXPECT_TRUE(tournaments->IsPlacementTabEnabled());
    // The result is stored under the award's "idLeaderBoard", 4, and not under its key "x".
    const auto result = TestSupport::Retrieve<LeaderboardResultListProxy>(*facade)->GetData(4);
    EXPECT_EQ(result.LeaderboardId, 4);
    EXPECT_EQ(result.League.Code, "place2");
}

// Five stars go to the running board and start a request for the results. The player's place stays
// at 9 although the new score would pass the row above, since places here wait for the server.
TEST_F(LeaderboardTest, TheRoundsStarsGoToRunningLeaderboardsWithoutAnEstimate) {
    auto running = AddRunning(3);
    running->CurrentUser = {std::string("me"), 9, std::string("other"), 1};
    running->Users =
        LeaderboardUserArray{{std::string("u"), 8, std::string("other"), 2}, running->CurrentUser};
    // Never marked as running, so its 7 must be reset to 0 instead of receiving the stars.
    auto stopped = std::make_shared<LeaderboardData>();
    stopped->UserScores = 7;
    leaderboards->AddLeaderboard(4, stopped);
    facade->SendNotice(LeaderboardNoticeKey::CalculateLeaderboardScores, 5);
    EXPECT_EQ(running->UserScores, 5);
    EXPECT_EQ(running->CurrentUser.Place, 9);
    EXPECT_EQ(stopped->UserScores, 0);
    EXPECT_EQ(Count(LeaderboardNoticeKey::GetLeaderboardsResults), 1u);
    EXPECT_EQ(Field("type_action"), "get_result");
}

TEST_F(LeaderboardTest, CollectingAndTheHistoryUseTheLeaderboardCalls) {
    // A single id is sent as a list, "[4]".
    facade->SendNotice(LeaderboardNoticeKey::CollectLeaderboardAward, 4);
    EXPECT_EQ(Field("action"), "collectLeaderBoardsReward");
    EXPECT_EQ(Field("ids"), "[4]");
    // Even an empty reply asks for a player update, with false as its value.
    facade->SendNotice(LeaderboardApiConfig::LeaderboardsReward().ResponseNoticeKey(), ReplyOf("{}"));
    EXPECT_THAT(spy.On<bool>(PlayerNoticeKey::UpdatePlayer), ElementsAre(false));

    // The places are read by fixed names: "place1" and "platinum" are taken, while "place4" is
    // ignored and its field stays 0. The history rows name their id "idLeaderBoards", unlike the
    // awards, which use "idLeaderBoard".
    facade->SendNotice(
        LeaderboardApiConfig::LeaderboardsUsersPlaces().ResponseNoticeKey(),
        ReplyOf(R"({"places":{"place1":1,"platinum":2,"place4":3},"history":{"0":{"idLeaderBoards":4}}})"));
    const auto info = game->GetLeaderboardInfo();
    EXPECT_EQ(info.Places.Place1, 1);
    EXPECT_EQ(info.Places.Platinum, 2);
    EXPECT_EQ(info.Places.Place4, 0);
    ASSERT_EQ(info.History->size(), 1u);
    EXPECT_EQ((*info.History)[0].LeaderboardId, 4);
}

}  // namespace LeaderboardTest

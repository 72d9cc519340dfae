// The client against heathmoor-server's competitions: the timer's loads bring the day's
// tournament, a round's rating reaches the server once and the results load carries it, the
// clock past midnight brings the result, which is collected once and fills the history; the
// leaderboard brings its leagues with "other", the top five, and its result after 30 days. The
// server's record shows the requests with their fields.
#include "Client/ClientRunner.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Framework/Quillon.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Support/InProcessGame.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Leaderboard/API/LeaderboardResultListProxy.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/Tournament/API/TournamentResultListProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/NoticeSpy.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>

namespace CompetitionsIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;
using Project::Leaderboard::ILeaderboardProxy;
using Project::Leaderboard::LeaderboardNoticeKey;
using Project::Tournament::ITournamentProxy;
using Project::Tournament::TournamentNoticeKey;
using SteadyClock = std::chrono::steady_clock;

class CompetitionsIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    CompetitionsIntegrationTest() : InProcessGameTest("competition-device") {}

    boost::json::object Account(const std::string& eid) {
        return boost::json::parse(Control("_test/competitions/account?eid=" + eid).body).as_object();
    }
    // The server's requests of these actions, in arrival order.
    std::vector<TestSupport::RecordedRequest> Asked(std::initializer_list<std::string_view> actions) {
        return TestSupport::Only(Requests(), "", actions);
    }
    std::size_t Sent(const Quillon::NoticeKey& key) const {
        const auto keys = spy.Keys();
        return static_cast<std::size_t>(std::count(keys.begin(), keys.end(), key.ToString()));
    }
    static std::int64_t Credits(const boost::json::object& player) {
        return player.at("credits").to_number<std::int64_t>();
    }

    TestSupport::NoticeSpy spy;
};

TEST_F(CompetitionsIntegrationTest, ATournamentDayAndALeaderboardPeriodFromTheFirstLoadToTheCollectedAward) {
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto tournaments = Get<ITournamentProxy>();
    auto leaderboards = Get<ILeaderboardProxy>();
    ASSERT_TRUE(facade && tournaments && leaderboards);
    const std::string eid = *Get<Engine::Users::IPlayerProxy>()->GetExternalId();
    spy.BindSimple(*facade, TournamentNoticeKey::TournamentsUpdated);
    spy.BindSimple(*facade, LeaderboardNoticeKey::LeaderboardsUpdated);
    spy.BindSimple(*facade, Project::UI::RewardsNoticeKey::AddTourneyPlacementTab);
    spy.BindSimple(*facade, Project::UI::ProjectUINoticeKey::TryToShowTournamentRewards);
    spy.Bind<Platform::TimeSpan>(*facade, TournamentNoticeKey::UpdateTournamentTimer);
    spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);

    // 1. The first lobby loads the settings only; the with-users load that choosing cards sends
    // brings the day's tournament with its users.
    RunUntil(engine, [&] { return tournaments->GetFirstActiveTournament() != nullptr; });
    facade->SendNotice(TournamentNoticeKey::LoadTournamentsWithUsers);
    RunUntil(engine, [&] {
        const auto first = tournaments->GetFirstActiveTournament();
        return first && first->Users;
    });
    const auto tournament = tournaments->GetFirstActiveTournament();
    ASSERT_TRUE(tournament);
    EXPECT_EQ(tournament->TotalUsers, 199);
    ASSERT_TRUE(tournament->Leagues);
    EXPECT_EQ(tournament->Leagues->at(3).Limit, 13);  // ceiling(0.05 x 199) + 3
    EXPECT_EQ(tournament->CurrentUser, Project::Tournament::TournamentUserData{});
    ASSERT_TRUE(tournament->Users);
    EXPECT_EQ(tournament->Users->size(), 20u);
    auto loads = Asked({"loadTournaments"});
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.front().Field("type_action"), "only_settings");
    const auto withUsers = std::find_if(loads.begin(), loads.end(), [](const TestSupport::RecordedRequest& one) {
        return one.Field("type_action") == "with_users";
    });
    ASSERT_NE(withUsers, loads.end());
    RunUntil(engine, [&] { return !Asked({"getUsersData"}).empty(); });
    EXPECT_FALSE(Asked({"getUsersData"}).empty());
    RunUntil(engine,
             [&] { return !spy.On<Platform::TimeSpan>(TournamentNoticeKey::UpdateTournamentTimer).empty(); });
    EXPECT_FALSE(spy.On<Platform::TimeSpan>(TournamentNoticeKey::UpdateTournamentTimer).empty());
    EXPECT_GE(spy.On<Platform::TimeSpan>(TournamentNoticeKey::UpdateTournamentTimer).size(), 1u);

    // 2. A round's rating: counted once by the server, estimated, sent as "scores".
    Post("_test/competitions/award", {{"eid", eid}, {"round", "1"}, {"rating", "995"}, {"stars", "2"}});
    tournaments->SetIsPlacementTabEnabled(true);
    facade->SendNotice(TournamentNoticeKey::CalculateTournamentScores, std::int32_t{995});
    // The first load after it answers the climb: the place and score before the round (the new
    // player last, with nothing) and the place the round reached.
    RunUntil(engine, [&] { return tournament->CurrentUser.NewPlace == 101; });
    EXPECT_EQ(tournament->CurrentUser.NewPlace, 101);
    EXPECT_EQ(tournament->CurrentUser.Place, 200);
    EXPECT_EQ(tournament->CurrentUser.Score, 0);
    loads = Asked({"loadTournaments"});
    const auto result = std::find_if(loads.begin(), loads.end(), [](const TestSupport::RecordedRequest& one) {
        return one.Field("type_action") == "get_result";
    });
    ASSERT_NE(result, loads.end());
    EXPECT_NE(result->Field("tournaments").find(R"("scores":995)"), std::string::npos);
    EXPECT_EQ(Sent(Project::UI::RewardsNoticeKey::AddTourneyPlacementTab), 1u);
    EXPECT_FALSE(tournaments->IsPlacementTabEnabled());
    // A later load repeats "scores"; the server's score stays. (Every parse clears the force flag,
    // so the flag is set once this reply has been parsed.)
    const auto updates = Sent(TournamentNoticeKey::TournamentsUpdated);
    facade->SendNotice(TournamentNoticeKey::LoadTournamentsSettings);
    RunUntil(engine, [&] { return Sent(TournamentNoticeKey::TournamentsUpdated) > updates; });
    EXPECT_NE(Asked({"loadTournaments"}).back().Field("tournaments").find(R"("scores":995)"),
              std::string::npos);
    // Rows read again (the force flag) show the server's score unmoved.
    tournament->CurrentUser.Score = 0;
    tournament->NeedForceLoad = true;
    facade->SendNotice(TournamentNoticeKey::LoadTournamentsWithUsers);
    RunUntil(engine, [&] { return tournament->CurrentUser.Score != 0; });
    EXPECT_EQ(tournament->CurrentUser.Score, 995);
    EXPECT_EQ(tournament->Users->size(), 24u);  // places 1 to 3 and ten rows each side of 101
    EXPECT_NE(Asked({"loadTournaments"}).back().Field("tournaments").find(R"("force":1)"),
              std::string::npos);

    // 3. The leaderboard: eight leagues and "other", the top five, then "force" and "userExist".
    // (The first lobby loaded it before the round's stars.)
    const auto lobbyBoardLoads = Asked({"loadLeaderBoards"}).size();
    const auto boardUpdates = Sent(LeaderboardNoticeKey::LeaderboardsUpdated);
    facade->SendNotice(LeaderboardNoticeKey::LoadLeaderboardsWithUsers);
    RunUntil(engine, [&] {
        return Asked({"loadLeaderBoards"}).size() > lobbyBoardLoads &&
               Sent(LeaderboardNoticeKey::LeaderboardsUpdated) > boardUpdates;
    });
    const auto board = leaderboards->GetFirstActiveLeaderboard();
    ASSERT_TRUE(board && board->Leagues && board->FirstFiveUsers);
    EXPECT_EQ(board->Leagues->size(), 9u);
    EXPECT_EQ(board->Leagues->back().Code, "other");
    EXPECT_EQ(board->FirstFiveUsers->size(), 5u);
    EXPECT_EQ(board->CurrentUser.Score, 2);
    const auto boardLoads = Asked({"loadLeaderBoards"}).size();
    facade->SendNotice(LeaderboardNoticeKey::LoadLeaderboardsWithUsers);
    RunUntil(engine, [&] { return Asked({"loadLeaderBoards"}).size() > boardLoads; });
    EXPECT_EQ(Asked({"loadLeaderBoards"}).back().Field("leaderboards"),
              "{\"" + std::to_string(board->Id) + R"(":{"scores":0,"updated":)" +
                  std::to_string(board->Updated) + R"(,"force":1,"userExist":1}})");

    // 4. Past midnight the next load brings the tournament's result; collected once.
    const std::int32_t day = tournament->Id;
    const auto secondsLeft = Platform::DateTime::UnixEpoch() + Platform::TimeSpan::FromDays(day + 1.0) -
                             Platform::DateTime::UtcNow();
    Post("_test/competitions/clock",
         {{"seconds", std::to_string(static_cast<std::int64_t>(secondsLeft.TotalSeconds()) + 2)}});
    auto results = Get<Project::Tournament::TournamentResultListProxy>();
    facade->SendNotice(TournamentNoticeKey::LoadTournamentsSettings);
    RunUntil(engine, [&] { return results->HasData(day); });
    ASSERT_TRUE(results->HasData(day));
    EXPECT_EQ(results->GetData(day).Place, 101);
    EXPECT_EQ(results->GetData(day).League.Code, "bronze");
    // The first collection runs on the server and its reply is cut: the client's retry and a
    // second collection pay nothing more.
    const auto credits = Credits(Account(eid));
    Post("_test/fault", {{"action", "collectTournamentsReward"}, {"drop", "1"}, {"handled", "1"}});
    facade->SendNotice(TournamentNoticeKey::CollectTournamentAward, day);
    results->RemoveData(day);
    RunUntil(engine, [&] { return spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size() == 1; });
    auto collects = Asked({"collectTournamentsReward"});
    ASSERT_EQ(collects.size(), 2u);
    EXPECT_EQ(collects[0].Field("ids"), "[" + std::to_string(day) + "]");
    EXPECT_EQ(collects[1].Field("ids"), "[" + std::to_string(day) + "]");
    EXPECT_EQ(Credits(Account(eid)), credits + 50);
    facade->SendNotice(TournamentNoticeKey::CollectTournamentAward, day);
    RunUntil(engine, [&] { return spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size() == 2; });
    EXPECT_EQ(Asked({"collectTournamentsReward"}).size(), 3u);
    EXPECT_EQ(Credits(Account(eid)), credits + 50);

    facade->SendNotice(Quillon::NoticeKey(std::string("TournamentsUsersPlacesRequest")));
    const auto game = facade->RetrieveProxy<Project::Users::IProjectPlayerProxy>(
        Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    ASSERT_TRUE(game);
    RunUntil(engine, [&] {
        const auto history = game->GetTournamentInfo().History;
        return history && !history->empty();
    });
    const auto info = game->GetTournamentInfo();
    ASSERT_TRUE(info.History);
    ASSERT_EQ(info.History->size(), 1u);
    EXPECT_EQ((*info.History)[0].TournamentId, day);
    EXPECT_EQ(info.Places.Bronze, 1);

    // 5. Thirty days on, the leaderboard's result.
    const std::int32_t period = board->Id;
    Post("_test/competitions/clock", {{"seconds", std::to_string(30 * 86400)}});
    auto boardResults = Get<Project::Leaderboard::LeaderboardResultListProxy>();
    facade->SendNotice(LeaderboardNoticeKey::LoadLeaderboardsSettings);
    RunUntil(engine, [&] { return boardResults->HasData(period); });
    ASSERT_TRUE(boardResults->HasData(period));
    facade->SendNotice(LeaderboardNoticeKey::CollectLeaderboardAward, period);
    RunUntil(engine, [&] { return Asked({"collectLeaderBoardsReward"}).size() == 1; });
    EXPECT_EQ(Asked({"collectLeaderBoardsReward"})[0].Field("ids"), "[" + std::to_string(period) + "]");

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
    EXPECT_TRUE(engine.HasQuit());
}

}  // namespace CompetitionsIntegrationTest

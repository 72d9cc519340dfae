// The layout test's EndRewards cases (PopupLayouts.h): the end rewards of the tournaments, the star
// tourney panel and the active collection.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Time/DateTime.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/Leaderboard/API/LeaderboardData.h"
#include "Project/Tournament/API/TournamentData.h"
#include "Support/CompetitionFakes.h"

namespace LayoutTest {
namespace {

// An end reward popup over its stored result: a league place well down the standings (the share
// line and the rank text both show), or no place at all.
template <class TResult>
void ShowEndReward(Quillon::Patterns::Facade& f, const PopupConfig& popup, bool league) {
    TResult result;
    result.Place = 1234;
    result.TotalUsers = 98765;
    result.MinLeague.PercentUsers = 0.25;
    if (league) {
        result.League.Code = "silver";
        result.League.PercentUsers = 0.3;
        result.League.Award = {125000, 25};
    }
    f.RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>())
        ->SetComponentState(popup.AsPopup(), std::any(result));
    f.SendNotice(UINoticeKey::ShowPopup, popup.AsPopup());
}

// The star tourney panel over 40 players with long names and scores, the player in silver.
void ShowStarTourneyPanel(Quillon::Patterns::Facade& f) {
    auto boards = std::make_shared<TestSupport::FakeLeaderboards>();
    auto board = std::make_shared<Project::Leaderboard::LeaderboardData>();
    board->StartDate = Platform::DateTime::UtcNow();
    board->Leagues.emplace();
    const char* codes[] = {"place1", "place2", "place3", "place4", "place5", "gold", "silver", "bronze", "other"};
    for (std::int32_t i = 0; i < 9; ++i) {
        Project::Leaderboard::LeaderboardLeagueData league;
        league.Code = codes[i];
        league.Limit = i < 5 ? i + 1 : (i - 3) * 1000;
        league.StartPlace = i < 5 ? i + 1 : (i - 4) * 1000 + 1;
        league.PercentUsers = 0.25;
        league.Award = {99999, 999};
        board->Leagues->push_back(league);
    }
    board->Users.emplace();
    board->FirstFiveUsers.emplace();
    for (std::int32_t p = 1; p <= 2000; ++p) {
        Project::Leaderboard::LeaderboardUserData user{"user" + std::to_string(p), p,
                                                      std::string(p <= 5 ? codes[p - 1] : p <= 1000 ? "gold" : "silver"),
                                                      99999 - p};
        if (p == 1500) board->CurrentUser = user;
        board->Users->push_back(user);
        if (p <= 5) board->FirstFiveUsers->push_back(user);
    }
    boards->active = board;
    f.RegisterProxy<Project::Leaderboard::ILeaderboardProxy>(boards);
    f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::StarTourneyPanel().AsPopup());
}

// The active collection popup over the collections' answer for one of its three layouts: still
// collecting, completed with the award waiting, or completed and exchanged.
struct ActiveCollectionLayout {
    static inline bool completed = false, available = false;
};
class AnswerActiveCollection
    : public Quillon::Patterns::CustomCommand<Project::Collections::CollectionEpisodeProgressNotice> {
public:
    void Execute(const Project::Collections::CollectionEpisodeProgressNotice& query) override {
        const bool done = ActiveCollectionLayout::completed;
        SendNotice(Project::Collections::ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived,
                   Project::Collections::CollectionEpisodeProgressResultNotice(
                       "meadow_episode1", Engine::Utils::TimeUtil::TotalSeconds(Platform::DateTime::UtcNow()) + 2 * 86400 + 16200, 123456, 12,
                       done, ActiveCollectionLayout::available, done ? 0xFFFFFF : 0b1011, done ? 24 : 3, 24, nullptr,
                       query.Config));
    }
};
void ShowActiveCollection(Quillon::Patterns::Facade& f, bool completed, bool available) {
    ActiveCollectionLayout::completed = completed;
    ActiveCollectionLayout::available = available;
    const auto key = Project::Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress;
    if (!f.IsCommandBound(key, Quillon::TypeKey::Of<AnswerActiveCollection>())) f.BindCommand<AnswerActiveCollection>(key);
    f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::ActiveCollection().AsPopup());
}

const PopupFamily kEndRewards{"EndRewards", 6, {
    {"TournamentEndRewardLeague", "TournamentEndReward",
     [](auto& f) { ShowEndReward<Project::Tournament::TournamentResultData>(f, PopupConfig::TournamentEndReward(), true); }},
    {"TournamentEndRewardNoPlace", "TournamentEndReward",
     [](auto& f) { ShowEndReward<Project::Tournament::TournamentResultData>(f, PopupConfig::TournamentEndReward(), false); }},
    {"StarTourneyEndRewardLeague", "StarTourneyEndReward",
     [](auto& f) { ShowEndReward<Project::Leaderboard::LeaderboardResultData>(f, PopupConfig::StarTourneyEndReward(), true); }},
    {"StarTourneyPanel", "StarTourneyPanel", [](auto& f) { ShowStarTourneyPanel(f); }},
    {"StarTourneyEndRewardNoPlace", "StarTourneyEndReward",
     [](auto& f) { ShowEndReward<Project::Leaderboard::LeaderboardResultData>(f, PopupConfig::StarTourneyEndReward(), false); }},
    // Before the episode's answer (the content comes with it: the client run shows it).
    {"ActiveCollection", "ActiveCollection", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::ActiveCollection().AsPopup()); }},
    {"ActiveCollectionCollecting", "ActiveCollection", [](auto& f) { ShowActiveCollection(f, false, false); }},
    {"ActiveCollectionAwardWaiting", "ActiveCollection", [](auto& f) { ShowActiveCollection(f, true, true); }},
    {"ActiveCollectionExchanged", "ActiveCollection", [](auto& f) { ShowActiveCollection(f, true, false); }},
}};

}  // namespace
}  // namespace LayoutTest

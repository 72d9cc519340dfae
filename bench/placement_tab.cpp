// The rewards popup's tourney placement tab: the placement command over a daily tournament of
// 1,000 and 10,000 users (the window of `maxCount` 7 and 20 rows around a ten-place climb, the
// league map, the write-back of the new place and the rebuilt user list), and one frame of the
// tab's scroll over 20 row views of the packaged row template.
//
// The command's time should grow about tenfold from 1,000 to 10,000 users (it walks the list a
// few times and searches no row), and its allocations ("allocs/run") should be those of the
// rebuilt user list and the window alone, the same at both sizes. Each run is given the
// standings as they were before the first (outside the timing), since the command rewrites them.
//
// The frame moves the list's content the way the tab's move tween does on each step
// (SetRootPosition, UpdateScroll), then steps the engine. Within one row no view is refilled,
// and the frame should allocate nothing ("allocs/frame" 0); a move of one row per frame rotates
// one view to the other end and refills it, which should allocate at most its texts.
// "list_allocs/frame" is the list's own part (the move and its refills), without the engine's
// step, which runs the scroll view's frame hook and its moved event.
//
//     ./bench_placement_tab --benchmark_filter=UpdateTournaments
#include <benchmark/benchmark.h>

#include "Engine/UI/API/UIStateProxy.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/Rewards/API/RewardsTabOrder.h"
#include "Project/Rewards/API/RewardsUpdateTournamentsCommand.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/Tournament/Impl/Model/TournamentProxy.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTourneyPlacementTab.h"

#include "AllocationCounter.h"

#include <memory>
#include <string>

using BenchSupport::allocations;

namespace Bench {

using Project::Tournament::TournamentData;
using Project::Tournament::TournamentLeagueArray;
using Project::Tournament::TournamentLeagueData;
using Project::Tournament::TournamentUserArray;
using Project::Tournament::TournamentUserData;

TournamentLeagueData League(const char* code, std::int32_t limit, double percent) {
    TournamentLeagueData league;
    league.Code = code;
    league.Limit = limit;
    league.PercentUsers = percent;
    return league;
}

// The served leagues: the top three places, then shares of the users.
TournamentLeagueArray Leagues(std::int32_t users) {
    return {League("place1", 1, 0),
            League("place2", 2, 0),
            League("place3", 3, 0),
            League("platinum", users / 10, 0.1),
            League("gold", users / 4, 0.25),
            League("silver", users / 2, 0.5),
            League("bronze", users * 3 / 4, 0.75)};
}

std::string LeagueCodeAt(const TournamentLeagueArray& leagues, std::int32_t place) {
    for (const auto& league : leagues)
        if (league.Limit >= place) return *league.Code;
    return "other";
}

// Every place sent, with ids and nicknames as long as the server's (none fits a short string).
TournamentUserArray Users(const TournamentLeagueArray& leagues, std::int32_t count, std::int32_t playerPlace) {
    TournamentUserArray users;
    users.reserve(static_cast<std::size_t>(count));
    for (std::int32_t place = 1; place <= count; ++place) {
        TournamentUserData user;
        user.ExternalId = place == playerPlace ? "device-0000000000000001|gst" : "device-" + std::to_string(1000000 + place) + "|gst";
        user.Place = place;
        user.NewPlace = place;
        user.LeagueCode = LeagueCodeAt(leagues, place);
        user.Score = 100000 - 7 * place;
        user.Nickname = "Player number " + std::to_string(place);
        users.push_back(std::move(user));
    }
    return users;
}

class BenchFacade : public Quillon::Patterns::Facade {};

// The command bound on a facade with the real tournament model and state store; the player at
// the middle place climbing ten places.
struct PlacementWorld {
    std::shared_ptr<BenchFacade> facade = Quillon::Patterns::Facade::GetOrNewCore<BenchFacade>();
    std::shared_ptr<Project::Tournament::TournamentProxy> tournaments =
        std::make_shared<Project::Tournament::TournamentProxy>();
    std::shared_ptr<TournamentData> tournament = std::make_shared<TournamentData>();
    TournamentUserArray before;
    TournamentUserData playerBefore;

    explicit PlacementWorld(std::int32_t users) {
        const std::int32_t oldPlace = users / 2;
        tournament->Id = 1;
        tournament->Running = true;
        tournament->TotalUsers = users;
        tournament->Leagues = Leagues(users);
        before = Users(*tournament->Leagues, users, oldPlace);
        playerBefore = before[static_cast<std::size_t>(oldPlace - 1)];
        playerBefore.NewPlace = oldPlace - 10;
        Reset();
        tournaments->AddTournament(tournament->Id, tournament);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>(), tournaments);
        auto states = std::make_shared<Engine::UI::UIStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>(), states);
        Project::BingoGame::RoundAwardData award;
        award.Rating = 120;
        states->SetComponentState(Project::UI::TabbedPopupConfig::Rewards().AsPopup(),
                                  Project::Rewards::RewardsStateName::InitialParameters, award);
        facade->BindCommand<Project::Rewards::RewardsUpdateTournamentsCommand>(
            Project::UI::RewardsNoticeKey::UpdateTournaments);
    }
    ~PlacementWorld() {
        facade->RemoveProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>());
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    }
    void Reset() {
        tournament->Users = before;
        tournament->CurrentUser = playerBefore;
    }
};

void BM_UpdateTournaments(benchmark::State& state) {
    const auto users = static_cast<std::int32_t>(state.range(0));
    const auto maxCount = static_cast<std::int32_t>(state.range(1));
    PlacementWorld world(users);
    long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Reset();
        state.ResumeTiming();
        const long before = allocations;
        world.facade->SendNotice(Project::UI::RewardsNoticeKey::UpdateTournaments, maxCount);
        allocs += allocations - before;
    }
    state.counters["allocs/run"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["users_after"] = static_cast<double>(world.tournament->Users->size());
    state.SetComplexityN(users);
}
BENCHMARK(BM_UpdateTournaments)
    ->ArgsProduct({{1000, 10000}, {7, 20}})
    ->ArgNames({"users", "maxCount"})
    ->Unit(benchmark::kMicrosecond);

// ---- the scroll ----

using Project::UI::RewardsTournamentElementBehaviour;
using Project::UI::RewardsTourneyPlacementScrollListBehaviour;

constexpr int kRows = 20;
constexpr std::int32_t kPlaces = 2000;

// The packaged tab with its list made tall enough for 20 row views, filled as the tab's mediator
// fills its rows (the gold frame on the player's, then Redraw with the place's league).
struct ScrollWorld {
    Platform::GameEngine engine;
    std::shared_ptr<Platform::SceneObject> root, tab;
    RewardsTourneyPlacementScrollListBehaviour* list = nullptr;
    Platform::UI::TemplatePtr rowTemplate;
    TournamentLeagueArray leagues = Leagues(kPlaces);
    TournamentUserArray users = Users(leagues, kPlaces, kPlaces / 2);
    float rowLength = 0;

    ScrollWorld() {
        Platform::UI::Screen::Of(engine).SetSize(1280, 720);
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        root = Platform::UI::CreateElement(engine, nullptr, "Root");
        Platform::UI::RectOf(*root)->SetSize({1280, 720});
        tab = templates.Instantiate(engine, "Popups/RewardsTabs/RewardsTourneyPlacementTab", root.get());
        rowTemplate = templates.Find("Popups/RewardsTabs/RewardsTournamentElement");
        tab->SetActive(true);
        auto listObject = tab->Find("ScrollList");
        list = listObject->GetComponent<RewardsTourneyPlacementScrollListBehaviour>().get();
        rowLength = rowTemplate->size.y;
        // The viewport stretches over the list: 19 rows and a bit show, so the pool holds 20.
        auto rect = Platform::UI::RectOf(*listObject);
        rect->SetSizeDelta({rect->SizeDelta.x, rowLength * (kRows - 1) - 1});
        list->CreateElementAction = [this](int index, Platform::SceneObject& parent) {
            auto copy = Platform::UI::Instantiate(parent.GetEngine(), rowTemplate, &parent);
            auto row = copy->GetComponent<RewardsTournamentElementBehaviour>();
            copy->SetActive(Fill(index, row));
            return row;
        };
        list->SetElementAction = [this](int index, const std::shared_ptr<RewardsTournamentElementBehaviour>& row) {
            return Fill(index, row);
        };
        list->ShowList();
        list->InitializeList(rowTemplate->size);
        for (std::int32_t i = 0; i < kPlaces; ++i) list->AddElement();
        list->ResetScroll();
        for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);  // warm: every text laid out once
    }
    long fills = 0;
    bool Fill(int index, const std::shared_ptr<RewardsTournamentElementBehaviour>& row) {
        ++fills;
        if (index < 0 || index >= kPlaces || !row) return false;
        const auto& user = users[static_cast<std::size_t>(index)];
        row->SetGoldFrame(user.Place == kPlaces / 2);
        row->Redraw(user.Place, *user.Nickname, user.Score, user.ExternalId,
                    Project::UI::TournamentPlayerLeagueConfig::GetByCode(user.LeagueCode), user.LeagueCode);
        return true;
    }
    // The list's own part of the frames (the move and the refills), apart from the engine's step.
    long listAllocations = 0, frameFills = 0;
    void Frame(float position) {
        const long before = allocations, filled = fills;
        list->SetRootPosition(position);
        list->UpdateScroll();
        listAllocations += allocations - before;
        engine.Step(1.0 / 60);
        frameFills += fills - filled;
    }
};

// Back and forth within the first row: the views stay where they are.
void BM_PlacementScrollFrame_NoRefill(benchmark::State& state) {
    ScrollWorld world;
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = allocations;
        world.Frame(world.rowLength * (frames % 2 ? 0.6f : 0.2f));
        allocs += allocations - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["list_allocs/frame"] = static_cast<double>(world.listAllocations) / static_cast<double>(frames);
    state.counters["refills/frame"] = static_cast<double>(world.frameFills) / static_cast<double>(frames);
    state.counters["views"] = static_cast<double>(world.list->ScrollListElements().size());
}
BENCHMARK(BM_PlacementScrollFrame_NoRefill)->Unit(benchmark::kMicrosecond);

// One row a frame through the whole list: one view leaves the top and is refilled at the bottom.
void BM_PlacementScrollFrame_OneRefill(benchmark::State& state) {
    ScrollWorld world;
    const float end = world.list->RootLength() - world.list->ViewportLength();
    float position = 0;
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        position += world.rowLength;
        if (position > end) {
            state.PauseTiming();
            world.list->ScrollToStart();
            world.engine.Step(1.0 / 60);
            position = world.rowLength;
            state.ResumeTiming();
        }
        const long before = allocations;
        world.Frame(position);
        allocs += allocations - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["list_allocs/frame"] = static_cast<double>(world.listAllocations) / static_cast<double>(frames);
    state.counters["refills/frame"] = static_cast<double>(world.frameFills) / static_cast<double>(frames);
    state.counters["views"] = static_cast<double>(world.list->ScrollListElements().size());
}
BENCHMARK(BM_PlacementScrollFrame_OneRefill)->Unit(benchmark::kMicrosecond);

}  // namespace Bench

BENCHMARK_MAIN();

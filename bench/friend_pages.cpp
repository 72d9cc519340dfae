// One page of 10 friends over 500 other users, as the profile's friends tab asks it: with the
// friends at the end of the store (490 non-friends walked first), and with a search that matches
// none (all 500 walked). Counts the heap allocations per page: the store's keys are read once a
// page and each examined user is copied once, so they grow with the users examined.
// "Restart50" is what a getFriendsInfo reply flipping 50 friends' gift flags costs the tab's
// model side: 50 first pages from the start (the tab restarts its list on each flag change).
#include "AllocationCounter.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Framework/Quillon.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileCommands.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Quillon::Patterns::Facade;

class BenchFacade : public Facade {};

// Takes the page and drops it, as the tab's mediator would after filling its rows.
class DropPage : public Quillon::Patterns::CustomCommand<std::vector<Project::UI::ProfileUpdateFriendsData>> {
public:
    void Execute(const std::vector<Project::UI::ProfileUpdateFriendsData>& rows) override {
        benchmark::DoNotOptimize(rows.data());
    }
};

std::shared_ptr<BenchFacade> MakeWorld(int users, int friendsAtEnd) {
    auto facade = Facade::GetOrNewCore<BenchFacade>();
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>(), std::make_shared<Engine::UI::UIStateProxy>());
    facade->RegisterProxy<Engine::Users::IAnotherPlayerProxy>(std::make_shared<Project::Users::ProjectAnotherPlayerProxy>());
    auto others =
        facade->RetrieveProxy<Engine::Users::IAnotherPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>());
    for (int i = 0; i < users; ++i) {
        const std::string id = "1000000000" + std::to_string(i) + "|fb";
        others->AddData(id, others->GetDataOrNew(id));
        others->SetExternalId(id, id);
        others->SetFirstName(id, std::string("Friend ") + std::to_string(i));
        others->SetIsFriend(id, i >= users - friendsAtEnd);
        others->SetIsApp(id, true);
        others->SetLevel(id, 7);
    }
    facade->BindCommand<Project::UI::ProfileUpdateFriendsCommand>(Project::UI::ProfileNoticeKey::UpdateFriends);
    facade->BindCommand<DropPage>(Project::UI::UpdateFriendsNoticeKey::Profile);
    return facade;
}

void Page(benchmark::State& state, std::optional<std::string> search, int pages) {
    auto facade = MakeWorld(500, 10);
    const Engine::UI::UIComponentConfigBase* tab = &Project::UI::ProfileTabConfig::ProfileMyFriendsTab();
    long allocations = 0, runs = 0;
    for (auto _ : state) {
        const long before = BenchSupport::allocations;
        for (int i = 0; i < pages; ++i)
            facade->SendNotice(Project::UI::ProfileNoticeKey::UpdateFriends,
                               Engine::UI::UIComponentScrollListNotice{tab, 10, search, true});
        allocations += BenchSupport::allocations - before;
        ++runs;
    }
    state.counters["allocs_per_run"] = static_cast<double>(allocations) / static_cast<double>(runs);
    state.counters["users_examined_per_page"] = 500;
    Facade::RemoveCore<BenchFacade>();
}

void FriendsAtTheEnd(benchmark::State& state) { Page(state, std::nullopt, 1); }
void SearchMatchingNone(benchmark::State& state) { Page(state, std::string("nobody"), 1); }
void Restart50(benchmark::State& state) { Page(state, std::nullopt, 50); }

BENCHMARK(FriendsAtTheEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchMatchingNone)->Unit(benchmark::kMicrosecond);
BENCHMARK(Restart50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

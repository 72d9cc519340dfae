// The profile achievements tab: the row list built from a catalogue of 300 and 3,000 tiered
// entries (100 and 1,000 groups of bronze, silver and gold) with a player record for every entry,
// and a refill of 100 made rows from a new list.
//
// The build should grow about tenfold from 300 to 3,000 entries: each entry finds its record
// through an index by id and its group through an index by name, so nothing walks the records
// per entry. The refill fills the rows that exist in place ("rows_made" stays 0: no view is made
// or destroyed), alternating two lists so that every row changes tier each run.
//
//     ./bench_profile_achievements --benchmark_filter=Build
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Engine/Assets/Impl/AssetsProxy.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTabCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTab.h"

#include <boost/json.hpp>

#include <memory>
#include <string>

using BenchSupport::allocations;

namespace {

using Project::Achievements::AchievementData;
using Project::Achievements::AchievementListProxy;
using Project::UI::ProfileUpdateAchievementsCommand;
using Project::UI::ProfileUpdateAchievementsData;

const char* const kTiers[] = {"bronze", "silver", "gold"};

// `groups` tiered groups, ids 1.., every tier with a counter of its own group.
AchievementListProxy::Dictionary Catalogue(int groups) {
    AchievementListProxy::Dictionary catalogue;
    const auto award = std::make_shared<const boost::json::object>(
        boost::json::parse(R"({"credits": 25, "boosters": 2})").as_object());
    std::int32_t id = 0;
    for (int g = 0; g < groups; ++g)
        for (int t = 0; t < 3; ++t) {
            AchievementData grade;
            grade.Id = ++id;
            grade.Code = "achievement" + std::to_string(g) + "_" + kTiers[t];
            grade.Field = "counter" + std::to_string(g);
            grade.Cond = ">=";
            grade.Value = 10 * (t + 1);
            grade.Award = award;
            grade.Enabled = true;
            catalogue[*grade.Code] = grade;
        }
    return catalogue;
}

// A record per entry, in reverse id order (no lookup finds its record at the position of its
// entry), bronze done and awarded, silver completed.
Project::Users::AchievementArray Records(int groups) {
    Project::Users::AchievementArray records;
    for (std::int32_t id = groups * 3; id >= 1; --id) {
        Project::Users::ProjectPlayerAchievementData record;
        record.Id = id;
        record.Completed = id % 3 != 0;
        record.Awarded = id % 3 == 1;
        records.push_back(record);
    }
    return records;
}

void BM_BuildRows(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const auto catalogue = Catalogue(entries / 3);
    const auto records = Records(entries / 3);
    Project::Users::AchievementCounterMap counters;
    for (int g = 0; g < entries / 3; ++g) counters["counter" + std::to_string(g)].Counter = 15;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list = ProfileUpdateAchievementsCommand::Rows(catalogue, &records, &counters);
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetComplexityN(entries);
}
BENCHMARK(BM_BuildRows)->Arg(300)->Arg(3000)->ArgName("entries")->Unit(benchmark::kMicrosecond)->Complexity();

// ---- the refill ----

class BenchFacade : public Quillon::Patterns::Facade {};

constexpr int kRows = 100;

// The packaged tab under a mediator of its own, its row template loaded, 100 rows made from a
// first list (one a frame, as the tab makes them).
struct TabWorld {
    Platform::GameEngine engine;
    std::shared_ptr<BenchFacade> facade = Quillon::Patterns::Facade::GetOrNewCore<BenchFacade>();
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<Project::UI::ProfileAchievementsTabMediator> mediator;
    std::vector<ProfileUpdateAchievementsData> lists[2];

    TabWorld() {
        Platform::UI::Screen::Of(engine).SetSize(1280, 720);
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        templates.InstantiateScene(engine, "UI/StartScene");
        root = Platform::UI::CreateElement(engine, nullptr, "Root");
        Platform::UI::RectOf(*root)->SetSize({1120, 520});
        auto assets = std::make_shared<Engine::Assets::AssetsProxy>();
        Project::Assets::ProfileAssetConfig::ProfileAchievementElement().SetLoadingProgress(100);
        assets->TryAddAsset(
            &Project::Assets::ProfileAssetConfig::ProfileAchievementElement(),
            Engine::UI::ViewTemplate(templates.Find("Popups/ProfileTabs/ProfileAchievementElement")));
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Assets::IAssetsProxy>(), assets);
        mediator = std::make_shared<Project::UI::ProfileAchievementsTabMediator>(
            &Project::UI::ProfileTabConfig::ProfileAchievementsTab(),
            Engine::UI::ViewTemplate(templates.Find("Popups/ProfileTabs/ProfileAchievementsTab")), root);
        facade->RegisterMediator(Quillon::TypeKey::Of<Project::UI::ProfileAchievementsTabMediator>(),
                                 mediator);
        const auto catalogue = Catalogue(kRows);
        Project::Users::AchievementArray none;
        const auto done = Records(kRows);
        lists[0] = ProfileUpdateAchievementsCommand::Rows(catalogue, &none, nullptr);
        lists[1] = ProfileUpdateAchievementsCommand::Rows(catalogue, &done, nullptr);
        facade->SendNotice(Project::UI::ProfileNoticeKey::AchievementsUpdated, lists[0]);
        for (int i = 0; i < kRows + 10; ++i) engine.Step(1.0 / 60);
    }
    ~TabWorld() {
        facade->RemoveMediator(Quillon::TypeKey::Of<Project::UI::ProfileAchievementsTabMediator>());
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::Assets::IAssetsProxy>());
    }
};

void BM_RefillRows(benchmark::State& state) {
    TabWorld world;
    const auto before = world.mediator->Elements();
    long runs = 0, allocs = 0;
    for (auto _ : state) {
        const long at = allocations;
        world.facade->SendNotice(Project::UI::ProfileNoticeKey::AchievementsUpdated, world.lists[++runs % 2]);
        allocs += allocations - at;
    }
    const auto& after = world.mediator->Elements();
    if (after.size() != kRows) state.SkipWithError("the tab made no rows to refill");
    long made = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i >= before.size() || after[i] != before[i]) ++made;
    state.counters["rows"] = static_cast<double>(after.size());
    state.counters["rows_made"] = static_cast<double>(made);
    state.counters["allocs/refill"] = static_cast<double>(allocs) / static_cast<double>(runs);
}
BENCHMARK(BM_RefillRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

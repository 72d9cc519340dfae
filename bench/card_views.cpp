// The game screen's card views: one card's creation (25 cells, each with a booster mark, every
// other one daubed) against the 16.7 ms of a frame, since the cards mediator builds one card a
// frame; the heap allocations of an UpdateCard with unchanged data; and a steady frame with four
// cards, five balls on the strip and a running round-end score sequence (time, allocations).
#include <benchmark/benchmark.h>

#include "Engine/Assets/API/AssetConfigs.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Game/BallsViews.h"
#include "Project/UI/Impl/View/Game/CardViews.h"
#include "Project/UI/Impl/View/Game/CardsViews.h"

#include "AllocationCounter.h"

#include <map>
#include <memory>
#include <string>

using BenchSupport::allocations;

namespace Bench {

using namespace Platform;
using namespace Project::UI::Game;
using Project::BingoGame::BoosterType;
using Project::BingoGame::CardData;
using Project::BingoGame::CellData;
using Project::BingoGame::CellSelectedState;

std::string PackagedPath(const Engine::Assets::AssetConfigBase& asset) {
    std::string path;
    if (asset.Folders)
        for (const auto& folder : *asset.Folders) {
            bool upper = true;
            for (char c : folder) {
                if (c == '_') {
                    upper = true;
                    continue;
                }
                path += upper ? static_cast<char>(c - (c >= 'a' && c <= 'z' ? 32 : 0)) : c;
                upper = false;
            }
            path += '/';
        }
    return path + asset.Name;
}

TemplateLookup Lookup() {
    auto cache =
        std::make_shared<std::map<const Engine::Assets::AssetConfigBase*, Engine::UI::ViewTemplate>>();
    return [cache](const Engine::Assets::AssetConfigBase* asset) -> Engine::UI::ViewTemplate {
        auto& tree = (*cache)[asset];
        if (!tree) tree = UI::TemplateRegistry::Shared().Find(PackagedPath(*asset));
        return tree;
    };
}

CardData Card() {
    CardData card;
    card.Id = 7;
    card.Cells = std::make_shared<std::vector<CellData>>();
    for (int i = 0; i < 25; ++i) {
        CellData cell;
        cell.Value = i + 1;
        cell.Booster = BoosterType::GiftBox;
        cell.Selected = i % 2 ? CellSelectedState::Right : CellSelectedState::None;
        card.Cells->push_back(cell);
    }
    return card;
}

struct World {
    GameEngine engine;
    std::shared_ptr<SceneObject> root;
    TemplateLookup lookup = Lookup();
    World() {
        UI::Screen::Of(engine).SetSize(1280, 720);
        UI::TemplateRegistry::Shared().InstantiateScene(engine, "UI/StartScene");
        root = UI::CreateElement(engine, nullptr, "Root");
        UI::RectOf(*root)->SetSize({1280, 720});
    }
    std::shared_ptr<CardBehaviour> MakeCard(SceneObject& parent, const CardData& data) {
        auto object = UI::Instantiate(engine, UI::TemplateRegistry::Shared().Find("Game/Card/Card"), &parent);
        auto card = object->GetComponent<CardBehaviour>();
        card->TryGetTemplateFunc = lookup;
        card->Initialize(data);
        return card;
    }
};

void BM_CardCreation(benchmark::State& state) {
    World world;
    const auto data = Card();
    for (auto _ : state) {
        auto card = world.MakeCard(*world.root, data);
        benchmark::DoNotOptimize(card);
        state.PauseTiming();
        card->Object()->DestroyImmediate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CardCreation)->Unit(benchmark::kMicrosecond);

void BM_UpdateCardUnchanged(benchmark::State& state) {
    World world;
    const auto data = Card();
    auto card = world.MakeCard(*world.root, data);
    world.engine.Step(1.0 / 60);
    long allocs = 0;
    for (auto _ : state) {
        const long before = allocations;
        card->UpdateCard(data);
        allocs += allocations - before;
    }
    state.counters["allocs/update"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateCardUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrame(benchmark::State& state) {
    World world;
    auto cardsObject =
        UI::TemplateRegistry::Shared().Instantiate(world.engine, "Game/Cards", world.root.get());
    auto cards = cardsObject->GetComponent<CardsBehaviour>();
    cards->TryShow();
    for (int i = 0; i < 4; ++i) {
        auto card = cards->CreateCard(UI::TemplateRegistry::Shared().Find("Game/Card/Card"), i, false);
        card->TryGetTemplateFunc = world.lookup;
        card->Initialize(Card());
    }
    for (int i = 0; i < 5; ++i) {
        auto ball = UI::TemplateRegistry::Shared().Instantiate(world.engine, "Game/Ball", world.root.get());
        auto view = ball->GetComponent<BallBehaviour>();
        view->InitBehaviour(10 + i, BingoConfig::Get(10 + i));
        view->Show();
    }
    bool finished = true;
    cards->AnimationFinishedAction = [&] { finished = true; };
    cards->DestroyElementAction = [](const SceneObjectPtr& element) { element->SetActive(false); };
    std::map<std::int64_t, std::shared_ptr<ScoreTextBehaviour>> elements;
    std::map<std::int64_t, int> order;
    for (std::int64_t id = 1; id <= 4; ++id) order[id] = static_cast<int>(id - 1);
    auto start = [&] {
        elements.clear();
        for (std::int64_t id = 1; id <= 4; ++id)
            elements[id] = UI::TemplateRegistry::Shared()
                               .Instantiate(world.engine, "Game/ScoreText", cardsObject.get())
                               ->GetComponent<ScoreTextBehaviour>();
        cards->SetTotalScoreBehaviour(UI::TemplateRegistry::Shared()
                                          .Instantiate(world.engine, "Game/ScoreTextTotal", cardsObject.get())
                                          ->GetComponent<ScoreTextBehaviour>());
        std::map<std::int64_t, int> scores{{1, 1200}, {2, 800}, {3, 450}, {4, 12500}};
        cards->AnimateScores(false, false, false, elements, scores, order, nullptr);
        finished = false;
    };
    for (int i = 0; i < 30; ++i) world.engine.Step(1.0 / 60);
    long allocs = 0;
    long frames = 0;
    for (auto _ : state) {
        if (finished) {
            state.PauseTiming();
            start();
            world.engine.Step(1.0 / 60);
            state.ResumeTiming();
        }
        const long before = allocations;
        world.engine.Step(1.0 / 60);
        allocs += allocations - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace Bench

BENCHMARK_MAIN();

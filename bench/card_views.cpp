// The game screen's card views: one card's creation (25 cells, each with a booster mark, every
// other one daubed) against the 16.7 ms of a frame, since the cards mediator builds one card a
// frame; the heap allocations of an UpdateCard with unchanged data; and a steady frame with four
// cards, five balls on the strip and a running round-end score sequence (time, allocations); and
// a ball called onto four cards, frame by frame with the screen drawn, against the frame budget.
#include <benchmark/benchmark.h>

#include "Engine/Assets/API/AssetConfigs.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Game/BallsViews.h"
#include "Project/UI/Impl/View/Game/CardViews.h"
#include "Project/UI/Impl/View/Game/CardsViews.h"

#include "AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

using BenchSupport::allocations;

namespace Bench {

using namespace Platform;
using namespace Project::UI::Game;
using Project::BingoGame::BoosterType;
using Project::BingoGame::CardData;
using Project::BingoGame::CellData;
using Project::BingoGame::CellSelectedState;

// Builds a template's path from the asset's folders and name. Each folder loses its underscores
// and gets a capital at its start and after each underscore, while the name is added as it is:
// folders "game" and "card_items" with the name "Ball" give "Game/CardItems/Ball". Without folders
// the path is the name alone.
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
                // Only a to z are shifted, by 32 ('c' is 99 and becomes 67, 'C'); a digit or a
                // capital stays as it is but still uses up the pending capital.
                path += upper ? static_cast<char>(c - (c >= 'a' && c <= 'z' ? 32 : 0)) : c;
                upper = false;
            }
            path += '/';
        }
    return path + asset.Name;
}

// Returns a lookup that builds each asset's path once and then answers from a map. Copies of the
// function share that map through the shared pointer. The key is the config's address, so a config
// must outlive the lookup, and it must not be null, since it is dereferenced on a miss.
TemplateLookup Lookup() {
    auto cache =
        std::make_shared<std::map<const Engine::Assets::AssetConfigBase*, Engine::UI::ViewTemplate>>();
    return [cache](const Engine::Assets::AssetConfigBase* asset) -> Engine::UI::ViewTemplate {
        auto& tree = (*cache)[asset];
        // The reference points into the map, so the assignment fills the cache. A null result
        // counts as a miss and is looked up again at the next call.
        if (!tree) tree = UI::TemplateRegistry::Shared().Find(PackagedPath(*asset));
        return tree;
    };
}

// A card with the values 1 to 25. The cells are held by shared pointer, so a copy of the card
// still refers to the same cells.
CardData Card() {
    CardData card;
    card.Id = 7;
    card.Cells = std::make_shared<std::vector<CellData>>();
    for (int i = 0; i < 25; ++i) {
        CellData cell;
        cell.Value = i + 1;
        cell.Booster = BoosterType::GiftBox;
        // Odd indexes are daubed: 12 of the 25 cells, with the first and the last left open.
        cell.Selected = i % 2 ? CellSelectedState::Right : CellSelectedState::None;
        card.Cells->push_back(cell);
    }
    return card;
}

// The engine is declared first and so destroyed last, after the root and the lookup have been
// released.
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
        // Set before Initialize, so the lookup is already in place when the card is filled from
        // its data.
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
        // Removing the card is left out of the time, but it has to happen in each iteration, or
        // the tree under the root would grow and later cards would be built in a larger scene.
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
    // One frame runs first, so work the new card leaves for its first step is not part of the
    // measurement.
    world.engine.Step(1.0 / 60);
    long allocs = 0;
    for (auto _ : state) {
        // Counted around the call alone, so allocations made by the benchmark loop itself stay
        // out.
        const long before = allocations;
        card->UpdateCard(data);
        allocs += allocations - before;
    }
    state.counters["allocs/update"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateCardUnchanged)->Unit(benchmark::kMicrosecond);

// Measures one engine step at a time while the score sequence is running. `start` begins a
// sequence and the cards' callback marks its end; the loop then starts another with the clock
// stopped, so no measured frame begins without one under way.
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
    // Starts as true so that the first iteration begins a sequence.
    bool finished = true;
    cards->AnimationFinishedAction = [&] { finished = true; };
    cards->DestroyElementAction = [](const SceneObjectPtr& element) { element->SetActive(false); };
    std::map<std::int64_t, std::shared_ptr<ScoreTextBehaviour>> elements;
    std::map<std::int64_t, int> order;
    // Maps the ids 1 to 4 to the positions 0 to 3.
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
        // Cleared after AnimateScores, so the end of the sequence has to be reported by a later
        // step; a report made during the call would be overwritten here.
        finished = false;
    };
    // Half a second of frames, so that what the cards and balls do on appearing does not mix with
    // the measured frames.
    for (int i = 0; i < 30; ++i) world.engine.Step(1.0 / 60);
    long allocs = 0;
    long frames = 0;
    for (auto _ : state) {
        if (finished) {
            state.PauseTiming();
            start();
            // The sequence's first frame runs with the clock stopped and before `before` is read,
            // so its setup is in neither the time nor the allocations.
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

// A ball called onto four cards as a round plays it: the ball enters the strip (the others slide
// along, the oldest leaves), the matching cell of every card is daubed, and a second and a half
// of frames runs with the screen drawn. The call is made in the first frame, as a notice would
// make it. One iteration is one call; every frame is timed on its own, and the counters give the
// mean, the 99th percentile and the worst frame in milliseconds (the budget is 16.7 ms).
void BM_BallOntoFourCards(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFramesPerCall = 90;
    World world;
    auto& renderer = Screen::Renderer::Of(world.engine);
    auto cardsObject = UI::TemplateRegistry::Shared().Instantiate(world.engine, "Game/Cards", world.root.get());
    auto cards = cardsObject->GetComponent<CardsBehaviour>();
    cards->TryShow();
    auto fresh = Card();
    // Card() daubs every other cell; here all must be open, so that each call changes a cell.
    for (auto& cell : *fresh.Cells) cell.Selected = CellSelectedState::None;
    std::vector<CardData> data;
    std::vector<std::shared_ptr<CardBehaviour>> shown;
    for (int i = 0; i < 4; ++i) {
        auto card = cards->CreateCard(UI::TemplateRegistry::Shared().Find("Game/Card/Card"), i, false);
        card->TryGetTemplateFunc = world.lookup;
        data.push_back(fresh);
        data.back().Id = i + 1;
        // Copying the card copied only the pointer to its cells. Without a vector of its own,
        // daubing one card would change the data of all four and of `fresh`.
        data.back().Cells = std::make_shared<std::vector<CellData>>(*fresh.Cells);
        card->Initialize(data.back());
        shown.push_back(card);
    }
    auto stripObject = UI::TemplateRegistry::Shared().Instantiate(world.engine, "Game/Balls", world.root.get());
    auto strip = stripObject->GetComponent<BallsBehaviour>();
    // One frame as it is timed: a step of the engine and then the drawing, whose result is not
    // needed.
    const auto frame = [&] {
        world.engine.Step(1.0 / 60);
        (void)renderer.Render();
    };
    for (int i = 0; i < 30; ++i) frame();
    std::vector<double> times;
    int cell = 0;
    for (auto _ : state) {
        double total = 0;
        for (int f = 0; f < kFramesPerCall; ++f) {
            // Taken before the call is made, so the first frame's time includes creating the ball
            // and updating the four cards.
            const auto start = Clock::now();
            if (f == 0) {
                // The number is read from the cell to be daubed, so ball and cell match: index 4
                // holds the value 5.
                const int number = (*fresh.Cells)[static_cast<std::size_t>(cell)].Value;
                auto ball = UI::TemplateRegistry::Shared()
                                .Instantiate(world.engine, "Game/Ball", stripObject.get())
                                ->GetComponent<BallBehaviour>();
                ball->InitBehaviour(number, BingoConfig::Get(number));
                strip->UpdateBehaviour({ball}, [&] { strip->UpdateBallBehaviours(); });
                for (std::size_t c = 0; c < shown.size(); ++c) {
                    (*data[c].Cells)[static_cast<std::size_t>(cell)].Selected = CellSelectedState::Right;
                    shown[c]->UpdateCard(data[c]);
                }
            }
            frame();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            times.push_back(seconds);
            total += seconds;
        }
        // The sum of the 90 frame times, in seconds as the library expects; the bookkeeping
        // between frames is left out.
        state.SetIterationTime(total);
        // The 24 iterations use the cells 0 to 23, so no cell is daubed twice. With more than 25
        // the index would wrap to cells that are daubed already.
        cell = (cell + 1) % 25;
    }
    // Both the percentile and the worst frame, read from the back, need the times in ascending
    // order.
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    const auto at = [&](double q) {
        // With 24 calls of 90 frames there are 2160 times, and 0.99 picks index 2138. The min
        // keeps a share of 1 inside the vector.
        return times.empty() ? 0.0 : times[std::min(times.size() - 1, static_cast<std::size_t>(q * static_cast<double>(times.size())))];
    };
    state.counters["frame_mean_ms"] = times.empty() ? 0.0 : sum / static_cast<double>(times.size()) * 1e3;
    state.counters["frame_p99_ms"] = at(0.99) * 1e3;
    state.counters["frame_max_ms"] = times.empty() ? 0.0 : times.back() * 1e3;
}
// The count is fixed, so the library does not choose one itself and the percentile rests on the
// same number of frames in every run. UseManualTime makes it report the times given to
// SetIterationTime.
BENCHMARK(BM_BallOntoFourCards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);

}  // namespace Bench

BENCHMARK_MAIN();

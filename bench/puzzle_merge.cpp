// A collection puzzle of 24 pieces of 360 x 240 shown with a new mask each time (half the pieces
// collected, alternating which half), as the profile's album redraws its puzzles: the merge of
// the collected shapes into the one mask texture, and the allocations it costs.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Template/Template.h"
#include "Project/UI/Impl/View/Common/PuzzleBehaviour.h"

#include <memory>
#include <vector>

namespace {

// Times ShowPuzzle on a view built from a JSON template, switching between two complementary masks
// so that no call repeats the previous one. The setup instantiates the view, hands 24 textured
// pieces to the holder and makes one untimed call; after that the loop counts the allocations
// around each call. BenchPuzzle adds nothing to its base and serves as the class the template
// names.
class BenchPuzzle : public Project::UI::PuzzleBehaviour {};

constexpr const char* kPuzzle = R"({ "name": "Puzzle", "rect": { "size": [360, 240] },
  "behaviours": [{ "class": "BenchPuzzle",
                   "parts": { "puzzleMask": "Container/Mask", "puzzleContainer": "Container", "puzzleComponents": "Pieces" } }],
  "children": [ { "name": "Container", "rect": { "size": [360, 240] },
                  "children": [ { "name": "Mask", "rect": { "size": [360, 240] }, "rawImage": {}, "mask": {} } ] },
                { "name": "Pieces", "active": false, "behaviours": [{ "class": "PuzzleComponentsBehaviour" }] } ] })";

void BM_PuzzleMerge(benchmark::State& state) {
    // Registered before Instantiate because the template's JSON refers to the behaviour by this
    // name; the string must match its "class" entry.
    Platform::UI::BehaviourRegistry::Shared().Register<BenchPuzzle>("BenchPuzzle");
    auto& templates = Platform::UI::TemplateRegistry::Shared();
    templates.RegisterJson("Bench/Puzzle", kPuzzle);
    Platform::GameEngine engine;
    auto view = templates.Instantiate(engine, "Bench/Puzzle", nullptr);
    auto puzzle = view->GetComponent<BenchPuzzle>();
    auto holder = view->Find("Pieces");
    std::vector<std::shared_ptr<Platform::SceneObject>> pieces;
    for (int i = 0; i < 24; ++i) {
        auto texture = std::make_shared<Platform::Scene::Texture2D>(360, 240);
        // Row-major, index y * 360 + x. Piece 1 fills columns 15 to 29 and piece 23 ends at column
        // 359, so the bands cover the width without overlap.
        std::vector<Platform::Scene::Color32> pixels(360 * 240);
        // Piece i owns a band of 15 columns.
        for (int y = 0; y < 240; ++y)
            for (int x = i * 15; x < i * 15 + 15; ++x)
                pixels[static_cast<std::size_t>(y * 360 + x)] = {255, 255, 255, 255};
        texture->SetPixels32(pixels);
        texture->Apply();
        auto piece = Platform::UI::CreateElement(*holder, "Piece");
        piece->AddComponent<Platform::UI::RawImage>()->SetTexture(texture);
        pieces.push_back(piece);
    }
    view->Find("Pieces")->GetComponent<Project::UI::PuzzleComponentsBehaviour>()->SetComponents(pieces);
    auto active = std::make_shared<Platform::Scene::Texture2D>(360, 240);
    auto inactive = std::make_shared<Platform::Scene::Texture2D>(360, 240);
    const std::int64_t masks[] = {0x555555, 0xAAAAAA};
    // 0xAAAAAA has the odd bits set and 0x555555 the even ones, 12 of 24 each. This call keeps
    // first-use costs out of the count, and as n starts at 0 the first timed call still changes
    // the mask.
    puzzle->ShowPuzzle(masks[1], active, inactive);
    long allocations = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        const long before = BenchSupport::allocations;
        puzzle->ShowPuzzle(masks[n++ % 2], active, inactive);
        allocations += BenchSupport::allocations - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PuzzleMerge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

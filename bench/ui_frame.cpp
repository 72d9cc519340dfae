// One frame step of a UI tree of 2,000 elements with 200 running tweens and 50 animators, and
// the instantiation of a 300-element template; the heap allocations of a steady frame are
// counted by the replaced operator new below (reported as the "allocs/frame" counter).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"

#include "AllocationCounter.h"

using BenchSupport::allocations;

namespace Bench {

using namespace Platform;
using namespace Platform::UI;

// 20 panels of 99 elements (an image and a text each) under one root: 2,000 elements.
void BuildTree(GameEngine& engine) {
    auto root = CreateElement(engine, nullptr, "Root");
    RectOf(*root)->SetSizeDelta({1280, 720});
    // Both counts run on across the panels and cap how many elements get one. Indices 0, 9 up to
    // 90 give 11 tweens a panel, so the 200th falls in panel 18; indices 1, 40 and 79 give 3
    // animators a panel, so the 50th falls in panel 16.
    int tweens = 0, animators = 0;
    for (int p = 0; p < 20; ++p) {
        auto panel = CreateElement(*root, "Panel" + std::to_string(p));
        RectOf(*panel)->SetSizeDelta({600, 400});
        for (int i = 0; i < 99; ++i) {
            auto element = CreateElement(*panel, "Item" + std::to_string(i));
            RectOf(*element)->SetSizeDelta({50, 20});
            element->AddComponent<Image>()->SetSprite("Icon");
            if (i % 2 == 0) element->AddComponent<Text>()->SetText("Item");
            if (tweens < 200 && i % 9 == 0) {
                // The last argument cycles through 1.0 to 7.0, so the tweens do not all turn round
                // on the same frame. They loop without end because a tween that finished would
                // lower the load between the first and the last measured frame.
                Tweens::AnchorMoveTo(*RectOf(*element), {100, 50}, 1.0 + tweens % 7)
                    ->SetLoops(-1, LoopType::Yoyo);
                ++tweens;
            }
            if (animators < 50 && i % 39 == 1) {
                auto animator = element->AddComponent<Animator>();
                animator->AddState({"Idle", 1, true});
                animator->AddState({"Open", 0.5f});
                // Nothing in this benchmark sets the Open trigger, so the animators are measured
                // while they wait on a transition that is not taken.
                animator->AddTransition(
                    {"Idle", "Open", {{"Open", AnimatorCondition::Mode::Trigger}}, std::nullopt});
                ++animators;
            }
        }
    }
    while (tweens < 200) {
        Tweens::ScaleTo(*RectOf(*root), {2, 2, 1}, 3)->SetLoops(-1, LoopType::Yoyo);
        ++tweens;
    }
}

void BM_UIFrameStep(benchmark::State& state) {
    // The library may call this function several times with different iteration counts. Each call
    // builds its own engine and tree, outside the timed loop.
    GameEngine engine;
    BuildTree(engine);
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);  // warm: every tween started, buffers grown
    long frames = 0;
    // Read after the warm-up, so that building the tree and the first growth of buffers stay out
    // of the per-frame figure.
    const long before = allocations;
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations - before) / static_cast<double>(frames);
    state.counters["tweens"] = static_cast<double>(TweenManager::Of(engine).ActiveCount());
}
BENCHMARK(BM_UIFrameStep)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate300(benchmark::State& state) {
    // A list of 60 rows of 5 elements: 300 with the root's row container.
    std::string rows;
    for (int i = 0; i < 60; ++i) {
        if (i) rows += ",";
        // Each raw literal ends inside the quoted name, so the number lands between the pieces:
        // row 7 becomes "Row7".
        rows += R"({"name": "Row)" + std::to_string(i) +
                R"(", "rect": {"size": [400, 40]}, "image": {"color": "#1F2A4D"}, "children": [
                 {"name": "Icon", "image": {"sprite": "coin"}},
                 {"name": "Label", "text": {"text": "Row", "fontSize": 18}},
                 {"name": "Button", "image": {}, "button": {}},
                 {"name": "Badge", "image": {"sprite": "new"}}]})";
    }
    const std::string json =
        R"({"name": "List", "rect": {"size": [400, 2400]}, "layout": {"kind": "Vertical"}, "children": [)" +
        rows + "]}";
    // Registered and looked up once before the loop, so the timing covers building elements from
    // the template and not reading the JSON.
    TemplateRegistry::Shared().RegisterJson("Bench/List", json);
    const auto tree = TemplateRegistry::Shared().Find("Bench/List");
    GameEngine engine;
    auto parent = CreateElement(engine, nullptr, "Parent");
    for (auto _ : state) {
        auto copy = Instantiate(engine, tree, parent.get());
        benchmark::DoNotOptimize(copy);
        // Destroying the copy is part of the timed work: each iteration measures one build
        // together with one teardown request.
        copy->Destroy();
    }
    state.counters["elements"] = static_cast<double>(tree->Count());
}
BENCHMARK(BM_InstantiateTemplate300)->Unit(benchmark::kMicrosecond);

}  // namespace Bench

BENCHMARK_MAIN();

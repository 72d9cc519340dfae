// The recycling list at scale: a 500-unit viewport over 10 000 rows of 100, scrolled through
// its content in 250-unit moves. Counts the heap allocations and the element views created per
// pass (both should stay at zero once the list is filled).
#include "AllocationCounter.h"
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Kit/AnimationKit.h"

#include <benchmark/benchmark.h>

namespace {

// Scrolls a virtual list from top to bottom and back while counting what it allocates. The two
// callbacks do the list's work: one builds and counts a row view, the other writes an index into a
// row, which may have shown another index before. The viewport, content root and callbacks are set
// before InitializeList, and rows are added before the counts begin.
class Row : public Platform::Component {
public:
    // -1 until the list first assigns a row index.
    int index = -1;
};
using List = Engine::UI::ScrollListBehaviour<Row>;

void ScrollThroughTenThousandRows(benchmark::State& state) {
    Platform::GameEngine engine;
    auto object = Platform::UI::CreateElement(engine, nullptr, "List");
    object->AddComponent<Platform::UI::AnimatedElement>();
    auto viewport = Platform::UI::CreateElement(*object, "Viewport");
    Platform::UI::RectOf(*viewport)->SetSizeDelta({400, 500});
    auto content = Platform::UI::CreateElement(*viewport, "Content");
    auto list = object->AddComponent<List>();
    list->TransformViewport = Platform::UI::RectOf(*viewport);
    list->TransformElementRoot = Platform::UI::RectOf(*content);
    long created = 0;
    list->CreateElementAction = [&](int, Platform::SceneObject& parent) {
        ++created;
        auto row = Platform::UI::CreateElement(parent, "Row");
        Platform::UI::RectOf(*row)->SetSizeDelta({400, 100});
        return row->AddComponent<Row>();
    };
    list->SetElementAction = [](int index, const std::shared_ptr<Row>& row) {
        row->index = index;
        return true;
    };
    list->InitializeList({400, 100});
    for (int i = 0; i < 10000; ++i) list->AddElement();
    list->ResetScroll();
    // Views made while filling the list are left out of the reported figure.
    const long createdBefore = created;
    long allocations = 0, passes = 0;
    for (auto _ : state) {
        const long before = BenchSupport::allocations;
        // The last offset is 10000 * 100 - 500 = 999500. A 250 step is two and a half rows, so
        // stops alternate between a row's edge and its middle: 500 shows rows 5 to 9, 250 shows
        // parts of rows 2 and 7. These floats are exact, so the end is reached.
        for (float y = 0; y <= 999500; y += 250) {
            list->SetRootPosition(y);
            list->UpdateScroll();
        }
        list->ScrollToStart();
        allocations += BenchSupport::allocations - before;
        ++passes;
    }
    state.counters["allocs_per_pass"] = static_cast<double>(allocations) / static_cast<double>(passes);
    // A total over all passes, unlike the allocation figure.
    state.counters["views_created"] = static_cast<double>(created - createdBefore);
    state.counters["updates_per_pass"] = 4000;
}
BENCHMARK(ScrollThroughTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

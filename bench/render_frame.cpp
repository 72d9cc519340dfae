// Drawing the screen: a full redraw of a lobby-sized tree (a header, a grid of 24 hall cards, each
// a panel with an icon, a title and a caption, and a bar of 5 buttons, about 130 graphics with 60
// texts) laid out at 1280x720 under the kit root, at 1280x720 and scaled to 1920x1080 and 390x844,
// reported as a fraction of the 16.7 ms frame budget ("budget" counter) and as the time per
// million pixels ("time_per_mpx", which should stay close across the sizes),
// the same lobby with its pictures (each card a rounded panel with a reward's picture, the tabs
// the tab buttons' pictures, all from the packaged sprite sheet) against its flat rects,
// a full redraw of the start scene, and an idle frame (engine step plus the redraw check, with no
// change: no drawing at all), and a frame of the lobby with idle animators, which draws only their
// elements.
#include <benchmark/benchmark.h>

#include "Platform/Engine/GameEngine.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Kit/AnimationKit.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"

#include "LobbyTree.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <string>

namespace {

namespace UI = Platform::UI;
using BenchSupport::BuildLobby;
using BenchSupport::kFrameBudget;

void BM_FullRedrawLobby(benchmark::State& state) {
    Platform::GameEngine engine;
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    BuildLobby(engine, width, height);
    auto& renderer = Platform::Screen::Renderer::Of(engine);
    (void)renderer.Render();  // the first picture loads the font and shapes the texts: not a frame's cost
    for (auto _ : state) renderer.Redraw();
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudget,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const double megapixels = static_cast<double>(width) * height / 1e6;
    state.counters["time_per_mpx"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * megapixels,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullRedrawLobby)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({390, 844})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond);

// The lobby above with its pictures, against BM_FullRedrawLobby/w:1280/h:720 (flat rects); "share"
// is this redraw's time over the flat one's, measured in the same run.
void BM_FullRedrawLobbyPictures(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFlatRedraws = 50;
    double flat = 0;
    {
        Platform::GameEngine engine;
        BuildLobby(engine);
        auto& renderer = Platform::Screen::Renderer::Of(engine);
        (void)renderer.Render();
        const auto began = Clock::now();
        for (int i = 0; i < kFlatRedraws; ++i) renderer.Redraw();
        flat = std::chrono::duration<double>(Clock::now() - began).count() / kFlatRedraws;
    }
    Platform::GameEngine engine;
    BuildLobby(engine, 1280, 720, true);
    auto& renderer = Platform::Screen::Renderer::Of(engine);
    (void)renderer.Render();  // the first picture also reads the sheet, tints and scales its sprites
    const auto began = Clock::now();
    for (auto _ : state) renderer.Redraw();
    const double each = std::chrono::duration<double>(Clock::now() - began).count() /
                        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudget,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["share"] = each / flat;
}
BENCHMARK(BM_FullRedrawLobbyPictures)->Unit(benchmark::kMillisecond);

void BM_FullRedrawStartScene(benchmark::State& state) {
    Platform::GameEngine engine;
    UI::Screen::Of(engine).SetSize(1280, 720);
    UI::TemplateRegistry::Shared().InstantiateScene(engine, "UI/StartScene");
    engine.Step(kFrameBudget);
    auto& renderer = Platform::Screen::Renderer::Of(engine);
    for (auto _ : state) renderer.Redraw();
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudget,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullRedrawStartScene)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
    Platform::GameEngine engine;
    BuildLobby(engine);
    auto& renderer = Platform::Screen::Renderer::Of(engine);
    (void)renderer.Render();
    const auto draws = renderer.DrawCount();
    for (auto _ : state) {
        engine.Step(kFrameBudget);
        benchmark::DoNotOptimize(renderer.Render());
    }
    state.counters["draws"] = static_cast<double>(renderer.DrawCount() - draws);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// Scales its element from its animator's time in the state, as the game's pulsing pictures do:
// the animator's time draws nothing by itself, the scale it drives does.
class Pulse : public Platform::Component {
protected:
    void Update() override {
        const auto animator = Object()->GetComponent<UI::Animator>();
        if (!animator) return;
        const float scale = 1.0f + 0.05f * std::sin(2.0f * 3.14159265f * animator->StateTime() / 1.5f);
        UI::RectOf(*Object())->SetLocalScale({scale, scale, 1});
    }
};

// The lobby with idle animators running, each pulsing a hall card's icon (a glow on a picture):
// every frame redraws where the pulsing icons were and are, and only that. (A text whose scale
// changes every frame costs far more: its font is looked up again for each new scale.)
// "share" is one frame's time (engine step and drawing) over a full redraw's, measured in the same
// run; "bytes" the picture bytes drawn per frame, which the window uploads.
void BM_IdleAnimatorsFrame(benchmark::State& state) {
    Platform::GameEngine engine;
    const auto root = BuildLobby(engine);
    auto& renderer = Platform::Screen::Renderer::Of(engine);
    for (std::size_t child : {4u, 9u, 17u}) {  // three hall cards' icons
        const auto icon = root->GetChild(child)->GetChild(0);
        icon->AddComponent<UI::Animator>()->AddState({"Attention", 1.5f, true});
        icon->AddComponent<Pulse>();
    }
    engine.Step(kFrameBudget);
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    constexpr int kFullRedraws = 20;
    for (int i = 0; i < kFullRedraws; ++i) renderer.Redraw();
    const double full = std::chrono::duration<double>(Clock::now() - began).count() / kFullRedraws;
    (void)renderer.Render();
    double frames = 0, bytes = 0;
    for (auto _ : state) {
        engine.Step(kFrameBudget);
        if (renderer.Render())
            for (const auto& r : renderer.LastDamage()) bytes += 4.0 * r.width * r.height;
        frames += 1;
    }
    state.counters["share"] = benchmark::Counter(frames * full, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = bytes / std::max(frames, 1.0);
    state.counters["fullBytes"] = 4.0 * renderer.Width() * renderer.Height();
}
BENCHMARK(BM_IdleAnimatorsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

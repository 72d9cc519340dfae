// A popup opening and closing over the lobby, as the shop's does: a shade over the whole screen
// fades to 0.7 while the popup (a panel of twelve product cards, each with an outline, a picture
// and two texts) scales from 0.7 to 1 in 40 frames, and back in 30 frames before both hide.
// Every frame is an engine step and the drawing; one iteration is one opening and closing. With
// the kept picture of the layers under the popup ("kept:1") a frame copies the lobby from it and
// paints only the shade and the popup; without ("kept:0") it paints the lobby again under them.
// The counters give the frame's mean and worst time in milliseconds; the iteration time is the
// whole opening and closing. At 1280x720 and at the phone's 390x844.
#include <benchmark/benchmark.h>

#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Widgets/Widgets.h"

#include "LobbyTree.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace {

namespace UI = Platform::UI;
using BenchSupport::Box;
using BenchSupport::Label;

struct Overlay {
    std::shared_ptr<Platform::SceneObject> shade, popup;
};

Overlay BuildShopPopup(Platform::GameEngine& engine, Platform::SceneObject& canvas) {
    Overlay overlay;
    overlay.shade = UI::CreateElement(engine, &canvas, "Shade");
    overlay.shade->AddComponent<UI::Canvas>()->SetSortingOrder(10);
    overlay.shade->AddComponent<UI::CanvasGroup>()->SetAlpha(0);
    UI::RectOf(*overlay.shade)->SetAnchors({0, 0}, {1, 1});
    overlay.shade->AddComponent<UI::Image>()->SetColor({0, 0, 0, 1});
    overlay.popup = UI::CreateElement(engine, &canvas, "Shop");
    overlay.popup->AddComponent<UI::Canvas>()->SetSortingOrder(11);
    UI::RectOf(*overlay.popup)->SetSizeDelta({760, 480});
    overlay.popup->AddComponent<UI::Image>()->SetColor({0.95f, 0.85f, 0.55f, 1});
    Label(*overlay.popup, engine, "Shop", {380, 450}, {300, 40}, 28);
    for (int i = 0; i < 12; ++i) {
        const float x = 70 + static_cast<float>(i % 6) * 124, y = 330 - static_cast<float>(i / 6) * 190;
        auto card = Box(overlay.popup.get(), engine, "Product", {x, y}, {112, 170}, {0.3f, 0.5f, 0.9f, 1});
        card->AddComponent<UI::Outline>();
        Box(card.get(), engine, "Picture", {56, 110}, {80, 80}, {1, 1, 1, 1});
        Label(*card, engine, std::to_string((i + 1) * 500) + " coins", {56, 50}, {104, 24}, 16);
        Label(*card, engine, "$" + std::to_string(i + 1) + ".99", {56, 20}, {104, 24}, 16);
    }
    auto close = Box(overlay.popup.get(), engine, "Close", {730, 450}, {40, 40}, {0.8f, 0.2f, 0.2f, 1});
    close->AddComponent<UI::Button>();
    overlay.shade->SetActive(false);
    overlay.popup->SetActive(false);
    return overlay;
}

void BM_ShopOpenAndClose(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Platform::GameEngine engine;
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto lobby = BenchSupport::BuildLobby(engine, width, height);
    auto& renderer = Platform::Screen::Renderer::Of(engine);
    renderer.KeepLayers = state.range(2) != 0;
    const auto overlay = BuildShopPopup(engine, *lobby->Parent());
    auto shade = overlay.shade->GetComponent<UI::CanvasGroup>();
    auto popup = UI::RectOf(*overlay.popup);
    constexpr int kOpening = 40, kClosing = 30;
    double frames = 0, sum = 0, worst = 0;
    const auto frame = [&](float t) {  // t: 0 closed, 1 open
        const auto start = Clock::now();
        shade->SetAlpha(0.7f * t);
        const float scale = 0.7f + 0.3f * t;
        popup->SetLocalScale({scale, scale, 1});
        engine.Step(BenchSupport::kFrameBudget);
        (void)renderer.Render();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        sum += seconds, worst = std::max(worst, seconds), frames += 1;
        return seconds;
    };
    (void)renderer.Render();  // the first picture loads the font and shapes the texts: not a frame's cost
    for (auto _ : state) {
        double cycle = 0;
        overlay.shade->SetActive(true);
        overlay.popup->SetActive(true);
        for (int i = 1; i <= kOpening; ++i) {
            const float t = static_cast<float>(i) / kOpening;
            cycle += frame(1 - (1 - t) * (1 - t));  // easing out
        }
        for (int i = kClosing - 1; i >= 0; --i) cycle += frame(static_cast<float>(i) / kClosing);
        const auto start = Clock::now();
        overlay.shade->SetActive(false);
        overlay.popup->SetActive(false);
        engine.Step(BenchSupport::kFrameBudget);
        (void)renderer.Render();
        cycle += std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(cycle);
    }
    state.counters["frame_mean_ms"] = frames > 0 ? sum / frames * 1e3 : 0;
    state.counters["frame_max_ms"] = worst * 1e3;
    state.counters["kept_draws"] = static_cast<double>(renderer.KeptLayerDraws());
}
BENCHMARK(BM_ShopOpenAndClose)
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({390, 844, 0})
    ->Args({390, 844, 1})
    ->ArgNames({"w", "h", "kept"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

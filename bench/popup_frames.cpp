// A popup opening and closing over the lobby, as the shop's does: a shade over the whole screen
// fades to 0.7 while the popup (a panel of twelve product cards, each with an outline, a picture
// and two texts) scales from 0.7 to 1 in 40 frames, and back in 30 frames before both hide.
// Every frame is an engine step and the drawing; one iteration is one opening and closing. With
// the kept picture of the layers under the popup ("kept:1") a frame copies the lobby from it and
// paints only the shade and the popup; without ("kept:0") it paints the lobby again under them.
// The counters give the frame's mean and worst time in milliseconds; the iteration time is the
// whole opening and closing. At 1280x720 and at the phone's 390x844.
//
// And 15 s of a rewards-like popup at rest over the lobby (behind its shade at 0.7) whose tab
// animates at 60 frames a second: three counters count up, four progress bars fill, and a list of
// sixteen rows (each a panel, an icon, two texts and a bar) scrolls under its mask. One iteration
// is the 15 s; the counters give the frame's mean, p99 and worst time and the median share of the
// screen a drawn frame redraws. The drawn frame's instructions (of either case): this machine has
// no hardware counter, so run it under callgrind, counting only the frames,
//     valgrind --tool=callgrind --toggle-collect='*DrawFrame*' build/bench_popup_frames
//         --benchmark_filter='Rewards.*w:1280.*kept:1' 
// and divide the collected instructions by the "drawn" counter.
#include <benchmark/benchmark.h>

#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Widgets/Widgets.h"

#include "LobbyTree.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace UI = Platform::UI;
using BenchSupport::Box;
using BenchSupport::Label;

struct Overlay {
    std::shared_ptr<Platform::SceneObject> shade, popup;
};

// One frame: the engine's step and the drawing. Kept out of line so that callgrind can count the
// frames alone.
[[gnu::noinline]] bool DrawFrame(Platform::GameEngine& engine, Platform::Screen::Renderer& renderer) {
    engine.Step(BenchSupport::kFrameBudget);
    return renderer.Render();
}

// A shade over the whole screen at `shadeAlpha` and, in the layer above it, a popup panel of `size`
// in `color`, centred.
Overlay ShadeAndPanel(Platform::GameEngine& engine, Platform::SceneObject& canvas, const std::string& name,
                      float shadeAlpha, UI::Vector2 size, Platform::Color color) {
    Overlay overlay;
    overlay.shade = UI::CreateElement(engine, &canvas, "Shade");
    overlay.shade->AddComponent<UI::Canvas>()->SetSortingOrder(10);
    overlay.shade->AddComponent<UI::CanvasGroup>()->SetAlpha(shadeAlpha);
    UI::RectOf(*overlay.shade)->SetAnchors({0, 0}, {1, 1});
    overlay.shade->AddComponent<UI::Image>()->SetColor({0, 0, 0, 1});
    overlay.popup = UI::CreateElement(engine, &canvas, name);
    overlay.popup->AddComponent<UI::Canvas>()->SetSortingOrder(11);
    UI::RectOf(*overlay.popup)->SetSizeDelta(size);
    overlay.popup->AddComponent<UI::Image>()->SetColor(color);
    return overlay;
}

Overlay BuildShopPopup(Platform::GameEngine& engine, Platform::SceneObject& canvas) {
    Overlay overlay = ShadeAndPanel(engine, canvas, "Shop", 0, {760, 480}, {0.95f, 0.85f, 0.55f, 1});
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
        (void)DrawFrame(engine, renderer);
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

struct RewardsTab {
    std::shared_ptr<Platform::SceneObject> shade, popup;
    std::vector<std::shared_ptr<UI::Text>> counters;
    std::vector<std::shared_ptr<UI::Image>> bars;
    std::shared_ptr<UI::RectTransform> list;
};

// A progress bar: its frame and the fill drawn to `amount`; returns the fill.
std::shared_ptr<UI::Image> Bar(Platform::SceneObject& parent, Platform::GameEngine& engine, UI::Vector2 at,
                               UI::Vector2 size, float amount) {
    auto frame = Box(&parent, engine, "Bar", at, size, {0.15f, 0.15f, 0.2f, 1});
    auto fill = Box(frame.get(), engine, "Fill", {size.x / 2, size.y / 2}, {size.x - 4, size.y - 4},
                    {0.3f, 0.85f, 0.35f, 1});
    auto image = fill->GetComponent<UI::Image>();
    image->SetFillAmount(amount);
    return image;
}

RewardsTab BuildRewardsPopup(Platform::GameEngine& engine, Platform::SceneObject& canvas) {
    RewardsTab tab;
    auto overlay = ShadeAndPanel(engine, canvas, "Rewards", 0.7f, {900, 560}, {0.25f, 0.2f, 0.45f, 1});
    tab.shade = overlay.shade;
    tab.popup = overlay.popup;
    Label(*tab.popup, engine, "Rewards", {450, 530}, {300, 40}, 28);
    for (int i = 0; i < 4; ++i) {
        auto button = Box(tab.popup.get(), engine, "Tab", {120 + static_cast<float>(i) * 200, 480}, {180, 44},
                          {0.4f, 0.35f, 0.7f, 1});
        button->AddComponent<UI::Button>();
        Label(*button, engine, "Tab " + std::to_string(i + 1), {90, 22}, {160, 36}, 20);
    }
    // The list: a masked viewport over content taller than it.
    auto viewport = Box(tab.popup.get(), engine, "Viewport", {250, 230}, {440, 400}, {0.2f, 0.16f, 0.35f, 1});
    viewport->AddComponent<UI::Mask>();
    auto content = UI::CreateElement(engine, viewport.get(), "Content");
    tab.list = UI::RectOf(*content);
    tab.list->SetAnchors({0, 1}, {0, 1});
    tab.list->SetPivot({0, 1});
    tab.list->SetSizeDelta({440, 16 * 76});
    auto scroll = viewport->AddComponent<UI::ScrollRect>();
    scroll->Content = tab.list;
    scroll->Horizontal = false;
    for (int i = 0; i < 16; ++i) {
        const float y = 16 * 76 - 38 - static_cast<float>(i) * 76;
        auto row = Box(content.get(), engine, "Row", {220, y}, {420, 70}, {0.35f, 0.3f, 0.6f, 1});
        row->AddComponent<UI::Outline>();
        Box(row.get(), engine, "Icon", {35, 35}, {56, 56}, {1, 0.8f, 0.3f, 1});
        Label(*row, engine, "Mission " + std::to_string(i + 1), {180, 50}, {220, 24}, 18);
        Label(*row, engine, "Daub " + std::to_string(10 + i) + " numbers", {180, 22}, {220, 20}, 14);
        (void)Bar(*row, engine, {350, 35}, {110, 16}, static_cast<float>(i % 5) / 5);
    }
    // The tab's counters and bars.
    for (int i = 0; i < 3; ++i) {
        const float y = 380 - static_cast<float>(i) * 110;
        Label(*tab.popup, engine, "Points", {620, y + 20}, {120, 30}, 18);
        auto counter = UI::CreateElement(engine, tab.popup.get(), "Counter");
        auto rect = UI::RectOf(*counter);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition({770, y + 20});
        rect->SetSizeDelta({160, 36});
        auto text = counter->AddComponent<UI::Text>();
        text->SetFontSize(26);
        text->SetAlignment(UI::TextAlignment::MiddleCenter);
        tab.counters.push_back(text);
        tab.bars.push_back(Bar(*tab.popup, engine, {700, y - 20}, {300, 22}, 0));
    }
    tab.bars.push_back(Bar(*tab.popup, engine, {700, 50}, {300, 22}, 0));
    return tab;
}

void BM_RewardsTabs(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Platform::GameEngine engine;
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto lobby = BenchSupport::BuildLobby(engine, width, height);
    auto& renderer = Platform::Screen::Renderer::Of(engine);
    renderer.KeepLayers = state.range(2) != 0;
    const auto tab = BuildRewardsPopup(engine, *lobby->Parent());
    engine.Step(BenchSupport::kFrameBudget);
    (void)renderer.Render();  // the first picture loads the font and shapes the texts: not a frame's cost
    constexpr int kFrames = 15 * 60;
    std::vector<double> times, shares;
    times.reserve(static_cast<std::size_t>(kFrames) * 4);
    double drawn = 0;
    const double screen = static_cast<double>(width) * height;
    for (auto _ : state) {
        double all = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = Clock::now();
            const float t = static_cast<float>(frame) / 60;
            for (std::size_t i = 0; i < tab.counters.size(); ++i)
                tab.counters[i]->SetText(std::to_string(frame * static_cast<int>(7 + 5 * i)));
            for (std::size_t i = 0; i < tab.bars.size(); ++i)
                tab.bars[i]->SetFillAmount(std::fmod(t / static_cast<float>(3 + i), 1.0f));
            // Scrolls down and back, 2 units a frame.
            const float travel = 16 * 76 - 400;
            const float offset = std::fmod(static_cast<float>(frame) * 2, 2 * travel);
            tab.list->SetAnchoredPosition({0, offset < travel ? offset : 2 * travel - offset});
            const bool draws = DrawFrame(engine, renderer);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            all += seconds;
            times.push_back(seconds);
            if (draws) {
                drawn += 1;
                double area = 0;
                for (const auto& r : renderer.LastDamage()) area += static_cast<double>(r.width) * r.height;
                shares.push_back(area / screen);
            }
        }
        state.SetIterationTime(all);
    }
    std::sort(times.begin(), times.end());
    std::sort(shares.begin(), shares.end());
    double sum = 0;
    for (double t : times) sum += t;
    const auto at = [](const std::vector<double>& sorted, double q) {
        return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
    };
    state.counters["frame_mean_ms"] = times.empty() ? 0.0 : sum / static_cast<double>(times.size()) * 1e3;
    state.counters["frame_p99_ms"] = at(times, 0.99) * 1e3;
    state.counters["frame_max_ms"] = times.empty() ? 0.0 : times.back() * 1e3;
    state.counters["screen_share"] = at(shares, 0.5);
    state.counters["drawn"] = drawn;
}
BENCHMARK(BM_RewardsTabs)
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({390, 844, 0})
    ->Args({390, 844, 1})
    ->ArgNames({"w", "h", "kept"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

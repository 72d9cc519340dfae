#pragma once
// A lobby-sized tree for the drawing benchmarks: a header, a grid of 24 hall cards (each a panel
// with an outline, an icon, a title and a caption) and a bar of 5 buttons, about 130 graphics with
// 60 texts, laid out at 1280x720 under the kit root.
//
//     Platform::GameEngine engine;
//     auto lobby = BenchSupport::BuildLobby(engine, 390, 844);   // the lobby element, laid out
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Kit/AnimationKit.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <iterator>
#include <memory>
#include <string>

namespace BenchSupport {

namespace UI = Platform::UI;
inline constexpr double kFrameBudget = 1.0 / 60;

inline std::shared_ptr<Platform::SceneObject> Box(Platform::SceneObject* parent, Platform::GameEngine& engine,
                                           const std::string& name, UI::Vector2 at, UI::Vector2 size,
                                           Platform::Color c) {
    auto o = UI::CreateElement(engine, parent, name);
    auto rect = UI::RectOf(*o);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    o->AddComponent<UI::Image>()->SetColor(c);
    return o;
}

inline void Label(Platform::SceneObject& parent, Platform::GameEngine& engine, const std::string& text,
           UI::Vector2 at, UI::Vector2 size, float fontSize) {
    auto o = UI::CreateElement(engine, &parent, "Label");
    auto rect = UI::RectOf(*o);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    auto t = o->AddComponent<UI::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(UI::TextAlignment::MiddleCenter);
}

inline void Picture(const std::shared_ptr<Platform::SceneObject>& object, const std::string& sprite) {
    object->GetComponent<UI::Image>()->SetSprite(sprite);
}

// Returns the lobby element (under the canvas that carries the kit root). With `pictures`, the
// panels, icons and tabs draw sprites of the packaged sheet instead of flat rects.
inline std::shared_ptr<Platform::SceneObject> BuildLobby(Platform::GameEngine& engine, int width = 1280, int height = 720,
                                                         bool pictures = false) {
    static const char* const kIcons[] = {"Reward_tickets",   "Reward_single_daub",   "Reward_double_daub",
                                         "Reward_double_xp", "Reward_double_payout", "Reward_gift_box",
                                         "Reward_instant_win", "League_gold",        "Chest_place1"};
    UI::Screen::Of(engine).SetSize(width, height);
    // The kit root scales the layout units (1280x720 here) to the screen's pixels.
    auto canvas = UI::CreateElement(engine, nullptr, "Canvas");
    canvas->AddComponent<UI::KitRoot>();
    auto root = UI::CreateElement(engine, canvas.get(), "Lobby");
    UI::RectOf(*root)->SetSizeDelta({1280, 720});
    root->AddComponent<UI::Image>()->SetColor({0.12f, 0.16f, 0.3f, 1});
    auto header = Box(root.get(), engine, "Header", {640, 680}, {1280, 80}, {0.2f, 0.1f, 0.4f, 1});
    Label(*header, engine, "Heathmoor <b>Bingo</b> - Level 12 - 1,250 coins", {640, 40}, {900, 40}, 28);
    for (int i = 0; i < 24; ++i) {
        const float x = 120 + static_cast<float>(i % 6) * 208, y = 520 - static_cast<float>(i / 6) * 130;
        auto card = Box(root.get(), engine, "Hall", {x, y}, {190, 120}, {0.9f, 0.5f, 0.2f, 1});
        card->AddComponent<UI::Outline>();
        auto icon = Box(card.get(), engine, "Icon", {40, 70}, {56, 56}, {1, 1, 1, 1});
        if (pictures) {
            Picture(card, "Round");
            Picture(icon, kIcons[i % std::size(kIcons)]);
        }
        Label(*card, engine, "Hall " + std::to_string(i + 1), {120, 80}, {120, 30}, 20);
        Label(*card, engine, "Next round in 0:4" + std::to_string(i % 10), {95, 25}, {180, 24}, 14);
    }
    for (int i = 0; i < 5; ++i) {
        auto button = Box(root.get(), engine, "Tab", {128 + static_cast<float>(i) * 256, 30}, {240, 50},
                          {0.3f, 0.6f, 0.3f, 1});
        button->AddComponent<UI::Button>();
        if (pictures) Picture(button, i == 0 ? "ShopTabActive" : "ShopTabInactive");
        Label(*button, engine, "Tab " + std::to_string(i + 1), {120, 25}, {200, 40}, 22);
    }
    engine.Step(kFrameBudget);
    return root;
}

}  // namespace BenchSupport

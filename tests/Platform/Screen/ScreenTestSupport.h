/*
 * Builds a small UI scene on a virtual clock and lets a test read back single pixels of what was
 * drawn. A test derives from the fixture class, whose constructor sets the screen size, then calls
 * BuildFixture, which registers the JSON template, instantiates it and steps one frame. After that
 * the pixel macro reads through the fixture's renderer and compares with a tolerance. Each test
 * object has its own engine, while the template registry is shared by them.
 */
#pragma once
// The screen tests' fixture: an engine on the virtual clock with a 400x200 screen and a fixture
// template of plain shapes at known places (UI coordinates from the bottom-left), plus pixel
// comparison helpers.
#include "Platform/Engine/GameEngine.h"
#include "Platform/Scene/Texture.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ScreenTestSupport {

// A power of two, so adding frames in a double gives no rounding error: 64 steps are exactly 1.0.
inline constexpr double kFrame = 1.0 / 64;
inline const std::string kFolder = std::string(HEATHMOOR_SOURCE_DIR) + "/tests/Platform/Screen/";

// Every element is anchored at the parent's bottom-left, so "position" is its centre on screen.
inline constexpr const char* kFixture =
    R"({ "name": "Fixture", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
  "children": [
    { "name": "Background", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] }, "image": { "color": "#102030" } },
    { "name": "Ok", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [50, 150], "size": [60, 30] },
      "image": { "color": "#FF0000" }, "button": {} },
    { "name": "Top", "canvas": { "order": 5 },
      "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [150, 150], "size": [40, 40] },
      "image": { "color": "#FFFF00" } },
    { "name": "Bottom", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [150, 150], "size": [40, 40] },
      "image": { "color": "#00FFFF" } },
    { "name": "SiblingA", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [230, 150], "size": [40, 40] },
      "image": { "color": "#FF00FF" } },
    { "name": "SiblingB", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [240, 150], "size": [40, 40] },
      "image": { "color": "#00FF00" },
      "children": [ { "name": "Dot", "rect": { "size": [6, 6] }, "image": { "color": "#000000" } } ] },
    { "name": "Group", "canvasGroup": { "alpha": 0.5 },
      "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [310, 150], "size": [30, 30] },
      "children": [ { "name": "Half", "rect": { "size": [30, 30] }, "image": { "color": "#FFFFFF" } } ] },
    { "name": "Hidden", "active": false,
      "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [370, 150], "size": [20, 20] },
      "image": { "color": "#00FF00" } },
    { "name": "Window", "mask": { "showGraphic": false },
      "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [50, 50], "size": [20, 20] },
      "image": { "color": "#FFFFFF" },
      "children": [ { "name": "Big", "rect": { "size": [60, 60] }, "image": { "color": "#0000FF" } } ] },
    { "name": "Label", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [150, 50], "size": [100, 30] },
      "text": { "text": "Hello <b>world</b>", "fontSize": 20, "align": "MiddleCenter", "color": "#FFFFFF" } },
    { "name": "Overflow", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [240, 50], "size": [40, 20] },
      "text": { "text": "WWWWWWWWWWWWWWWW WWWW", "fontSize": 20, "color": "#FFFFFF" } },
    { "name": "Turned", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [310, 50], "size": [40, 8],
      "rotation": 90 }, "image": { "color": "#FFFFFF" } },
    { "name": "Framed", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [370, 50], "size": [16, 16] },
      "image": { "color": "#FF0000" }, "outline": { "color": "#00FF00", "distance": [3, -3] } }
  ] })";

class ScreenTest : public ::testing::Test {
protected:
    // Must stay declared before renderer, because members are initialised in declaration order and
    // the reference below is obtained from this engine.
    Platform::GameEngine engine;
    Platform::Screen::Renderer& renderer = Platform::Screen::Renderer::Of(engine);

    ScreenTest() { Platform::UI::Screen::Of(engine).SetSize(400, 200); }

    // The fixture under a top-level element the size of the screen.
    std::shared_ptr<Platform::SceneObject> BuildFixture() {
        auto& registry = Platform::UI::TemplateRegistry::Shared();
        // Runs again for each test that builds the fixture, so registering the same name
        // repeatedly has to succeed. EXPECT is used because ASSERT cannot return from a function
        // with a result.
        EXPECT_TRUE(registry.RegisterJson("Test/ScreenFixture", kFixture));
        auto root = Platform::UI::CreateElement(engine, nullptr, "Root");
        auto rect = Platform::UI::RectOf(*root);
        rect->SetPivot({0, 0});
        // Has to match the size set in the constructor, or the template's coordinates and its
        // stretched background no longer fit the screen.
        rect->SetSizeDelta({400, 200});
        // Some children overlap on purpose. Top and Bottom fill the same square, and only Top has
        // a canvas order; SiblingA spans x 210 to 250 and SiblingB 220 to 260, so they share 220
        // to 250. Turned is 40x8 rotated by 90 degrees, so it covers x 306 to 314 and y 30 to 70.
        auto fixture = registry.Instantiate(engine, "Test/ScreenFixture", root.get());
        engine.Step(kFrame);
        return fixture;
    }
    Platform::Scene::Color32 Pixel(int x, int y) const { return renderer.PixelAt(x, y); }
};

// Compares channel by channel, alpha included, with the limit itself still passing: 127 and 133
// match, 127 and 134 do not. Blended colours need the slack: white at alpha 0.5 over the
// background's red of 16 gives 135.5, which no whole channel value can hold.
inline bool Near(Platform::Scene::Color32 a, Platform::Scene::Color32 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string Describe(Platform::Scene::Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A macro, so a failure is reported at the test's own line. It calls Pixel unqualified and
// therefore works only inside a ScreenTest. The pixel is read once, so the message shows the value
// that was compared. A braced colour passed as expected needs parentheses around it, since the
// preprocessor splits arguments at its commas.
#define EXPECT_PIXEL(x, y, expected)                                                             \
    do {                                                                                         \
        const auto _seen = Pixel(x, y);                                                          \
        EXPECT_TRUE(::ScreenTestSupport::Near(_seen, expected))                                  \
            << "pixel (" << (x) << "," << (y) << ") is " << ::ScreenTestSupport::Describe(_seen) \
            << ", expected " << ::ScreenTestSupport::Describe(expected);                         \
    } while (false)

}  // namespace ScreenTestSupport

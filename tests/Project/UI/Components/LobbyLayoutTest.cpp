// The lobby's and the standings' templates on a landscape desktop screen and a portrait phone:
// every button lies inside the screen and no two of them overlap.
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanel.h"
#include "Project/UI/Impl/View/Components/LobbyPanels.h"
#include "Project/UI/Impl/View/Components/TournamentPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The path serves in failure messages and in the search for "BtnEvent". Both members are copies,
// so they outlive the scene they were measured in.
struct Placed {
    std::string path;
    Platform::Scene::Rect rect;
};

// The buttons of the screens' templates laid out on a `width` x `height` screen.
std::vector<Placed> Buttons(const std::vector<std::string>& templates, float width, float height) {
    Platform::GameEngine engine;
    Platform::UI::Screen::Of(engine).SetSize(static_cast<int>(width), static_cast<int>(height));
    auto root = Platform::UI::CreateElement(engine, nullptr, "Screen");
    auto rect = Platform::UI::RectOf(*root);
    // With pivot and position at zero the root starts at the world's origin, so the world
    // rectangles can be compared directly with 0 and with the screen's width and height.
    rect->SetPivot({0, 0});
    rect->SetSize({width, height});
    rect->SetAnchoredPosition({0, 0});
    std::vector<Placed> placed;
    for (const auto& name : templates) {
        auto view = Platform::UI::TemplateRegistry::Shared().Instantiate(engine, name, root.get());
        EXPECT_NE(view, nullptr) << name;
        // A template that cannot be built has already failed the expectation above; skipping it
        // lets the remaining ones still be measured.
        if (!view) continue;
        for (const auto& button : view->GetComponentsInChildren<Platform::UI::Button>(true))
            placed.push_back(
                {button->Object()->Path(), Platform::UI::RectOf(*button->Object())->WorldRect()});
    }
    // The tree goes before the engine that made it leaves scope. The paths and rectangles in the
    // result no longer depend on it.
    root->DestroyImmediate();
    return placed;
}

// Bounds may be missed by half a unit, which absorbs rounding in the layout. Two buttons overlap
// only when their shared stretch exceeds that on both axes: x ranges 0..100 and 99.7..200 share
// 0.3 and pass, while 0..100 and 90..200 share 10 and fail if the y ranges meet as well.
void ExpectInsideAndApart(const std::vector<Placed>& buttons, float width, float height, float minSide) {
    const float slack = 0.5f;
    for (const auto& b : buttons) {
        EXPECT_GE(b.rect.x, -slack) << b.path;
        EXPECT_GE(b.rect.y, -slack) << b.path;
        EXPECT_LE(b.rect.x + b.rect.width, width + slack) << b.path;
        EXPECT_LE(b.rect.y + b.rect.height, height + slack) << b.path;
        EXPECT_GE(std::min(b.rect.width, b.rect.height), minSide) << b.path;
    }
    // Starting j after i takes a pair once and keeps a button from being compared with itself.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const auto& a = buttons[i].rect;
            const auto& b = buttons[j].rect;
            // The nearer right edge minus the farther left edge; negative when there is a gap
            // between the two.
            const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            const float up = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            EXPECT_FALSE(across > slack && up > slack) << buttons[i].path << " overlaps " << buttons[j].path;
        }
}

TEST(LobbyLayoutTest, EveryButtonFitsTheScreenAndNoneOverlapsOnDesktopAndPhone) {
    struct Case {
        const char* name;
        std::vector<std::string> templates;
        float minSide;
    };
    const std::vector<Case> cases{
        {"desktop lobby",
         {"Components/LobbyCollectionPanel", "Components/LobbyTournamentPanel",
          "Components/LobbyButtonsPanel"},
         40},
        {"phone lobby",
         {"Components/LobbyCollectionPanel", "Components/LobbyTournamentPanel",
          "Components/LobbyButtonsPanelMobile"},
         40},
        {"standings", {"Components/TournamentPanel"}, 20},
        {"phone standings", {"Components/TournamentPanelMobile"}, 20},
    };
    for (const auto& c : cases)
        for (const auto& [width, height] : std::vector<std::pair<float, float>>{{1280, 720}, {720, 1280}}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(width)));
            const auto buttons = Buttons(c.templates, width, height);
            // Without a button the two loops of the layout check would have nothing to test and
            // would pass.
            EXPECT_FALSE(buttons.empty());
            ExpectInsideAndApart(buttons, width, height, c.minSide);
        }
    // The phone strip's buttons take a finger.
    for (const auto& [width, height] : std::vector<std::pair<float, float>>{{1280, 720}, {720, 1280}})
        for (const auto& b : Buttons({"Components/LobbyButtonsPanelMobile"}, width, height))
            if (b.path.find("BtnEvent") == std::string::npos) {
                // Stricter than the 40 asked of the whole lobby above; buttons with "BtnEvent" in
                // their path are held to that lower limit alone.
                EXPECT_GE(std::min(b.rect.width, b.rect.height), 96) << b.path << " at " << width;
            }
}

}  // namespace

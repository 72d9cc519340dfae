/*
 * Checks that ScrollHintBehaviour shows its "Less" and "More" marks only towards the side where a
 * horizontal row can still scroll. One row built from a template serves all the cases: each sets
 * the content's width and the scroll position, steps the engine and reads the marks' active flags.
 */
#include "Project/UI/Impl/View/Common/ScrollHintBehaviour.h"

#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <gtest/gtest.h>

namespace {

// A 400-wide row whose content is as wide as the case makes it, with an arrow at each end.
constexpr const char* kRow = R"({ "name": "Row", "rect": { "size": [400, 100] },
  "scroll": { "content": "Viewport/Content", "viewport": "Viewport", "horizontal": true, "vertical": false },
  "behaviours": [{ "class": "ScrollHintBehaviour", "parts": { "more": "More", "less": "Less" } }],
  "children": [
    { "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
      "children": [ { "name": "Content", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                                    "size": [1000, 0] } } ] },
    { "name": "Less", "rect": { "size": [40, 96] } },
    { "name": "More", "rect": { "size": [40, 96] } } ] })";

TEST(ScrollHintTest, TheMarksShowWhichWayTheRowStillScrolls) {
    ASSERT_TRUE(Platform::UI::TemplateRegistry::Shared().RegisterJson("Tests/ScrollHint", kRow));
    Platform::GameEngine engine;
    auto row = Platform::UI::TemplateRegistry::Shared().Instantiate(engine, "Tests/ScrollHint", nullptr);
    ASSERT_NE(row, nullptr);
    auto scroll = row->GetComponent<Platform::UI::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(row->GetComponent<Project::UI::ScrollHintBehaviour>(), nullptr);
    auto content = Platform::UI::RectOf(*row->Find("Viewport/Content"));
    const auto shown = [&] {
        // The marks are read after two frames, which gives the behaviour time to react to the new
        // size and position.
        for (int frame = 0; frame < 2; ++frame) engine.Step(0.02);
        return std::pair{row->Find("Less")->IsActiveSelf(), row->Find("More")->IsActiveSelf()};
    };
    const struct {
        const char* what;
        float width, at;
        bool less, more;
    } cases[] = {
        {"at the start", 1000, 0, false, true},
        {"half way", 1000, 0.5f, true, true},
        {"at the end", 1000, 1, true, false},
        {"a row that fits", 380, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The content's anchors meet at one x, so this delta is its width. It is set before the
        // position, because a normalized position counts against the overflow: 1000 in a 400-wide
        // viewport leaves 600 to scroll, and 0.5 means 300. A width of 380 leaves none, so both
        // marks are hidden.
        content->SetSizeDelta({c.width, 0});
        content->SetAnchoredPosition({0, 0});
        scroll->SetNormalizedPosition({c.at, 0});
        EXPECT_EQ(shown(), (std::pair{c.less, c.more}));
    }
}

}  // namespace

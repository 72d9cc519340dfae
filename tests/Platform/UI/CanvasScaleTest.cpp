// The kit root's scale from a reference size per screen class: the factor, a layout that fills
// every screen of its class with bars pinned to the edges, hits and the dump in screen pixels, a
// resize and a class change re-laying at once; layout variants per class; best-fit texts.
#include "Platform/UI/Core/CanvasScale.h"
#include "Platform/UI/Dump/Dump.h"
#include "Platform/UI/Kit/AnimationKit.h"
#include "Platform/UI/Template/Template.h"
#include "UITestSupport.h"

#include <gmock/gmock.h>

namespace CanvasScaleTest {

using namespace Platform;
using namespace Platform::UI;
using testing::HasSubstr;
using UITestSupport::UITest;

TEST(CanvasScaleFactor, FromTheShorterSideOrAMixOfWidthAndHeight) {
    struct Case {
        Vector2 screen, reference;
        float match, factor;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, kMatchShorterSide, 1},
        {{1920, 1080}, {1280, 720}, kMatchShorterSide, 1.5f},
        {{844, 390}, {1280, 720}, kMatchShorterSide, 390.0f / 720},
        {{390, 844}, {720, 1280}, kMatchShorterSide, 390.0f / 720},
        {{2560, 720}, {1280, 720}, 0, 2},    // width only
        {{2560, 720}, {1280, 720}, 1, 1},    // height only
        {{2560, 360}, {1280, 720}, 0.5f, 1},  // twice as wide, half as high: the log mix cancels
        {{0, 720}, {1280, 720}, kMatchShorterSide, 1},  // degenerate: unscaled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        EXPECT_NEAR(ScaleFactorFor(c.screen, {c.reference, c.match}), c.factor, 1e-5);
    }
}

class CanvasScaleFixture : public UITest {
protected:
    void SetUp() override {
        TemplateRegistry::Shared().RegisterJson("Test/ScaledScene", R"({
          "name": "Scaled", "rect": false, "children": [
            { "name": "Canvas", "kitRoot": true, "children": [
              { "name": "Bar", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                         "size": [0, 80] },
                "image": {}, "button": {},
                "variants": { "PhonePortrait": { "rect": { "size": [0, 160] } } } },
              { "name": "Side", "rect": { "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
                                          "size": [300, -80], "position": [0, -40] },
                "image": {},
                "variants": { "PhonePortrait": { "active": false } } },
              { "name": "Label", "rect": { "size": [100, 30] },
                "text": { "text": "Collections", "fontSize": 24 } }
            ] } ] })");
        TemplateRegistry::Shared().Instantiate(engine, "Test/ScaledScene", nullptr);
        Frames(1);
    }
    Scene::Rect ScreenRect(const std::string& path) { return RectOf(*engine.Find(path))->WorldRect(); }
    Screen& TheScreen() { return Screen::Of(engine); }
};

TEST_F(CanvasScaleFixture, ALayoutAtTheReferenceSizeFillsALargerScreenAndHitsLandInPixels) {
    TheScreen().SetSize(1920, 1080);
    const auto bar = ScreenRect("Scaled/Canvas/Bar");
    EXPECT_FLOAT_EQ(bar.y, 1080 - 120);  // 80 units at 1.5 pixels each, on the top edge
    EXPECT_FLOAT_EQ(bar.width, 1920);
    const auto side = ScreenRect("Scaled/Canvas/Side");
    EXPECT_FLOAT_EQ(side.XMax(), 1920);
    EXPECT_FLOAT_EQ(side.width, 450);
    EXPECT_EQ(Input().HitTest({960, 1070}), engine.Find("Scaled/Canvas/Bar"));
    EXPECT_EQ(Input().HitTest({1900, 500}), engine.Find("Scaled/Canvas/Side"));
    // The dump stays in screen pixels, so a rect compares with the screen's size.
    EXPECT_THAT(DumpTree(engine, engine.Find("Scaled/Canvas/Bar").get()), HasSubstr("rect=(0,960,1920,120)"));
    // A resize re-lays at once.
    TheScreen().SetSize(1280, 720);
    EXPECT_FLOAT_EQ(ScreenRect("Scaled/Canvas/Bar").y, 640);
}

TEST_F(CanvasScaleFixture, AClassChangeSwitchesTheReferenceSizeAndTheVariants) {
    TheScreen().SetSize(390, 844);
    auto& scale = CanvasScale::Of(engine);
    scale.SetClass(ScreenClass::PhonePortrait);
    EXPECT_NEAR(scale.Factor(), 390.0f / 720, 1e-5);
    EXPECT_NEAR(ScreenRect("Scaled/Canvas/Bar").height, 160 * 390.0f / 720, 1e-3);
    EXPECT_FALSE(engine.Find("Scaled/Canvas/Side")->IsActiveSelf());
    scale.SetClass(ScreenClass::Desktop);
    EXPECT_TRUE(engine.Find("Scaled/Canvas/Side")->IsActiveSelf());
    EXPECT_NEAR(ScreenRect("Scaled/Canvas/Bar").height, 80 * 390.0f / 720, 1e-3);
    // Safe margins inset the root; the bar keeps to them.
    ScreenClassLayout layout = scale.Layout();
    layout.safeTop = 20;
    scale.SetLayout(ScreenClass::Desktop, layout);
    EXPECT_NEAR(ScreenRect("Scaled/Canvas/Bar").YMax(), 844 - 20 * 390.0f / 720, 1e-3);
}

TEST_F(CanvasScaleFixture, ATextThatWouldBreakInsideAWordShrinksButNotUnderElevenPixels) {
    auto label = engine.Find("Scaled/Canvas/Label")->GetComponent<Text>();
    // "Collections" is 11 characters: 5.5 em, wider than 100 units at 24.
    EXPECT_NEAR(label->FittedFontSize(), 100 / 5.5f, 0.01);
    EXPECT_TRUE(label->FitsRect());
    label->SetText("Wins");
    EXPECT_FLOAT_EQ(label->FittedFontSize(), 24);
    // Two words on two lines overflow the height: shrunk until they share one line.
    label->SetText("Daily tourney");
    EXPECT_NEAR(label->FittedFontSize(), 100 / 6.5f, 0.01);
    // At half scale the floor of 11 pixels (22 units) holds, and the text reports it does not fit.
    TheScreen().SetSize(640, 360);
    label->SetText("Collections and tournaments");
    EXPECT_NEAR(label->DrawnPixelSize(), kMinTextPixels, 1e-3);
    EXPECT_FALSE(label->FitsRect());
    label->SetBestFit(false);
    EXPECT_FLOAT_EQ(label->FittedFontSize(), 24);
}

}  // namespace CanvasScaleTest

/*
 * Checks how ProgressBarBehaviour turns a current value and a maximum into a fill width, a fill
 * position and a caption. The fixture builds the bar from a JSON template; EnumType chooses the
 * caption's form, while the width follows the clamped ratio whatever the type. The full width and
 * x are remembered from the first SetProgress call, so later calls on the same bar scale from
 * those and not from the current size.
 */
#include "Project/UI/Impl/View/Common/ProgressBarBehaviour.h"

#include "Engine/Utils/LogTestSupport.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Template/Template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Project::UI::ProgressBarBehaviour;
using Project::UI::ProgressBarType;

// A 200-wide fill with its pivot at the centre, at anchored x 0.
constexpr const char* kBar = R"({ "name": "Bar", "rect": { "size": [200, 20] },
  "behaviours": [{ "class": "ProgressBarBehaviour",
                   "parts": { "transformProgress": "Fill", "txtProgress": "Caption", "type": "CurrentMax" } }],
  "children": [ { "name": "Fill", "rect": { "size": [200, 20], "pivot": [0.5, 0.5] } },
                { "name": "Caption", "text": { "text": "caption" } } ] })";

class ProgressBarTest : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, as the tests use its log recorder.
        LogFixture::SetUp();
        ASSERT_TRUE(Platform::UI::TemplateRegistry::Shared().RegisterJson("Tests/ProgressBar", kBar));
        auto object =
            Platform::UI::TemplateRegistry::Shared().Instantiate(engine, "Tests/ProgressBar", nullptr);
        ASSERT_NE(object, nullptr);
        bar = object->GetComponent<ProgressBarBehaviour>();
        ASSERT_NE(bar, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so the helpers below can
        // dereference these without a check.
        ASSERT_NE(bar->TransformProgress, nullptr);
        ASSERT_NE(bar->TxtProgress, nullptr);
    }
    float Width() const { return bar->TransformProgress->Size().x; }
    float X() const { return bar->TransformProgress->AnchoredPosition().x; }
    std::string Caption() const { return bar->TxtProgress->Content(); }

    Platform::GameEngine engine;
    std::shared_ptr<ProgressBarBehaviour> bar;
};

TEST_F(ProgressBarTest, TheTemplateWiresTheFillTheCaptionAndTheType) {
    EXPECT_EQ(bar->EnumType, ProgressBarType::CurrentMax);
}

TEST_F(ProgressBarTest, CaptionsAndWidthsOverTheCases) {
    struct Case {
        float current, max;
        const char* percent;
        const char* currentMax;
        float width;
    };
    const Case cases[] = {
        {12, 10, "100%", "10/10", 200},  // clamped to the maximum
        {-3, 10, "0%", "0/10", 0},       // clamped to 0
        {2.5f, 10, "25%", "2.5/10", 50},
        {1, 3, "34%", "1/3", 200.0f / 3},  // a percent rounds up
        {3, 5, "60%", "3/5", 120},         // float ratio-first arithmetic gave 61%
        {11, 20, "55%", "11/20", 110},     // double ratio-first arithmetic gave 56%
        {1234567, 10000000, "13%", "1234567/1E+07", 200 * 0.1234567f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.max));
        bar->EnumType = ProgressBarType::Percent;
        bar->SetProgress(c.current, c.max);
        EXPECT_EQ(Caption(), c.percent);
        EXPECT_NEAR(Width(), c.width, 1e-3);
        bar->EnumType = ProgressBarType::CurrentMax;
        bar->SetProgress(c.current, c.max);
        EXPECT_EQ(Caption(), c.currentMax);
    }
}

TEST_F(ProgressBarTest, KeepsTheFullBarsLeftEdgeWhateverThePivot) {
    bar->SetProgress(5, 10);
    EXPECT_FLOAT_EQ(Width(), 100);
    // The full bar's left edge is 0 - 0.5 * 200 = -100. A fill 100 wide with a centre pivot keeps
    // that edge at x = -100 + 0.5 * 100 = -50.
    EXPECT_FLOAT_EQ(X(), -50);
    bar->SetProgress(10, 10);  // the full width and x are those of the first call
    EXPECT_FLOAT_EQ(Width(), 200);
    EXPECT_FLOAT_EQ(X(), 0);
    bar->SetProgress(0, 10);
    EXPECT_FLOAT_EQ(Width(), 0);
    EXPECT_FLOAT_EQ(X(), -100);
}

TEST_F(ProgressBarTest, AMaximumOfZeroOrBelowShowsAnEmptyBarWithOneWarning) {
    // The level record of a level the catalogue lacks has both limits 0.
    auto sink = InjectRecorder();
    // NAN compares false with everything, so a plain `max <= 0` test would let it through to the
    // division.
    for (const float max : {0.0f, -5.0f, NAN}) {
        bar->EnumType = ProgressBarType::Percent;
        bar->SetProgress(3, max);
        EXPECT_EQ(Caption(), "0%");
        EXPECT_FLOAT_EQ(Width(), 0);
        EXPECT_TRUE(std::isfinite(X()));
    }
    bar->EnumType = ProgressBarType::CurrentMax;
    bar->SetProgress(3, 0);
    // The maximum is shown as 0 and the current value is clamped to it, so the 3 does not appear.
    EXPECT_EQ(Caption(), "0/0");
    // One warning per call: three from the loop and one from the CurrentMax call.
    EXPECT_EQ(TestSupport::CountLines(LogTesting::KeptLines(*sink), "A progress bar got the maximum", "W"),
              4u);
    bar->SetProgress(5, 10);  // the remembered full width survived
    EXPECT_FLOAT_EQ(Width(), 100);
}

TEST_F(ProgressBarTest, AnotherTypeLeavesTheCaptionAlone) {
    // A value that the caption code does not handle: the template's text stays, but the fill still
    // moves.
    bar->EnumType = static_cast<ProgressBarType>(7);
    bar->SetProgress(5, 10);
    EXPECT_EQ(Caption(), "caption");
    EXPECT_FLOAT_EQ(Width(), 100);
}

}  // namespace

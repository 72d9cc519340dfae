/*
 * Checks the scene helpers: fading an object in or out through its alpha group, merging textures
 * of equal size, and capturing a transform's placement. The fade tests step a game engine by hand
 * in small frames, so they compare alpha, the active flag and the number of running routines at
 * chosen moments without real waiting. The texture and transform tests need no frames and look
 * straight at the results.
 */
#include "Project/Utils/API/SceneUtil.h"

#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"
#include "Platform/Scene/AlphaGroup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Project::Utils;
using namespace Platform::Scene;
using Engine::Utils::AsyncCall;

class SceneObjectUtilTest : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        AsyncCall::ResetForTests();
        // The earlier state is dropped before the new root is set, and TearDown resets it again so
        // that no later test meets a root whose engine is gone.
        AsyncCall::Initialize(root);
    }
    void TearDown() override {
        AsyncCall::ResetForTests();
        LogFixture::TearDown();
    }
    // Steps whole frames of 0.01 s. Adding 0.5 rounds to the nearest frame: 0.29 * 100 comes out
    // just below 29 in floating point and would otherwise be cut to 28.
    void Run(double seconds) { engine.StepFrames(static_cast<int>(seconds * 100 + 0.5), 0.01); }

    // The engine has to stay the first member: the initializers below create their objects from
    // it, and members are destroyed in reverse order, so it also outlives them.
    Platform::GameEngine engine;
    std::shared_ptr<Platform::RootComponent> root =
        engine.CreateObject("Main")->AddComponent<Platform::RootComponent>();
    std::shared_ptr<Platform::SceneObject> panel = engine.CreateObject("Panel");
    std::shared_ptr<AlphaGroup> group = panel->AddComponent<AlphaGroup>();
};

TEST_F(SceneObjectUtilTest, FadesAfterTheDelayAndSetsTheFlagAtOnce) {
    // The fade lasts 0.5 s after a delay of 0.2 s. At 0.15 s it has not begun, at 0.45 s it is
    // about halfway, and at 0.75 s it is past its end at 0.7 s.
    SceneObjectUtil::SetActiveWithFadeAnimation(*panel, false, 0.5f, 0.2f);
    EXPECT_FALSE(panel->IsActiveSelf());
    Run(0.15);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);  // still waiting out the delay
    Run(0.3);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    Run(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);

    SceneObjectUtil::SetActiveWithFadeAnimation(*panel, true, 0.1f, 0.0f);
    EXPECT_TRUE(panel->IsActiveSelf());
    Run(0.2);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(SceneObjectUtilTest, ANewFadeStopsTheOneRunningOnTheGroup) {
    // A slow hide cut short by a quick show ends shown, at full alpha, and stays there.
    SceneObjectUtil::SetActiveWithFadeAnimation(*panel, false, 0.5f, 0.0f);
    Run(0.2);
    ASSERT_LT(group->Alpha(), 1.0f);
    SceneObjectUtil::SetActiveWithFadeAnimation(*panel, true, 0.1f, 0.0f);
    // One routine, not two: had the hide kept running, it would finish after the 0.1 s show and
    // pull alpha back to 0.
    EXPECT_EQ(engine.RunningRoutineCount(), 1u);
    Run(1.0);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);

    // A hide still waiting out its delay is stopped too; a skipped show lands at once.
    SceneObjectUtil::SetActiveWithFadeAnimation(*panel, false, 0.5f, 0.3f);
    // At 0.1 s the hide still has 0.2 s of delay left. If it survived the skipped show, it would
    // reach alpha 0 at 0.8 s, within the second that is run next.
    Run(0.1);
    SceneObjectUtil::SetActiveWithFadeAnimation(*panel, true, 0.5f, 0.0f, true);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
    Run(1.0);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    // Fades of other groups run on.
    auto other = engine.CreateObject("Other");
    auto otherGroup = other->AddComponent<AlphaGroup>();
    SceneObjectUtil::SetActiveWithFadeAnimation(*other, false, 0.5f, 0.0f);
    SceneObjectUtil::SetActiveWithFadeAnimation(*panel, false, 0.2f, 0.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(otherGroup->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(SceneObjectUtilTest, NoTweenWhenAlreadyThereSkippedOrWithoutAnAlphaGroup) {
    // The panel starts active at full alpha, so showing it leaves nothing to animate.
    SceneObjectUtil::SetActiveWithFadeAnimation(*panel, true, 0.5f, 0.0f);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);

    SceneObjectUtil::SetActiveWithFadeAnimation(*panel, false, 0.5f, 0.0f, true);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);

    // Without an alpha group there is nothing to fade, but the active flag must still change.
    auto plain = engine.CreateObject("Plain");
    SceneObjectUtil::SetActiveWithFadeAnimation(*plain, false, 0.5f, 0.0f);
    EXPECT_FALSE(plain->IsActiveSelf());
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

// A refused pixel write is reported as a test failure here, though the texture is still returned.
std::shared_ptr<Texture2D> Filled(int width, int height, std::vector<Color32> pixels) {
    auto texture = std::make_shared<Texture2D>(width, height);
    EXPECT_TRUE(texture->SetPixels32(pixels));
    texture->Apply();
    return texture;
}

class TextureUtilTest : public LogTesting::LogFixture {};

TEST_F(TextureUtilTest, LaysOpaquePixelsOverTheFirstTexture) {
    EXPECT_EQ(TextureUtil::MergeWithEqualSize({}), nullptr);

    const Color32 red{255, 0, 0, 255}, clear{0, 255, 0, 0}, blue{0, 0, 255, 10};
    auto base = Filled(2, 1, {red, red});
    const auto single = TextureUtil::MergeWithEqualSize({base});
    ASSERT_NE(single, nullptr);
    // Even a single input comes back as a new texture with the same pixels. Its two mipmap levels
    // are 2x1 and 1x1.
    EXPECT_NE(single, base);
    EXPECT_EQ(single->GetPixels32(), base->GetPixels32());
    EXPECT_EQ(single->MipmapCount(), 2);

    auto sink = InjectRecorder();
    // The pixel with alpha 0 lets the red below show, while alpha 10 is enough to replace it. The
    // 1x1 texture between them is skipped with one log line, and the merge goes on to the next
    // input.
    auto over = Filled(2, 1, {clear, blue});
    auto odd = Filled(1, 1, {blue});
    const auto merged = TextureUtil::MergeWithEqualSize({base, odd, over});
    EXPECT_EQ(merged->GetPixels32(), (std::vector<Color32>{red, blue}));  // replaced whole, no blending
    EXPECT_EQ(base->GetPixels32(), (std::vector<Color32>{red, red}));     // inputs unchanged
    const auto lines = sink->Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("A texture with invalid size has been found") !=
                                       std::string::npos;
                            }),
              1);
}

TEST(TransformUtilTest, CapturesWorldAndLocalPlacement) {
    Platform::GameEngine engine;
    auto parent = engine.CreateObject("Canvas");
    auto parentTransform = parent->AddComponent<Transform>();
    parentTransform->LocalPosition = {10, 0, 0};
    parentTransform->LocalScale = {2, 2, 2};
    parentTransform->LocalRotation = Quaternion::AngleAxis(90, {0, 0, 1});
    auto child = parent->CreateChild("Button");
    auto rect = child->AddComponent<RectTransform>();
    rect->LocalPosition = {1, 0, 0};
    rect->SizeDelta = {120, 40};

    const TransformData data = TransformUtil::Convert(*rect);
    EXPECT_NEAR(data.Position.x, 10, 1e-5);
    EXPECT_NEAR(data.Position.y, 2, 1e-5);  // (1, 0) scaled by 2, turned a quarter
    // The child has no rotation of its own, so its world rotation equals the parent's, while the
    // local values below stay untouched by the parent's scale and turn.
    EXPECT_NEAR(data.Rotation.z, parentTransform->LocalRotation.z, 1e-6);
    EXPECT_EQ(data.LocalPosition, (Vector3{1, 0, 0}));
    EXPECT_EQ(data.LocalScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(data.LocalRotation, Quaternion::Identity());
    EXPECT_EQ(data.SizeDelta, (Vector2{120, 40}));

    // The parent has a plain Transform, which carries no SizeDelta to capture.
    EXPECT_THROW(TransformUtil::Convert(*parentTransform), std::invalid_argument);
}

}  // namespace

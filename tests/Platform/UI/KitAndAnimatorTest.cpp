// The UI animation kit (show and hide by name, finished events, instant hide, custom start scale
// and position, deactivation on hide, shared names), animators and localized texts.
#include "UITestSupport.h"

#include "Platform/Localization/Localization.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Kit/AnimationKit.h"
#include "Platform/UI/Localize/Localize.h"

namespace KitAndAnimatorTest {

using namespace Platform;
using namespace Platform::UI;
using UITestSupport::kFrame;
using UITestSupport::UITest;

// Gives the tests a popup whose in animations both end at 0.25 s, or 16 frames: the fade runs the
// whole time, the scale waits 0.125 s and then takes 0.125 s. The listeners store frame numbers,
// so a test can check both how often and exactly when an animation finished.
class Kit : public UITest {
protected:
    void SetUp() override {
        panel = Element(nullptr, "Popup", {200, 100}, {300, 200});
        element = panel->AddComponent<AnimatedElement>();
        element->InAnimations = {ElementAnimation::Fade(0.25, 0, Scene::Ease::Linear),
                                 ElementAnimation::Scale(0.125, {0, 0, 1}, 0.125, Scene::Ease::Linear)};
        // The move is an offset from the resting place: from y 200 the panel travels to -300.
        element->OutAnimations = {ElementAnimation::Move(0.25, {0, -500}, 0, Scene::Ease::Linear)};
        element->InFinished.Add([this] { inFrames.push_back(engine.FrameCount()); });
        element->OutFinished.Add([this] { outFrames.push_back(engine.FrameCount()); });
    }
    std::shared_ptr<SceneObject> panel;
    std::shared_ptr<AnimatedElement> element;
    std::vector<std::int64_t> inFrames, outFrames;
};

TEST_F(Kit, ShowPlaysTheInAnimationAndRaisesInFinishedOnceInTheFrameItEnds) {
    auto& kit = AnimationKit::Of(engine);
    EXPECT_EQ(kit.Find("Popup"), element);
    ASSERT_TRUE(kit.Show("Popup"));
    // The fixture adds no canvas group itself, yet the fade needs one to act on, so one must exist
    // by now.
    auto group = panel->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    // Checked before a frame has run: Show applies the starting values itself, otherwise the panel
    // would be drawn in full for a moment.
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    Frames(8);  // 0.125 s
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(RectOf(*panel)->LocalScale.x, 0);  // the scale waits for its delay
    EXPECT_TRUE(inFrames.empty());
    // After 15 of 16 frames nothing may be reported yet; the next frame ends both animations and
    // raises one event, not one for each.
    Frames(7);
    EXPECT_TRUE(inFrames.empty());
    Frames(1);
    EXPECT_EQ(inFrames, (std::vector<std::int64_t>{16}));
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(RectOf(*panel)->LocalScale.x, 1);
    Frames(10);
    EXPECT_EQ(inFrames.size(), 1u);

    // Hide: the out animation, then out-finished and deactivation in the same frame.
    ASSERT_TRUE(kit.Hide("Popup"));
    // Hide came at frame 26, so the end falls on frame 42. After 15 frames 15/16 of the 500 units
    // are covered.
    Frames(15);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_FLOAT_EQ(RectOf(*panel)->AnchoredPosition().y, 200 - 500 * 15 / 16.0f);
    Frames(1);
    EXPECT_EQ(outFrames, (std::vector<std::int64_t>{42}));
    EXPECT_FALSE(panel->IsActiveSelf());
    // An unknown name is reported by the return value and does not throw.
    EXPECT_FALSE(kit.Show("Nothing"));
}

TEST_F(Kit, InstantHideCustomStartsAndKeepingTheElementActive) {
    // No frame runs between these calls, so the finished events must be raised inside them.
    element->ShowInstant();
    EXPECT_EQ(inFrames.size(), 1u);
    element->HideInstant();
    EXPECT_EQ(outFrames.size(), 1u);
    EXPECT_FALSE(panel->IsActiveSelf());

    // The custom values replace the animations' own starts: the scale begins at 0.5 instead of 0,
    // and the move at (300, -100) instead of an offset of 100 from the resting place.
    element->UseCustomStartScale = true;
    element->CustomStartScale = {0.5f, 0.5f, 1};
    element->InAnimations.push_back(ElementAnimation::Move(0.25, {0, 100}, 0, Scene::Ease::Linear));
    element->UseCustomStartPosition = true;
    element->CustomStartPosition = {300, -100};
    element->Show();
    EXPECT_TRUE(panel->IsActiveSelf());
    // Holds right after Show although the scale has a delay, so the start value does not wait for
    // the delay to pass.
    EXPECT_EQ(RectOf(*panel)->LocalScale, (Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(RectOf(*panel)->AnchoredPosition(), (Vector2{300, -100}));
    Frames(16);
    // The move ends at the place the panel had before it was shown; the custom start must not
    // become the new resting place.
    EXPECT_EQ(RectOf(*panel)->AnchoredPosition(), (Vector2{300, 200}));
    EXPECT_EQ(RectOf(*panel)->LocalScale, (Vector3{1, 1, 1}));

    element->DeactivateOnHide = false;
    element->Hide();
    Frames(16);
    // Staying active changes nothing about the event: this is the second one after that of the
    // instant hide.
    EXPECT_EQ(outFrames.size(), 2u);
    EXPECT_TRUE(panel->IsActiveSelf());
}

TEST_F(Kit, TheLatestRegisteredElementOfANameIsShownAndDestroyedElementsLeave) {
    // Both elements end up under one name, and the one registered later wins. When it is
    // destroyed, the name must lead back to the earlier one.
    auto other = Element(nullptr, "Popup2", {10, 10})->AddComponent<AnimatedElement>();
    other->ElementName = "Popup";  // names are read when asked for
    auto& kit = AnimationKit::Of(engine);
    EXPECT_EQ(kit.Find("Popup"), other);
    other->Object()->Destroy();
    EXPECT_EQ(kit.Find("Popup"), element);
    // Destroying the element mid-animation kills its tweens without finished events.
    element->Show();
    Frames(2);
    panel->Destroy();
    // More than the 16 frames the animation needs, so a tween that was still alive would have
    // reported its end.
    Frames(20);
    EXPECT_TRUE(inFrames.empty());
    EXPECT_EQ(kit.Find("Popup"), nullptr);
}

TEST_F(UITest, AnimatorsFollowTriggersParametersAndTime) {
    auto animator = Element(nullptr, "Chest", {10, 10})->AddComponent<Animator>();
    animator->AddState({"Idle", 1, true});
    animator->AddState({"Open", 0.5f});
    animator->AddState({"Done"});
    animator->AddTransition({"Idle", "Open", {{"Open", AnimatorCondition::Mode::Trigger}}, std::nullopt});
    // Has no condition and leaves Open on time alone.
    animator->AddTransition({"Open", "Done", {}, 0.5f});
    // "Any" stands for whichever state is current, and Greater is strict: the 4 set below passes
    // where 3 would not.
    animator->AddTransition({"Any", "Idle", {{"Level", AnimatorCondition::Mode::Greater, 3}}, std::nullopt});
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("Open");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Open");
    // Taking the transition uses the trigger up; left set, it would fire again the next time Idle
    // is reached.
    EXPECT_FALSE(animator->GetTrigger("Open"));
    animator->SetSpeed(0);
    // 64 frames are one second, twice the length of Open, so a running clock would have left the
    // state.
    Frames(64);
    EXPECT_EQ(animator->CurrentState(), "Open");  // frozen
    animator->SetSpeed(1);
    Frames(32);
    EXPECT_EQ(animator->CurrentState(), "Done");
    animator->SetInteger("Level", 4);
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Unlike a trigger, a number stays set after the transition it caused.
    EXPECT_EQ(animator->GetInteger("Level"), 4);
    // No frame may run between this and the last check: Level is still 4, so the next update could
    // lead back to Idle. The refused Play must leave the state and its time alone.
    EXPECT_TRUE(animator->Play("Done"));
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_EQ(animator->Describe(), "Done (0 s)");
}

// A looping state alone changes nothing drawn, so an idle screen with one stays idle (no redraw,
// and the real-time loop may sleep); entering a state and the geometry a view drives from the
// state time do count.
TEST_F(UITest, APlayingAnimatorStateRedrawsOnlyWhatAViewDrivesFromIt) {
    auto glow = Element(nullptr, "Glow", {10, 10});
    auto animator = glow->AddComponent<Animator>();
    animator->AddState({"Glow", 1.2f, true});
    animator->AddState({"Still"});
    // Lets the changes made by creating the object and entering its first state settle before the
    // count is read.
    Frames(2);
    auto before = engine.ChangeCount();
    Frames(10);
    EXPECT_EQ(engine.ChangeCount(), before);
    // Shows that the state was really running while the change count stood still.
    EXPECT_GT(animator->StateTime(), 0);

    EXPECT_TRUE(animator->Play("Still"));
    EXPECT_GT(engine.ChangeCount(), before);
    before = engine.ChangeCount();
    RectOf(*glow)->SetLocalScale({1.05f, 1.05f, 1});
    EXPECT_GT(engine.ChangeCount(), before);
}

TEST_F(UITest, LocalizedTextsFollowTheLanguageAndRunTheHook) {
    // The folder is expected to hold nothing, so the texts come solely from the tables set below.
    auto localization = std::make_shared<Localization::ResourceLocalizationComponent>(
        Storage::ResourceLoader(std::filesystem::temp_directory_path() / "heathmoor-no-resources"));
    localization->SetLanguage("en", {{"Hello", "Hello {NAME}"}});
    localization->SetLanguage("fr", {{"Hello", "Bonjour {NAME}"}});
    ASSERT_TRUE(localization->SetCurrentLanguage("en"));
    // The slot is shared by the whole process, hence the reset at the end of the test.
    Localization::LocalizationSlot::Set(localization);
    auto object = Element(nullptr, "Greeting", {100, 20});
    auto text = object->AddComponent<Text>();
    auto localize = object->AddComponent<Localize>();
    std::vector<std::string> hooked;
    localize->AfterTranslation.Add([&](const std::string& shown) { hooked.push_back(shown); });
    // Translates at once, before a name is known, so the placeholder stays in the text; this is
    // the first entry the hook records.
    localize->SetTerm("Hello");
    localize->SetParameters({{"NAME", "Ada"}});
    EXPECT_EQ(text->Content(), "Hello Ada");
    ASSERT_TRUE(localization->SetCurrentLanguage("fr"));
    // A change of language reaches the text with the next frame, while the setters of the
    // component act immediately.
    Frames(1);
    EXPECT_EQ(text->Content(), "Bonjour Ada");
    // Cuts the text loose from its term: the later change of language must neither replace it nor
    // run the hook, so the recorded list ends with the French greeting.
    localize->SetLiteral("typed");
    ASSERT_TRUE(localization->SetCurrentLanguage("en"));
    Frames(1);
    EXPECT_EQ(text->Content(), "typed");
    EXPECT_EQ(hooked, (std::vector<std::string>{"Hello {NAME}", "Hello Ada", "Bonjour Ada"}));
    Localization::LocalizationSlot::Reset();
}

TEST_F(UITest, ALocalizedCountedTextTakesTheFormOfItsLanguage) {
    auto localization = std::make_shared<Localization::ResourceLocalizationComponent>(
        Storage::ResourceLoader(std::filesystem::temp_directory_path() / "heathmoor-no-resources"));
    // The inner braces put the count into the chosen form. The count is passed as text but must be
    // read as a number to choose between the forms.
    localization->SetLanguage("en", {{"Rounds", "{N, plural, one {{N} round} other {{N} rounds}}"}});
    localization->SetLanguage("fr", {{"Rounds", "{N, plural, one {{N} partie} other {{N} parties}}"}});
    ASSERT_TRUE(localization->SetCurrentLanguage("en"));
    Localization::LocalizationSlot::Set(localization);
    auto object = Element(nullptr, "Rounds", {100, 20});
    auto text = object->AddComponent<Text>();
    auto localize = object->AddComponent<Localize>();
    localize->SetTerm("Rounds");
    EXPECT_EQ(text->Content(), "{N} rounds");  // no count yet
    localize->SetParameter("N", "1");
    EXPECT_EQ(text->Content(), "1 round");
    localize->SetParameter("N", "0");
    // English takes the other form for zero, so the same count gives a plural here and a singular
    // in French below.
    EXPECT_EQ(text->Content(), "0 rounds");
    ASSERT_TRUE(localization->SetCurrentLanguage("fr"));
    Frames(1);
    EXPECT_EQ(text->Content(), "0 partie");  // French counts zero as one
    Localization::LocalizationSlot::Reset();
}

TEST_F(UITest, ScreenChangesRaiseOneEvent) {
    auto& screen = Screen::Of(engine);
    EXPECT_EQ(screen.Width(), 1280);
    EXPECT_EQ(screen.Height(), 720);
    EXPECT_FLOAT_EQ(screen.Dpi(), 96);
    int events = 0;
    // Four of the calls below change something: the size, the dpi going to 0, the orientation and
    // full screen. Setting the size it already has raises nothing, nor does -5 dpi, which is cut
    // to the 0 already stored.
    screen.AddChangedListener([&](const Device::ScreenInfo&) { ++events; });
    screen.SetSize(1280, 720);
    screen.SetSize(800, 600);
    screen.SetDpi(0);
    screen.SetOrientation(Device::ScreenOrientation::AutoRotation);
    screen.SetFullScreen(true);
    screen.SetDpi(-5);  // counts as 0: no change
    EXPECT_EQ(events, 4);
    EXPECT_FLOAT_EQ(screen.Dpi(), 0);
}

TEST_F(UITest, TheDeviceReportsTheToolkitsScreenAndAsksItForFullScreen) {
    Device::DeviceFacts facts;
    facts.screen.width = 1024;
    auto device = std::make_shared<Device::LocalDeviceInfo>(facts);
    // Must come before the engine below is made, since the screen takes its first size from the
    // device in the slot.
    Device::DeviceSlot::Set(device);
    {
        // The inner scope ends the engine's life, and the screen's with it, while the device lives
        // on.
        GameEngine other;
        auto& screen = Screen::Of(other);
        EXPECT_EQ(screen.Width(), 1024);  // it starts from the device's facts
        screen.SetSize(390, 844);
        screen.SetDpi(460);
        // While a screen exists the device reports its values and not the facts it was built with.
        EXPECT_EQ(device->Screen().width, 390);
        EXPECT_FLOAT_EQ(device->Screen().dpi, 460);
        // The other direction: a request to the device is passed to the screen, and both then
        // agree.
        device->SetFullScreen(true);
        EXPECT_TRUE(screen.FullScreen());
        EXPECT_TRUE(device->Screen().fullScreen);
    }
    // The screen is gone: the device has its own facts back and keeps full screen itself.
    EXPECT_EQ(device->Screen().width, 1024);
    // The 460 set on the screen is not written into the device's facts, which still hold the 96
    // they started with.
    EXPECT_FLOAT_EQ(device->Screen().dpi, 96);
    device->SetFullScreen(true);
    EXPECT_TRUE(device->Screen().fullScreen);
    // The slot outlives the test, so a device left in it would give 1024 as the first width to
    // screens made later.
    Device::DeviceSlot::Reset();
}

}  // namespace KitAndAnimatorTest

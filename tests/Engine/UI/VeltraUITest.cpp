/*
 * Drives the UI through notices, pointer input and direct calls, and checks the scene objects that
 * result. The first tests cover the layers, the splash and the activation by a first click, with a
 * second fixture that installs the UI late. The kit view tests bypass the mediators and call a
 * view directly, collecting its callbacks in a list. The last tests check two controls on the base
 * fixture. Time stands still between calls to Frames, so an expectation right after a call proves
 * that the effect came within that call, and one after some frames proves that it took time.
 */
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UIControls.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/UI/Impl/View/VeltraUIMediator.h"
#include "Platform/UI/Dump/Dump.h"
#include "Platform/UI/Input/Input.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

namespace UITest {

using Engine::UI::SceneLayerConfig;
using TestSupport::HasLine;

class VeltraUITest : public UIFixture {
protected:
    // Finds the image by its path in the start scene, so it works only while the VeltraUI object
    // exists.
    std::shared_ptr<Platform::UI::Image> Splash() const {
        return engine.Find("VeltraUI/Canvas/Splash")->GetComponent<Platform::UI::Image>();
    }
    // Reads the flag from the options proxy that SetUp registered, the same one the UI extension
    // sees.
    bool Activated() const {
        return facade
            ->RetrieveProxy<Engine::App::ApplicationOptionsProxy>(
                Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>())
            ->IsApplicationActivated();
    }
};

TEST_F(VeltraUITest, TheTwelveLayersCoverTheKitRootInIdOrder) {
    auto canvas = engine.Find("VeltraUI/Canvas");
    const auto layers = SceneLayerConfig::GetList();
    // The number is asserted first so that a missing layer stops the test before ids are compared.
    ASSERT_EQ(layers.size(), 12u);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(layers[i]->Id(), static_cast<int>(i));
        // Stops the test on an empty container, because the next lines dereference it.
        ASSERT_TRUE(layers[i]->Container()) << layers[i]->Name();
        EXPECT_EQ(layers[i]->Container()->Parent(), canvas.get());
        EXPECT_EQ(layers[i]->Container()->Layer(), "UI");
    }
    // After the splash (made by the start scene), in id order: a higher id lies in front.
    const std::string dump = Platform::UI::DumpTree(engine, canvas.get());
    // The line break and the indent are part of the searched text, so the match holds only if
    // Background follows Underlaying directly, with no children or other object between them. The
    // second search does the same for the last two layers.
    EXPECT_NE(dump.find("  Underlaying rect=(0,0,800,600)\n  Background rect=(0,0,800,600)\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("  AnimationsPopups rect=(0,0,800,600)\n  Overall rect=(0,0,800,600)"),
              std::string::npos)
        << dump;
    // The layers follow the screen with the kit root.
    Platform::UI::Screen::Of(engine).SetSize(400, 300);
    // No frame is stepped after the resize, so the rectangle has to be right as soon as it is
    // read.
    EXPECT_EQ(Platform::UI::RectOf(*SceneLayerConfig::Overall().Container())->WorldRect(),
              (Platform::Scene::Rect{0, 0, 400, 300}));
}

TEST_F(VeltraUITest, TheSplashHidesAtOnceWithForceAndFadesOverASecondWithout) {
    auto splash = Splash();
    facade->SendNotice(UINoticeKey::ShowSplashScreen);
    // The last sibling lies in front, so showing the splash has to place it behind no other child
    // of the canvas.
    EXPECT_EQ(splash->Object()->SiblingIndex(), splash->Object()->Parent()->ChildCount() - 1);
    facade->SendNotice(UINoticeKey::HideSplashScreen, false);
    // Eight steps are 0.8 seconds, inside the one-second fade, so the splash is still active and
    // partly visible. Three more make 1.1 seconds, past its end.
    Frames(8);
    EXPECT_TRUE(splash->Object()->IsActiveSelf());
    EXPECT_GT(splash->Alpha(), 0.0f);
    Frames(3);
    EXPECT_FALSE(splash->Object()->IsActiveSelf());

    facade->SendNotice(UINoticeKey::ShowSplashScreen);
    EXPECT_TRUE(splash->Object()->IsActiveSelf());
    // The fade before left the alpha lowered, so showing again must restore it, not just activate
    // the object.
    EXPECT_EQ(splash->Alpha(), 1.0f);
    // True skips the fade: the splash is inactive without any frame in between.
    facade->SendNotice(UINoticeKey::HideSplashScreen, true);
    EXPECT_FALSE(splash->Object()->IsActiveSelf());
}

TEST_F(VeltraUITest, TheFirstClickActivatesTheApplicationOnce) {
    spy.BindSimple(*facade, Engine::Audio::AudioNoticeKey::TryValidate);
    auto& input = Platform::UI::InputSystem::Of(engine);
    EXPECT_TRUE(input.IsEventSystemEnabled());
    EXPECT_FALSE(Activated());
    // The right button comes first to show that activation is not tied to the left one. Each press
    // and release gets its own frame so that the input system handles them separately.
    input.PointerDown({10, 10}, Platform::UI::MouseButton::Right);
    Frames(1);
    input.PointerUp({10, 10}, Platform::UI::MouseButton::Right);
    Frames(1);
    EXPECT_TRUE(Activated());
    input.PointerDown({10, 10});
    Frames(1);
    input.PointerUp({10, 10});
    Frames(1);
    // The second click, with the default button, adds no notice. The spy also records shown and
    // hidden notices, so the exact comparison rules those out too.
    EXPECT_EQ(spy.Keys(), std::vector<std::string>{"AudioNoticeKey.TryValidate"});
}

// A press before the UI's mediator registered: it marks the application activated while it
// registers; the pointer events stay off for another application type.
class EarlyClickTest : public VeltraUITest {
protected:
    // Set in the constructor because SetUp reads both values before the test body runs.
    EarlyClickTest() {
        installUI = false;
        applicationType = Engine::App::ApplicationType::Repeater;
    }
};

TEST_F(EarlyClickTest, APressBeforeTheMediatorRegisteredCountsAtRegistration) {
    // With no UI extension installed, nothing reacts to the press yet. The frame lets the input
    // system take it in, and the flag stays false.
    Platform::UI::InputSystem::Of(engine).PointerDown({10, 10});
    Frames(1);
    EXPECT_FALSE(Activated());
    // Bound before the installation, since the notice is sent while the mediator registers and
    // would otherwise be missed.
    spy.BindSimple(*facade, Engine::Audio::AudioNoticeKey::TryValidate);
    facade->InstallExtension(std::make_shared<TestUIExtension>());
    // No frame or second press comes in between: the earlier press alone is what counts.
    EXPECT_TRUE(Activated());
    EXPECT_EQ(spy.Keys(), std::vector<std::string>{"AudioNoticeKey.TryValidate"});
    EXPECT_FALSE(Platform::UI::InputSystem::Of(engine).IsEventSystemEnabled());
}

TEST_F(EarlyClickTest, WithoutTheVeltraUIObjectThereAreNoLayers) {
    // The object has to be gone before the installation, which is when the extension looks for it.
    engine.Find("VeltraUI")->DestroyImmediate();
    facade->InstallExtension(std::make_shared<TestUIExtension>());
    EXPECT_TRUE(HasLine(Lines(), "Can't find VeltraUI object on stage", "E"));
    // The layer itself can still be asked for; just its container is empty, so users of a layer
    // must check it.
    EXPECT_FALSE(SceneLayerConfig::Primary().Container());
}

// ---- the kit view ----

class KitViewTest : public UIFixture {
protected:
    // The callbacks are attached after the object is built, so a report made during creation would
    // not land in the list. The view goes under the Primary layer, which needs the UI to be
    // installed.
    std::shared_ptr<TestView> Make(const char* json) {
        Platform::UI::TemplateRegistry::Shared().RegisterJson("Tests/KitView", json);
        auto object = Platform::UI::TemplateRegistry::Shared().Instantiate(
            engine, "Tests/KitView", SceneLayerConfig::Primary().Container().get());
        auto view = object->GetComponent<TestView>();
        view->OnShownAction = [this] { reports.push_back("shown"); };
        view->OnHiddenAction = [this] { reports.push_back("hidden"); };
        return view;
    }
    std::vector<std::string> reports;
};

TEST_F(KitViewTest, AViewIsHiddenAtCreationAndTakesTheElementName) {
    auto view = Make(kPanelTemplate);
    EXPECT_FALSE(view->Object()->IsActiveSelf());
    auto element = view->UiElement();
    ASSERT_TRUE(element);
    EXPECT_FALSE(element->AutoRegister);
    EXPECT_FALSE(Platform::UI::AnimationKit::Of(engine).IsRegistered(*element));
    EXPECT_EQ(element->ElementName, "~Element Name~");
    view->SetElementName("Panel");
    EXPECT_EQ(element->ElementName, "Panel");

    view->TryShow();
    EXPECT_TRUE(view->Object()->IsActiveSelf());
    // The object is active at once, but "shown" waits for the fade to end.
    EXPECT_TRUE(reports.empty());
    Frames(6);
    EXPECT_EQ(reports, std::vector<std::string>{"shown"});
    // The view listens for the end of one run and removes its listener then. One left behind would
    // report again after the next run.
    EXPECT_EQ(element->InFinished.Count(), 0u);

    // Destroyed: no listener stays on the element and the kit forgets it.
    view->TryHide();
    // The hide has started and no frame has passed, so the listener is in place when the object is
    // destroyed halfway through the fade.
    EXPECT_EQ(element->OutFinished.Count(), 1u);
    view->Object()->DestroyImmediate();
    EXPECT_EQ(element->OutFinished.Count(), 0u);
    EXPECT_FALSE(Platform::UI::AnimationKit::Of(engine).IsRegistered(*element));
}

TEST_F(KitViewTest, WithoutAnimationsShownAndHiddenComeWithinTheCalls) {
    // The empty kit still makes an element, but one with no fades to wait for.
    auto view = Make(R"({ "name": "Still", "kit": {}, "behaviours": [{ "class": "TestView" }] })");
    view->TryShow();
    EXPECT_EQ(reports, std::vector<std::string>{"shown"});
    view->TryHide();
    EXPECT_EQ(reports, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FALSE(view->Object()->IsActiveSelf());
}

// Under the opaque splash nobody sees a fade-in, so it does not hold up the first scene; once the
// splash is asked to hide, views animate again, and a splash that the player can see through
// covers nothing.
TEST_F(KitViewTest, UnderTheSplashAViewShowsAtOnceAndAnimatesAgainOnceTheSplashHides) {
    facade->SendNotice(UINoticeKey::ShowSplashScreen);
    auto covered = Make(kPanelTemplate);
    covered->TryShow();
    EXPECT_EQ(reports, std::vector<std::string>{"shown"});
    // The fade is skipped to its end: full alpha and no listener left waiting for a finish.
    EXPECT_EQ(covered->Object()->GetComponent<Platform::UI::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(covered->UiElement()->InFinished.Count(), 0u);

    reports.clear();
    // Without force the splash takes a second to go, so it is still there during the six steps
    // below. The view fades all the same: the request to hide is what counts, not the end of the
    // hiding.
    facade->SendNotice(UINoticeKey::HideSplashScreen, false);
    auto revealed = Make(kPanelTemplate);
    revealed->TryShow();
    EXPECT_TRUE(reports.empty());
    Frames(6);
    EXPECT_EQ(reports, std::vector<std::string>{"shown"});

    reports.clear();
    facade->SendNotice(UINoticeKey::ShowSplashScreen);
    // The splash is shown again but half transparent, so the next view must animate and report
    // nothing yet.
    engine.Find("VeltraUI/Canvas/Splash")->GetComponent<Platform::UI::Image>()->SetAlpha(0.5f);
    Make(kPanelTemplate)->TryShow();
    EXPECT_TRUE(reports.empty());
}

TEST_F(KitViewTest, AnInactiveViewReportsHiddenAtOnceEvenWithOutAnimations) {
    auto view = Make(kPanelTemplate);
    // The view was never shown, so the half-second out fade would have nothing to fade and no
    // frame is needed.
    view->TryHide();
    EXPECT_EQ(reports, std::vector<std::string>{"hidden"});
}

// ---- controls ----

TEST_F(UIFixture, AToggleButtonRedrawsOnWriteAndOnClickButNotAtCreation) {
    Platform::UI::TemplateRegistry::Shared().RegisterJson("Tests/Toggle", R"({ "name": "Toggle",
        "rect": { "size": [100, 40] }, "image": { "raycast": true }, "button": {},
        "behaviours": [{ "class": "ToggleButton", "parts": { "imgOn": "On", "imgOff": "Off" } }],
        "children": [{ "name": "On" }, { "name": "Off" }] })");
    auto object = Platform::UI::TemplateRegistry::Shared().Instantiate(
        engine, "Tests/Toggle", SceneLayerConfig::Primary().Container().get());
    auto toggle = object->GetComponent<Engine::UI::ToggleButton>();
    ASSERT_TRUE(toggle);
    auto on = object->Find("On"), off = object->Find("Off");
    // Both children are active here, a state that a redraw would not leave, which proves that
    // creation did not redraw.
    EXPECT_TRUE(on->IsActiveSelf() && off->IsActiveSelf());  // as the template has them
    toggle->SetIsOn(false);
    EXPECT_FALSE(on->IsActiveSelf());
    EXPECT_TRUE(off->IsActiveSelf());
    // Invoking the event stands in for a click without going through pointer input. It flips the
    // false written above to true.
    object->GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(on->IsActiveSelf());
    EXPECT_FALSE(off->IsActiveSelf());
}

TEST_F(UIFixture, AResizableTextFieldsHeightFollowsItsText) {
    auto object = Platform::UI::CreateElement(*SceneLayerConfig::Primary().Container(), "Field");
    auto rect = Platform::UI::RectOf(*object);
    // The starting height of 10 differs from each height expected below, so a field that never
    // resized would fail.
    rect->SetSizeDelta({100, 10});
    auto field = object->AddComponent<Engine::UI::ResizableTextField>();
    field->SetFontSize(10);
    // 5 px a character, 20 to the line: the text wraps before "eeee", two lines of 12 px.
    field->SetText("aaaa bbbb cccc dddd eeee");
    // The width stays as set. The first four words take 19 characters, or 95 px; a fifth would
    // make 24 characters, or 120 px, which is over 100.
    EXPECT_FLOAT_EQ(rect->Size().x, 100);
    EXPECT_FLOAT_EQ(rect->Size().y, field->PreferredHeight(100));
    EXPECT_FLOAT_EQ(rect->Size().y, 24);
    // Empty text takes no height at all, not that of one empty line.
    field->SetText("");
    EXPECT_FLOAT_EQ(rect->Size().y, 0);
}

}  // namespace UITest

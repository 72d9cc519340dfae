/*
 * Checks the hint from both ends: the area that turns a press or a delayed show into a
 * ShowHintNotice, and the tooltip that lays itself out from such values. Area tests feed simulated
 * input and collect what PointerEnterAction receives. View tests instantiate the template under a
 * parent of known size, so each expected position can be worked out by hand. Component tests store
 * parameters in the state proxy before showing the hint, then watch for the InitializeHint notice
 * and the HideUIComponent that follows when the lifetime runs out.
 */
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Components/HintComponent.h"

#include "Project/GameUI/API/UICatalogues.h"

#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/UI/UITestSupport.h"
#include "Platform/UI/Input/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Engine::UI::SceneLayerConfig;
using Engine::UI::UIComponentConfigBase;
using Engine::UI::UINoticeKey;
using Platform::Scene::Vector2;
using Platform::Scene::Vector3;
using Project::GameUI::ShowHintNotice;
using Project::UI::HintAreaBehaviour;
using Project::UI::HintBehaviour;
using Project::UI::HintExtension;
using Project::UI::ProjectUINoticeKey;

class HintTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        ASSERT_NE(hintAsset, nullptr);
        // Maps the hint's asset to its registered template, so that showing the component builds
        // the same tooltip the view tests instantiate directly.
        provider->sources[hintAsset] = Platform::UI::TemplateRegistry::Shared().Find("Components/Hint");
        ASSERT_NE(provider->sources[hintAsset], nullptr);
        spy.Bind<ShowHintNotice>(*facade, ProjectUINoticeKey::InitializeHint);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    }

    // A 100 x 40 area centred at (200, 300) on the screen.
    std::shared_ptr<HintAreaBehaviour> MakeArea(bool clickAllowed = true) {
        auto canvas = Platform::UI::FindElement(engine, "VeltraUI/Canvas").object;
        auto object = Platform::UI::CreateElement(*canvas, "Area");
        auto rect = Platform::UI::RectOf(*object);
        rect->SetSize({100, 40});
        rect->SetPosition({200, 300, 0});
        object->AddComponent<Platform::UI::HitArea>();
        auto area = object->AddComponent<HintAreaBehaviour>();
        area->ChangeMessage("soundOn_hint");
        // The message set just before survives this call: the notices sent later still carry
        // soundOn_hint. The arguments that follow the title are the lifetime, the tooltip's size,
        // the tail's direction and whether a press may show the hint.
        area->Configure("", 5, {400, 120}, true, clickAllowed);
        area->PointerEnterAction = [this](const ShowHintNotice& notice) { sent.push_back(notice); };
        area->PointerExitAction = [this] { ++exits; };
        return area;
    }
    // Steps the engine after the press and again after the release, so each is handled in a frame
    // of its own. The two steps last 0.02 s together, short against the delays and lifetimes used
    // here.
    void Press(Vector2 at) {
        auto& input = Platform::UI::InputSystem::Of(engine);
        input.PointerDown(at);
        engine.Step(0.01);
        input.PointerUp(at);
        engine.Step(0.01);
    }
    // The tooltip under a parent 1000 wide centred at (500, 360).
    std::shared_ptr<HintBehaviour> MakeTooltip() {
        // Kept in a member because the looping tests destroy the parent, and the tooltip with it,
        // before they build the next one.
        parent = engine.CreateObject("Parent");
        parent->AddComponent<Platform::Scene::RectTransform>();
        auto rect = Platform::UI::RectOf(*parent);
        rect->SetSize({1000, 720});
        rect->SetPosition({500, 360, 0});
        auto object =
            Platform::UI::TemplateRegistry::Shared().Instantiate(engine, "Components/Hint", parent.get());
        // Null when the template could not be instantiated.
        return object ? object->GetComponent<HintBehaviour>() : nullptr;
    }
    std::shared_ptr<Platform::UI::RectTransform> Part(const std::shared_ptr<HintBehaviour>& hint,
                                                      const char* path) {
        // Dereferences the result of Find, so the path must exist in the tooltip's template.
        return Platform::UI::RectOf(*hint->Object()->Find(path));
    }
    std::vector<ShowHintNotice> InitializeNotices() const {
        return spy.On<ShowHintNotice>(ProjectUINoticeKey::InitializeHint);
    }
    Engine::UI::UIStateProxy& States() {
        return *facade->RetrieveProxy<Engine::UI::UIStateProxy>(
            Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    }

    // The game's catalogue entry: the set-up command reads the states stored under it.
    const UIComponentConfigBase& hintConfig = Project::UI::UIComponentConfig::Hint();
    // Initialised from hintConfig, which therefore has to be declared above it. The cast gives
    // null if the asset is of another type, and SetUp asserts against that.
    const Engine::Assets::AssetConfigBase* hintAsset =
        dynamic_cast<const Engine::Assets::AssetConfigBase*>(hintConfig.Asset());
    std::vector<ShowHintNotice> sent;
    int exits = 0;
    std::shared_ptr<Platform::SceneObject> parent;
};

// ---- the area ----

TEST_F(HintTest, APressSendsTheAreasHintDuringThePress) {
    auto area = MakeArea();
    auto& input = Platform::UI::InputSystem::Of(engine);
    input.PointerDown({200, 300});
    engine.Step(0.01);
    ASSERT_EQ(sent.size(), 1u);  // before the release
    const auto& notice = sent[0];
    EXPECT_EQ(notice.Title(), "");
    EXPECT_EQ(notice.Message(), "soundOn_hint");
    EXPECT_EQ(notice.Size().x, 400);
    EXPECT_EQ(notice.Size().y, 120);
    EXPECT_FLOAT_EQ(notice.Position().x, 200);
    EXPECT_FLOAT_EQ(notice.Position().y, 300);
    EXPECT_EQ(notice.Lifetime(), 5);
    // Half the height of the area, 40 / 2, and not of the tooltip, which is 120 high.
    EXPECT_EQ(notice.Offset(), 20);
    EXPECT_TRUE(notice.IsTailUp());
    EXPECT_FALSE(area->IsPending());

    // Texts changed after a show must appear in the next notice, so the area has to read them when
    // it sends.
    area->ChangeMessage("soundOff_hint");
    area->ChangeTitle("Sound");
    // Releases the first press, without which the pointer would still be down when Press starts
    // the second.
    input.PointerUp({200, 300});
    Press({200, 300});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Message(), "soundOff_hint");
    EXPECT_EQ(sent[1].Title(), "Sound");
}

TEST_F(HintTest, AreasThatMayNotShowSendNothingAndMissingActionsAreSkipped) {
    struct Case {
        const char* name;
        bool clickAllowed, enabled, actions;
    };
    // Each case switches off one of the three conditions and leaves the other two on, so a failure
    // points at a single cause.
    for (const auto& c : {Case{"no clicks", false, true, true}, Case{"disabled", true, false, true},
                          Case{"no actions", true, true, false}}) {
        SCOPED_TRACE(c.name);
        sent.clear();
        exits = 0;
        auto area = MakeArea(c.clickAllowed);
        area->SetIsEnabled(c.enabled);
        if (!c.actions) {
            area->PointerEnterAction = nullptr;
            area->PointerExitAction = nullptr;
        }
        Press({200, 300});
        area->OnPointerExit({});
        EXPECT_TRUE(sent.empty());
        // The exit action runs even for an area that may not show a hint; only the case with null
        // actions counts no exit.
        EXPECT_EQ(exits, c.actions ? 1 : 0);
        // The next case puts its area in the same place, so this one must be gone before the next
        // press.
        area->Object()->DestroyImmediate();
    }
}

TEST_F(HintTest, ADelayedShowRestartsOnAPressAndLeavingCancelsIt) {
    auto area = MakeArea();
    // With frames of 0.1 s, the restart comes at 0.6 s. Five more frames reach 1.1 s, when the
    // first timer would already have fired, but only 0.5 s of the second. Six more bring the
    // second to 1.1 s, and the single notice shows that the first was replaced rather than left
    // running.
    area->Show(1);
    Frames(6);  // 0.6 s
    EXPECT_TRUE(area->IsPending());
    area->Show(1);  // restarts
    Frames(5);      // 1.1 s from the first
    EXPECT_TRUE(sent.empty());
    Frames(6);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(area->IsPending());

    area->Show(1);
    // Leaving while the show is pending cancels it and still runs the exit action, although no
    // hint was shown for this request.
    area->OnPointerExit({});
    EXPECT_FALSE(area->IsPending());
    EXPECT_EQ(exits, 1);
    // Two seconds, twice the delay, so a timer that had survived would have fired.
    Frames(20);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(HintTest, ATemplatesAreaTakesItsSettings) {
    // Template parts are strings, so this also covers turning them into numbers and booleans.
    ASSERT_TRUE(Platform::UI::TemplateRegistry::Shared().RegisterJson("Tests/HintArea", R"({ "name": "Button",
      "rect": { "size": [200, 64] }, "hitArea": true,
      "behaviours": [{ "class": "HintAreaBehaviour",
                       "parts": { "hintText": "fullscreen_hint", "hintTitle": "Screen", "hintLifetime": "3",
                                  "width": "200", "height": "64", "isTailTop": "true", "isClickAllowed": "true" } }] })"));
    auto canvas = Platform::UI::FindElement(engine, "VeltraUI/Canvas").object;
    auto object =
        Platform::UI::TemplateRegistry::Shared().Instantiate(engine, "Tests/HintArea", canvas.get());
    auto area = object->GetComponent<HintAreaBehaviour>();
    ASSERT_NE(area, nullptr);
    // The engine's full-screen button finds it as its hint area.
    EXPECT_EQ(object->GetComponent<Engine::UI::HintAreaBehaviour>(), area);
    area->PointerEnterAction = [this](const ShowHintNotice& notice) { sent.push_back(notice); };
    Platform::UI::RectOf(*object)->SetPosition({400, 500, 0});
    Press({400, 500});
    ASSERT_EQ(sent.size(), 1u);
    // Compares the whole notice. The offset of 32 is half the area's height of 64, and the
    // position is where the object was moved after it was built.
    EXPECT_EQ(sent[0], ShowHintNotice("Screen", "fullscreen_hint", {200, 64}, {400, 500, 0}, 3, 32, true));
}

// ---- the tooltip's view ----

TEST_F(HintTest, OneTailPieceAtATimeAndTheDistanceToIt) {
    auto hint = MakeTooltip();
    ASSERT_NE(hint, nullptr);
    // Going back to true at the end shows that switching works in both directions and does not
    // just depend on the template's initial state.
    for (const bool up : {true, false, true}) {
        hint->SetMiddleTransform(up);
        EXPECT_EQ(hint->Object()->Find("Frame/MiddleTailUp")->IsActiveSelf(), up);
        EXPECT_EQ(hint->Object()->Find("Frame/MiddleTailDown")->IsActiveSelf(), !up);
        EXPECT_EQ(hint->TransformMiddlePart(),
                  Part(hint, up ? "Frame/MiddleTailUp" : "Frame/MiddleTailDown"));
        // The middle piece is the body's height plus the 16-pixel tail.
        EXPECT_FLOAT_EQ(hint->GetDistanceToTail(), 136 - 60);
    }
}

TEST_F(HintTest, PlacesTheTooltipBelowOrAboveTheAreaAndSlidesInFromItsSide) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "tail up" : "tail down");
        auto hint = MakeTooltip();
        hint->SetPositionAndSize({400, 120}, {500, 400, 0}, 20, up);
        // The area's y of 400 is 40 above the parent's centre at 360. The tooltip's centre lies 8
        // + 20 + 76 = 104 away from that: at 40 - 104 = -64 with the tail up, so below the area,
        // and at 144 with the tail down.
        const float expected = up ? 40 - (8 + 20 + 76) : 40 + (8 + 20 + 76);
        EXPECT_FLOAT_EQ(hint->TransformTotal()->AnchoredPosition().y, expected);
        EXPECT_FLOAT_EQ(hint->UiElement()->RestingPosition.y, expected);
        // The slide starts 24 closer to the area than it ends: from -40 to -64 below it, or from
        // 120 to 144 above it.
        EXPECT_FLOAT_EQ(hint->UiElement()->CustomStartPosition.y, expected + (up ? 24 : -24));
        EXPECT_TRUE(hint->UiElement()->UseCustomStartPosition);
        EXPECT_EQ(hint->LastOverflow(), 0);
        parent->DestroyImmediate();
    }
}

TEST_F(HintTest, MovesBackFromEitherEdgeAndKeepsTheTailOverTheArea) {
    // The frame's two halves share the width less the tail's 48 between them; a move back lengthens
    // the half on the side it moves away from and shortens the other by as much, so the tail stays
    // over the area.
    struct Case {
        float width, x, overflow, left, right;
    };
    // Anchored x is the world x minus the parent's centre (500).
    const Case cases[] = {
        {600, 300, 100, 376, 176},    // 300 + 300 - 500; halves of 276
        {600, 600, 260, 536, 16},     // capped at 300 - 40
        {600, -300, -100, 176, 376},  // -500 - (-300 - 300): back from the left edge
        {600, -600, -260, 16, 536},   // capped the same way
        {60, 480, 0, 6, 6},           // narrower than twice the limit: no correction at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " wide at " + std::to_string(c.x));
        auto hint = MakeTooltip();
        hint->SetPositionAndSize({c.width, 120}, {500 + c.x, 360, 0}, 20, true);
        EXPECT_FLOAT_EQ(hint->LastOverflow(), c.overflow);
        EXPECT_FLOAT_EQ(hint->UiElement()->RestingPosition.x, c.x - c.overflow);
        // The start position gets the same horizontal correction as the resting one, so the
        // tooltip slides straight up or down.
        EXPECT_FLOAT_EQ(hint->UiElement()->CustomStartPosition.x, c.x - c.overflow);
        // The tail moves within the frame by as much as the frame moved back, so the two cancel
        // out: in the first case 200 + 100 = 300, the area's own x.
        EXPECT_FLOAT_EQ(Part(hint, "Frame/MiddleTailUp")->AnchoredPosition().x, c.overflow);
        EXPECT_FLOAT_EQ(Part(hint, "Frame/Left")->Size().x, c.left);
        EXPECT_FLOAT_EQ(Part(hint, "Frame/Right")->Size().x, c.right);
        parent->DestroyImmediate();
    }
    // No width at all: nothing moves.
    auto hint = MakeTooltip();
    // Half of a zero width less 40 would give a negative cap, as in the narrow case above.
    hint->SetPositionAndSize({0, 120}, {500, 360, 0}, 20, true);
    EXPECT_FLOAT_EQ(hint->LastOverflow(), 0);
    EXPECT_FLOAT_EQ(hint->UiElement()->RestingPosition.x, 0);
    EXPECT_FLOAT_EQ(Part(hint, "Frame/MiddleTailUp")->AnchoredPosition().x, 0);
}

TEST_F(HintTest, ContentWithAndWithoutATitle) {
    auto hint = MakeTooltip();
    auto* object = hint->Object();
    hint->SetContent("soundOn_hint", "");
    // An empty title hides its text object, and the message box takes over the room: 100 high here
    // against 64 once there is a title.
    EXPECT_FALSE(object->Find("TxtTitle")->IsActiveSelf());
    EXPECT_EQ(Part(hint, "TxtMessage")->Size().y, 100);
    EXPECT_EQ(Part(hint, "TxtMessage")->Size().x, 376);
    auto message = object->Find("TxtMessage")->GetComponent<Platform::UI::Text>();
    EXPECT_EQ(message->Alignment(), Platform::UI::TextAlignment::MiddleCenter);
    // Checks the localisation term, not the displayed text, so the result does not depend on a
    // loaded language.
    EXPECT_EQ(object->Find("TxtMessage")->GetComponent<Platform::UI::Localize>()->Term(), "soundOn_hint");

    hint->SetContent("UnlockFromLevel2", "Locked");
    EXPECT_TRUE(object->Find("TxtTitle")->IsActiveSelf());
    EXPECT_EQ(Part(hint, "TxtMessage")->Size().y, 64);
    EXPECT_EQ(message->Alignment(), Platform::UI::TextAlignment::UpperCenter);
    EXPECT_EQ(object->Find("TxtTitle")->GetComponent<Platform::UI::Localize>()->Term(), "Locked");

    // The sound button's small bubble: the message box spans it and its text sits in its middle,
    // not near the top of a box made for a large tooltip.
    hint->SetPositionAndSize({200, 64}, {640, 360, 0}, 0, true);
    // Set after the resize, so the message box has to follow the tooltip's current size and not
    // the one its template came with.
    hint->SetContent("soundOn_hint", "");
    const auto body = Platform::UI::RectOf(*object)->WorldRect();
    const auto box = Part(hint, "TxtMessage")->WorldRect();
    // 24 less than the tooltip's width of 200.
    EXPECT_FLOAT_EQ(box.width, 176);
    // Compares centres in world coordinates, because the box and the body have different parents
    // and anchors to measure from; the tolerance absorbs rounding.
    EXPECT_NEAR(box.y + box.height / 2, body.y + body.height / 2, 0.01);
    EXPECT_TRUE(box.y >= body.y && box.YMax() <= body.YMax()) << box.y << " " << box.height;
}

// ---- the component ----

TEST_F(HintTest, TheTooltipShowsWithTheStoredParametersAndHidesAfterItsLifetime) {
    const ShowHintNotice stored("Sound", "soundOn_hint", {400, 120}, {640, 600, 0}, 5, 20, true);
    // Has to happen before Show: the set-up command looks for the parameters under this config and
    // key while the component is being installed.
    States().SetComponentState(
        &hintConfig, std::string(Project::UI::HintInitializeComponentCommand::InitialParameters), stored);
    Show(hintConfig);
    ASSERT_TRUE(Installed<HintExtension>());
    ASSERT_EQ(InitializeNotices().size(), 1u);
    EXPECT_EQ(InitializeNotices()[0], stored);
    auto view = Platform::UI::FindByName(engine, "Hint");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsActiveSelf());
    EXPECT_EQ(Platform::UI::RectOf(*view)->Size().x, 400);  // placed before it showed
    EXPECT_EQ(view->Find("TxtTitle")->GetComponent<Platform::UI::Localize>()->Term(), "Sound");
    // The stored state stays for the next tooltip.
    EXPECT_TRUE(States().GetComponentStates(&hintConfig).contains("InitialParameters"));

    // The lifetime is 5 s, so nothing may be sent at 4.9 s, and two more frames take it to 5.1 s.
    // The comparison with a one-element vector also rules out a second hide.
    Frames(49);  // 4.9 s
    EXPECT_TRUE(spy.On<const UIComponentConfigBase*>(UINoticeKey::HideUIComponent).empty());
    Frames(2);
    EXPECT_EQ(spy.On<const UIComponentConfigBase*>(UINoticeKey::HideUIComponent),
              (std::vector<const UIComponentConfigBase*>{&hintConfig}));
    Frames(5);  // the fade out
    EXPECT_FALSE(Installed<HintExtension>());
}

TEST_F(HintTest, WithoutStoredParametersTheEmptyHintHidesOneFrameLater) {
    Show(hintConfig);
    ASSERT_EQ(InitializeNotices().size(), 1u);
    // With nothing stored, the notice equals a default-built one, so the set-up still runs but has
    // no content to show.
    EXPECT_EQ(InitializeNotices()[0], ShowHintNotice());
    EXPECT_TRUE(spy.On<const UIComponentConfigBase*>(UINoticeKey::HideUIComponent).empty());
    // A step of 0.01 s is enough, so the empty hint does not wait for a lifetime; the check before
    // it shows that the hide is not sent during Show itself.
    engine.Step(0.01);
    EXPECT_EQ(spy.On<const UIComponentConfigBase*>(UINoticeKey::HideUIComponent).size(), 1u);
}

TEST_F(HintTest, RemovalStopsTheHideTimer) {
    Show(hintConfig);
    // Removed before the step in which the empty hint would send its hide, as the test above
    // shows. Three further frames without a notice mean that the timer went with the extension.
    facade->RemoveExtension(Quillon::TypeKey::Of<HintExtension>());
    EXPECT_FALSE(Installed<HintExtension>());
    Frames(3);
    EXPECT_TRUE(spy.On<const UIComponentConfigBase*>(UINoticeKey::HideUIComponent).empty());
}

}  // namespace

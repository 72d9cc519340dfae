#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UIComponents.h"
#include "UITestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace UITest {

using Engine::UI::ExtensionClass;
using Engine::UI::SceneLayerConfig;
using TestSupport::HasLine;

class UIComponentsTest : public UIFixture {
protected:
    TestComponentConfig panel{ExtensionClass::Of<TestExtension>(), &panelAsset, &SceneLayerConfig::Primary()};
    TestComponentConfig other{ExtensionClass::Of<OtherExtension>(), &panelAsset,
                              &SceneLayerConfig::Primary()};
    // A tab: shown inside a container its popup gives, so it has no layer.
    TestComponentConfig tab{ExtensionClass::Of<TestExtension>(), &panelAsset, nullptr};

    std::shared_ptr<Platform::SceneObject> ViewOf(const UIComponentConfigBase& config) const {
        auto* layer = config.Layer();
        if (!layer || !layer->Container()) return nullptr;
        for (const auto& child : layer->Container()->Children())
            if (child->IsAlive() && child->GetComponent<TestView>()) return child;
        return nullptr;
    }
};

TEST_F(UIComponentsTest, ShowRegistersWithinTheSendAndTheAnimationsEndInShownAndHidden) {
    Show(panel);
    // The template was loaded: the extension, its mediator and the view exist already.
    ASSERT_TRUE(Installed<TestExtension>());
    auto view = ViewOf(panel);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Reports().empty());
    Frames(6);
    EXPECT_EQ(Reports(), std::vector<std::string>{"UINoticeKey.UIComponentShown"});

    Hide(panel);
    EXPECT_TRUE(Installed<TestExtension>());  // the out animation plays first
    Frames(6);
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"UINoticeKey.UIComponentShown", "UINoticeKey.UIComponentHidden"}));
    EXPECT_FALSE(Installed<TestExtension>());
    EXPECT_FALSE(facade->HasMediator(Quillon::TypeKey::Of<TestMediator>()));
    EXPECT_FALSE(view->IsAlive());

    Show(panel);
    auto fresh = ViewOf(panel);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, view);
}

TEST_F(UIComponentsTest, TheViewGoesIntoTheGivenContainerOrTheLayersAndATabNeedsOne) {
    auto holder = Platform::UI::CreateElement(*SceneLayerConfig::Popups().Container(), "TabHolder");
    Show(panel, holder);
    ASSERT_EQ(holder->ChildCount(), 1u);
    EXPECT_TRUE(holder->GetChild(0)->GetComponent<TestView>());
    EXPECT_FALSE(ViewOf(panel));
    facade->RemoveExtension(Quillon::TypeKey::Of<TestExtension>());

    Show(panel);
    EXPECT_TRUE(ViewOf(panel));
    facade->RemoveExtension(Quillon::TypeKey::Of<TestExtension>());

    EXPECT_THROW(Show(tab), std::invalid_argument);
    EXPECT_FALSE(Installed<TestExtension>());
}

TEST_F(UIComponentsTest, HidingWhileTheTemplateLoadsMeansItNeverShows) {
    provider->loadAtOnce = false;
    Show(panel);
    Hide(panel);
    provider->Complete(&panelAsset);
    Frames(10);
    EXPECT_FALSE(Installed<TestExtension>());
    EXPECT_TRUE(Reports().empty());
}

// A registration that named a container is not cancelled by the hide; when that container has
// gone meanwhile (a tab whose popup closed), the registration is dropped with a warning.
TEST_F(UIComponentsTest, ARegistrationIntoADestroyedContainerIsDropped) {
    provider->loadAtOnce = false;
    auto holder = Platform::UI::CreateElement(*SceneLayerConfig::Popups().Container(), "TabHolder");
    Show(panel, holder);
    Hide(panel);
    holder->Destroy();
    provider->Complete(&panelAsset);
    EXPECT_FALSE(Installed<TestExtension>());
    EXPECT_TRUE(HasLine(Lines(), "has been destroyed; it is not shown", "W"));
}

// Two shows while the template loads queue two registrations; the second only warns, so the
// notices queued after it still go out and a second component over the same template shows.
TEST_F(UIComponentsTest, ASecondPendingRegistrationWarnsAndLetsTheNextOneThrough) {
    provider->loadAtOnce = false;
    Show(panel);
    Show(panel);
    Show(other);
    EXPECT_NO_THROW(provider->Complete(&panelAsset));
    EXPECT_TRUE(Installed<TestExtension>());
    EXPECT_TRUE(Installed<OtherExtension>());
    EXPECT_TRUE(HasLine(Lines(), "The UIComponent is already shown", "W"));
}

TEST_F(UIComponentsTest, HidingOneLeavesTheOtherAndRepeatsOnlyWarn) {
    Show(panel);
    Show(other);
    Frames(6);
    Hide(panel);
    Hide(panel);
    Frames(6);
    EXPECT_FALSE(Installed<TestExtension>());
    EXPECT_TRUE(Installed<OtherExtension>());
    EXPECT_TRUE(ViewOf(other));
    // The second hide reached a view that was already hiding.
    EXPECT_TRUE(HasLine(Lines(), "has already been hidden", "W"));
    Show(other);
    EXPECT_TRUE(HasLine(Lines(), "The UIComponent is already shown", "W"));
}

TEST_F(UIComponentsTest, TryShowWithADelayWaitsScaledTimeAndTryShowTwiceWarns) {
    TestComponentConfig quiet{ExtensionClass::Of<TestExtension>(), &panelAsset, &SceneLayerConfig::Primary()};
    Show(quiet);
    auto view = ViewOf(quiet)->GetComponent<TestView>();
    view->TryShow();
    EXPECT_TRUE(HasLine(Lines(), "has already been shown", "W"));

    auto lone =
        Platform::UI::Instantiate(engine, Platform::UI::TemplateRegistry::Shared().Find("Tests/Panel"),
                                  SceneLayerConfig::Overall().Container().get());
    auto late = lone->GetComponent<TestView>();
    int shown = 0;
    late->OnShownAction = [&] { ++shown; };
    engine.SetTimeScale(0.5);
    late->TryShow(1.0);
    Frames(15);  // 1.5 s of frames are 0.75 s of scaled time
    EXPECT_FALSE(late->IsShown());
    Frames(8);
    EXPECT_TRUE(late->IsShown());
    Frames(12);  // the half-second fade in
    EXPECT_EQ(shown, 1);
}

// A component that fails to build raises to its sender and leaves nothing behind: neither the
// extension (which would count it as shown for good) nor the commands it bound nor a view.
class BindingExtension : public Engine::UI::UIComponentExtension<TestMediator> {
public:
    using UIComponentExtension::UIComponentExtension;

protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override {
        table.BindCommand<TestSupport::SimpleSpyCommand>(UINoticeKey::ShowPendingScreen);
    }
};

TEST_F(UIComponentsTest, AMisconfiguredComponentRaisesAndIsNotInstalled) {
    Engine::Assets::ObjectTemplateAssetConfigBase missing{"Missing", {"tests"}, "Missing"};
    TestComponentConfig noBehaviour{ExtensionClass::Of<BindingExtension>(), &bareAsset,
                                    &SceneLayerConfig::Primary()};
    TestComponentConfig noContainer{ExtensionClass::Of<BindingExtension>(), &panelAsset, nullptr};
    const auto before = facade->TakeCensus();
    const auto childrenBefore = SceneLayerConfig::Primary().Container()->ChildCount();
    for (const auto* config : {&noBehaviour, &noContainer}) {
        EXPECT_THROW(Show(*config), std::invalid_argument) << config->ToString();
        EXPECT_FALSE(Installed<BindingExtension>());
        EXPECT_EQ(facade->TakeCensus().commands, before.commands);
        engine.Step(0.1);
        EXPECT_EQ(SceneLayerConfig::Primary().Container()->ChildCount(), childrenBefore);
    }
    // A template that is not loaded only logs.
    TestComponentConfig unloaded{ExtensionClass::Of<BindingExtension>(), &missing,
                                 &SceneLayerConfig::Primary()};
    Show(unloaded);
    EXPECT_FALSE(Installed<BindingExtension>());
    EXPECT_TRUE(HasLine(Lines(), "Can't create the object with name \"Missing\"", "E"));
    // A component without its asset of a known kind is refused with the asset error.
    TestComponentConfig noAsset{ExtensionClass::Of<BindingExtension>(), nullptr,
                                &SceneLayerConfig::Primary()};
    Show(noAsset);
    EXPECT_TRUE(
        HasLine(Lines(), "The AssetConfig is null or doesn't inherit from INamedAssetConfig type", "E"));
}

class TestScene : public Engine::UI::SceneConfigBase {
public:
    TestScene(std::string name, std::vector<const UIComponentConfigBase*> components)
        : SceneConfigBase(std::move(name), std::move(components)) {}
};

// During a scene switch the hidden and shown accounts end each phase with its last component.
TEST_F(UIComponentsTest, TheLastHiddenAndShownComponentsEndTheSwitchPhases) {
    using Scene = const Engine::UI::SceneConfigBase*;
    spy.Bind<Scene>(*facade, UINoticeKey::SceneHidden);
    spy.Bind<Scene>(*facade, UINoticeKey::SceneShown);
    TestScene lobby("Lobby", {&panel}), game("Game", {&other});
    auto scenes =
        facade->RetrieveProxy<Engine::UI::SceneProxy>(Quillon::TypeKey::Of<Engine::UI::SceneProxy>());
    scenes->SetCurrentScene(&lobby);
    Show(panel);
    Frames(6);
    scenes->SetNextScene(&game);
    scenes->SetComponentList(lobby.Components());
    Hide(panel);
    Frames(6);
    scenes->SetComponentList(game.Components());
    Show(other);
    Frames(6);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"UINoticeKey.UIComponentShown", "UINoticeKey.SceneHidden",
                                                   "UINoticeKey.UIComponentHidden", "UINoticeKey.SceneShown",
                                                   "UINoticeKey.UIComponentShown"}));
    EXPECT_EQ(spy.On<Scene>(UINoticeKey::SceneHidden), std::vector<Scene>{&lobby});
    EXPECT_EQ(spy.On<Scene>(UINoticeKey::SceneShown), std::vector<Scene>{&game});
}

// Close: the component's click sound, played once, then the hide; without a sound no request.
TEST_F(UIComponentsTest, CloseRequestsTheClickSoundWhenThereIsOneThenHides) {
    using Engine::Audio::RequestAudioNotice;
    spy.Bind<RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
    Engine::Assets::AssetConfigBase clip("Click", Engine::Assets::AssetTypeConfig::Audio(), std::nullopt,
                                         "click", ".ogg", false, true);
    Engine::Audio::SoundConfigBase click(clip);
    TestComponentConfig loud{ExtensionClass::Of<TestExtension>(), &panelAsset, &SceneLayerConfig::Primary(),
                             &click};
    for (const auto* config : {&panel, &loud}) {
        spy.Clear();
        Show(*config);
        Frames(6);
        ViewOf(*config)->GetComponent<TestView>()->CloseAction();
        Frames(6);
        const auto requests = spy.On<RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request);
        if (config == &loud) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].Config, &click);
            EXPECT_EQ(requests[0].RepeatCount, 0);
        } else {
            EXPECT_TRUE(requests.empty());
        }
        EXPECT_FALSE(Installed<TestExtension>());
        EXPECT_EQ(spy.Keys().back(), "UINoticeKey.UIComponentHidden");
    }
}

TEST_F(UIComponentsTest, HiddenWithoutAConfigIsAnErrorAndAHideOfNothingDoesNothing) {
    facade->SendNotice(UINoticeKey::UIComponentHidden, static_cast<const UIComponentConfigBase*>(nullptr));
    EXPECT_TRUE(HasLine(Lines(), "Config is null", "E"));
    EXPECT_NO_THROW(Hide(panel));
    EXPECT_FALSE(Installed<TestExtension>());
}

}  // namespace UITest

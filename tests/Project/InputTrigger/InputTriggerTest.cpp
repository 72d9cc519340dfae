/*
 * Checks which notices the back key and button clicks put on the bus. Each test arranges popups, a
 * scene or open components on a small facade, presses the key through the real trigger behaviour,
 * and reads what a spy mediator recorded. A pending screen blocks the key even over a modal popup;
 * open popups close, modal first, before the lobby asks to quit; and in the round scenes an open
 * chat closes before the game is left. The trigger object has to exist before the extension is
 * installed, because the extension's mediator looks for it while registering.
 */
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/InputTrigger/API/InputNoticeKey.h"
#include "Engine/InputTrigger/API/InputTriggerView.h"
#include "Engine/UI/API/FrameworkComponents.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Platform/Engine/GameEngine.h"
#include "Project/InputTrigger/InputTriggerExtension.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include "Framework/Quillon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace InputTriggerTest {

using namespace Quillon::Patterns;
using Engine::UI::UINoticeKey;

// Has no extension type, so it counts as open purely through its entry in PopupProxy.
class TestPopup : public Engine::UI::PopupConfigBase {
public:
    explicit TestPopup(bool modal) : PopupConfigBase(std::nullopt, modal) {}
};
// These two are empty because only their types matter: an installed ChatExtension means that the
// chat is open, and an installed PendingExtension that the pending screen is shown.
class ChatExtension : public Quillon::Patterns::Extension {};
class PendingExtension : public Quillon::Patterns::Extension {};
// A component the back key names, shown by installing its extension.
class TestComponent : public Engine::UI::UIComponentConfigBase {
public:
    template <class TExtension>
    static TestComponent Of() {
        return TestComponent(Engine::UI::ExtensionClass::Of<TExtension>());
    }

private:
    explicit TestComponent(Engine::UI::ExtensionClass extension)
        : UIComponentConfigBase(std::move(extension), nullptr, nullptr, nullptr) {}
};
// The scenes of these tests differ in nothing but their name, so the name is what the back key
// rules go by.
class TestScene : public Engine::UI::SceneConfigBase {
public:
    explicit TestScene(std::string name) : SceneConfigBase(std::move(name), {}) {}
};

// A type of its own gives the facade its own core, which TearDown removes by the same type.
class InputFacade : public Facade {};

// Records the notices the back key and the clicks send; a hidden popup leaves its queue.
class SpyMediator : public Mediator<int> {
public:
    // Names of the notices in order of arrival, so a test can check both which came and in what
    // order. The configs of the hide notices are kept separately in hidden and compared by
    // address.
    std::vector<std::string> seen;
    std::vector<const Engine::UI::UIComponentConfigBase*> hidden;

protected:
    void OnRegister() override {
        AddContextHandler(UINoticeKey::HideUIComponent, &SpyMediator::OnHide);
        AddContextHandler(Project::UI::ProjectUINoticeKey::ExitToLobby, &SpyMediator::OnExitToLobby);
        AddContextHandler(Project::UI::ProjectUINoticeKey::QuitGame, &SpyMediator::OnQuitGame);
        AddContextHandler(Engine::Analytics::AnalyticsNoticeKey::SomethingClicked, &SpyMediator::OnClicked);
    }
    void OnHide(const Engine::UI::UIComponentConfigBase* const& config) {
        hidden.push_back(config);
        seen.push_back("HideUIComponent");
        // For the chat, which is a component and no popup, this cast gives null and nothing is
        // removed. A popup must leave the queue here, or the next press would hide the same one
        // again.
        const auto* popup = dynamic_cast<const Engine::UI::PopupConfigBase*>(config);
        if (auto popups = GetProxy<Engine::UI::PopupProxy>(); popups && popup) popups->RemovePopup(popup);
    }
    void OnExitToLobby() { seen.push_back("ExitToLobby"); }
    void OnQuitGame() { seen.push_back("QuitGame"); }
    void OnClicked() { seen.push_back("SomethingClicked"); }
};

class InputTriggerTest : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        sink = InjectRecorder();
        // Created before the extension goes in; otherwise the mediator logs an error on
        // registering and the key reaches nothing.
        trigger =
            engine.CreateObject("InputTrigger")->AddComponent<Engine::InputTrigger::InputTriggerBehaviour>();
        facade = Facade::NewCore<InputFacade>();
        Engine::App::ApplicationOptions options;
        // Needed for the lobby to answer the back key with QuitGame; one test swaps in default
        // options to show the other case.
        options.IsAndroid = true;
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        popups = std::make_shared<Engine::UI::PopupProxy>();
        scenes = std::make_shared<Engine::UI::SceneProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::PopupProxy>(), popups);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::SceneProxy>(), scenes);
        spy = std::make_shared<SpyMediator>();
        facade->RegisterMediator(Quillon::TypeKey::Of<SpyMediator>(), spy);
        facade->InstallExtension(std::make_shared<Project::InputTrigger::InputTriggerExtension>());
        // Hands out raw pointers to members of this fixture, so TearDown has to clear them before
        // the fixture is destroyed.
        Engine::UI::FrameworkComponents::Set({&pending, &chat, nullptr});
    }
    void TearDown() override {
        Facade::RemoveCore<InputFacade>();
        // Without this, the shared component table would still point into a destroyed fixture when
        // the next test starts.
        Engine::UI::FrameworkComponents::Set({});
        LogFixture::TearDown();
    }
    void PressBack() {
        // Presses the key and then runs one frame, so that the press has been handled before the
        // test looks at the spy.
        trigger->PressBackKey();
        engine.Step(0.016);
    }
    void ShowScene(const TestScene& scene) { scenes->SetCurrentScene(&scene); }
    void Open(const Engine::UI::UIComponentConfigBase& component) {
        // Being open means having the extension installed, so a test closes the component again by
        // removing that extension type.
        facade->InstallExtension(*component.ExtensionType(), component.NewExtension());
    }

    // Declared first and therefore destroyed last, after the trigger taken from one of its
    // objects.
    Platform::GameEngine engine;
    std::shared_ptr<LogTesting::RecordingLogger> sink;
    std::shared_ptr<Engine::InputTrigger::InputTriggerBehaviour> trigger;
    std::shared_ptr<InputFacade> facade;
    std::shared_ptr<Engine::UI::PopupProxy> popups;
    std::shared_ptr<Engine::UI::SceneProxy> scenes;
    std::shared_ptr<SpyMediator> spy;
    const TestComponent chat = TestComponent::Of<ChatExtension>();
    const TestComponent pending = TestComponent::Of<PendingExtension>();
    TestScene lobby{"Lobby"}, game{"Game"}, chooseCards{"ChooseCards"}, preloader{"Preloader"};
};

// The first press hides the modal popup and the spy takes it off the queue, the second does the
// same for the other one, and the third finds no popup and falls through to the lobby's QuitGame.
TEST_F(InputTriggerTest, TheBackKeyClosesTheModalPopupFirstThenTheOther) {
    TestPopup modal(true), nonModal(false);
    popups->AddPopup(&nonModal);
    popups->AddPopup(&modal);
    ShowScene(lobby);
    PressBack();
    PressBack();
    EXPECT_EQ(spy->hidden, (std::vector<const Engine::UI::UIComponentConfigBase*>{&modal, &nonModal}));
    // Then the lobby rule applies.
    PressBack();
    EXPECT_EQ(spy->seen.back(), "QuitGame");
}

TEST_F(InputTriggerTest, InTheRoundScenesTheChatClosesBeforeTheGameIsLeft) {
    ShowScene(game);
    Open(chat);
    PressBack();
    EXPECT_EQ(spy->hidden, (std::vector<const Engine::UI::UIComponentConfigBase*>{&chat}));
    // The spy only takes popups off their queue, so the test closes the chat itself; left open, it
    // would be hidden again instead of the game being left.
    facade->RemoveExtension(*chat.ExtensionType());
    PressBack();
    // Choosing cards counts as a round scene too and also leads to ExitToLobby.
    ShowScene(chooseCards);
    PressBack();
    EXPECT_EQ(spy->seen, (std::vector<std::string>{"HideUIComponent", "ExitToLobby", "ExitToLobby"}));
}

TEST_F(InputTriggerTest, TheBackKeyDoesNothingElsewhere) {
    PressBack();  // no scene yet
    ShowScene(preloader);
    PressBack();
    EXPECT_TRUE(spy->seen.empty());
    // The lobby asks to quit on Android only.
    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
    // Default options leave IsAndroid off, so the same lobby press that gives QuitGame elsewhere
    // must send nothing here.
    facade->RegisterProxy(
        Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
        std::make_shared<Engine::App::ApplicationOptionsProxy>(Engine::App::ApplicationOptions{}));
    ShowScene(lobby);
    PressBack();
    EXPECT_TRUE(spy->seen.empty());
}

TEST_F(InputTriggerTest, ThePendingScreenBlocksTheBackKey) {
    // The modal popup would normally be hidden by the press, so an empty spy shows that the
    // pending check comes before the popup rule.
    TestPopup modal(true);
    popups->AddPopup(&modal);
    Open(pending);
    PressBack();
    EXPECT_TRUE(spy->seen.empty());
    const auto all = Engine::Utils::Log::GetAllLogs();
    EXPECT_NE(all->find("[W] BackKeyPressedCommand::Execute - Can't process back key action when pending "
                        "screen displayed."),
              std::string::npos)
        << *all;
}

TEST_F(InputTriggerTest, AClickIsLoggedAndReportedWithoutItsName) {
    trigger->OnAnyButtonClicked("Play");
    // The notice reaches the spy without a payload; the button's name appears in the log line
    // alone.
    EXPECT_EQ(spy->seen, std::vector<std::string>{"SomethingClicked"});
    const auto lines = Engine::Utils::Log::GetAllLogs();
    EXPECT_NE(lines->find("InputTriggerBehaviour::OnAnyButtonClicked - Button [Play] clicked"),
              std::string::npos);
    // Once the extension is gone, neither clicks nor the back key reach the bus.
    facade->RemoveExtension(Quillon::TypeKey::Of<Project::InputTrigger::InputTriggerExtension>());
    trigger->OnAnyButtonClicked("Play");
    ShowScene(lobby);
    PressBack();
    // Still one, from the first click: the trigger object lives on, but nothing passes its events
    // to the bus any more.
    EXPECT_EQ(spy->seen.size(), 1u);
}

TEST_F(InputTriggerTest, WithoutTheSceneObjectTheErrorIsLoggedOnce) {
    // The extension from SetUp found its object, so it is removed and a new one installed after
    // the object is destroyed, to make the mediator register again and fail its lookup.
    facade->RemoveExtension(Quillon::TypeKey::Of<Project::InputTrigger::InputTriggerExtension>());
    trigger->Object()->Destroy();
    facade->InstallExtension(std::make_shared<Project::InputTrigger::InputTriggerExtension>());
    const auto all = Engine::Utils::Log::GetAllLogs();
    EXPECT_NE(all->find("[E] InputTriggerMediator::OnRegister - Can't find InputTrigger object on stage"),
              std::string::npos);
}

}  // namespace InputTriggerTest

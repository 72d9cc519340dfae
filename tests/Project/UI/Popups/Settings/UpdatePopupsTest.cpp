// The game-update and application-update prompts and the round-in-progress question over the
// game's UI.
#include "Project/UI/Popups/SettingsPopupsTestSupport.h"

#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/InputTrigger/API/InputTriggerView.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/ClientVersion/Impl/Controller/CheckClientVersionStatusCommand.h"
#include "Project/InputTrigger/InputTriggerExtension.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

namespace SettingsPopupsTest {

using Engine::ClientVersion::ClientVersionStatus;
using Engine::ExternalInterface::ExternalInterfaceNoticeKey;

// The tests drive one prompt at a time and read its effects in three places: the reload count of
// the host page, the notices caught by the spy, and the popup's own parts and stored state. The
// set-up gives the facade the page, a store link and the spied keys before a popup is opened.
class UpdatePopupsTest : public PopupWorld {
protected:
    void SetUp() override {
        PopupWorld::SetUp();
        facade->RegisterProxy<Engine::ExternalInterface::IExternalInterfaceService>(page);
        auto settings = std::make_shared<Project::Settings::ProjectSettingsProxy>();
        // The application-update test expects exactly this string as the payload of the OpenUrl
        // notice, so the two must change together.
        settings->SetStoreLink("market://details?id=heathmoor");
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Settings::ProjectSettingsProxy>(), settings);
        spy.Bind<std::string>(*facade, ExternalInterfaceNoticeKey::OpenUrl);
        spy.BindSimple(*facade, Project::UI::ProjectUINoticeKey::HideGame);
        // The payload types named in these bindings are the ones the tests later ask for with On:
        // a string for the address, a bool for the log-out. HideGame is bound without a payload,
        // so only its count and its place among the keys are checked.
        spy.Bind<bool>(*facade, Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey());
    }
    // Changes the shared options in place, so the value holds until the next call; the test sets
    // it before opening the popup.
    void SetMobile(bool mobile) {
        facade->RetrieveProxy<Engine::App::ApplicationOptionsProxy>(
                  Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>())
            ->Data.IsMobilePlatform = mobile;
    }
    // The extra frame lets the popup take in the new state before the checks that follow.
    void Broker(const std::string& state) {
        facade->SendNotice(Project::BingoGame::BingoGameNoticeKey::BrokerStateReceived, state);
        Frames(1);
    }
    // Created with the fixture, before SetUp runs, and kept here so that a test reads the count
    // from the same object the facade was given.
    std::shared_ptr<FakeHostPage> page = std::make_shared<FakeHostPage>();
};

// Takes the prompt from waiting to ready, back to waiting and to ready again, on both platforms.
// Just the ready description and button term differ between them.
TEST_F(UpdatePopupsTest, TheGameUpdateFollowsEveryBrokerState) {
    struct Case {
        bool mobile;
        const char* title;
        const char* description;
        const char* button;
    };
    const auto& popup = PopupConfig::UpdateGame();
    for (const Case& c :
         {Case{true, "good_news", "systemdialog_game_updated_description_mobile", "CONTINUE"},
          Case{false, "good_news", "systemdialog_game_updated_description", "reload"}}) {
        SCOPED_TRACE(c.mobile);
        SetMobile(c.mobile);
        Open(popup);
        // Shared by the check after opening and the one after the return to "updating", so that
        // the way back must undo whatever "active" changed: title, description, ball and button.
        const auto waits = [&] {
            EXPECT_EQ(TermOf(popup, "Window/TxtTitle"), "systemdialog_game_updating_title");
            EXPECT_EQ(TermOf(popup, "Window/TxtDescription"), "systemdialog_game_updating_description");
            EXPECT_TRUE(Active(popup, "Window/AnimationBall"));
            EXPECT_FALSE(Active(popup, "Window/BtnReload"));
        };
        waits();
        Broker("active");
        EXPECT_EQ(TermOf(popup, "Window/TxtTitle"), c.title);
        EXPECT_EQ(TermOf(popup, "Window/TxtDescription"), c.description);
        EXPECT_EQ(TermOf(popup, "Window/BtnReload/TxtBtnContinue"), c.button);
        EXPECT_FALSE(Active(popup, "Window/AnimationBall"));
        EXPECT_TRUE(Active(popup, "Window/BtnReload"));
        Broker("updating");  // back to waiting
        waits();
        Broker("active");
        // The page lives through both cases, so the count is taken as a difference: the second
        // case starts at 1 and must end at 2.
        const int before = page->reloads;
        Press(popup, "Window/BtnReload");
        Press(popup, "Window/BtnReload");  // pressed again while it hides
        Frames(5);
        EXPECT_EQ(page->reloads, before + 1);
        EXPECT_FALSE(IsShown(popup));
    }
}

// The stored status decides whether the prompt can be closed. A missing status counts like a
// needed update: the close button is hidden, and pressing it anyway changes nothing.
TEST_F(UpdatePopupsTest, OnlyAnAllowedApplicationUpdateCanBePutOff) {
    struct Case {
        std::optional<ClientVersionStatus> status;
        bool dismissable;
    };
    const auto& popup = PopupConfig::UpdateApplication();
    for (const Case& c : {Case{ClientVersionStatus::UpdateAllowed, true}, Case{ClientVersionStatus::UpdateNeeded, false},
                          Case{ClientVersionStatus::Unsupported, false}, Case{std::nullopt, false}}) {
        // The trace shows -1 for the case without a stored status.
        SCOPED_TRACE(c.status ? static_cast<int>(*c.status) : -1);
        // The state is stored under the popup's address and stays after the popup is hidden.
        // Without this removal the last case, which stores nothing, would still find Unsupported
        // from the case before it.
        states->RemoveComponentState(&popup);
        if (c.status) states->SetComponentState(&popup, Engine::UI::UIStateName::State, *c.status);
        // The address check below compares the whole list, so notices from the previous case have
        // to go first.
        spy.Clear();
        Open(popup);
        EXPECT_EQ(Active(popup, "Window/BtnClose"), c.dismissable);
        // The close action itself refuses a needed update.
        Press(popup, "Window/BtnClose");
        Frames(5);
        EXPECT_EQ(IsShown(popup), !c.dismissable);
        // In the allowed case the close button has just hidden the prompt, and Press needs a shown
        // copy to find the update button in. In the other cases the prompt is still up.
        if (c.dismissable) Open(popup);
        Press(popup, "Window/BtnUpdate");
        Frames(5);
        EXPECT_EQ(spy.On<std::string>(ExternalInterfaceNoticeKey::OpenUrl),
                  std::vector<std::string>{"market://details?id=heathmoor"});
        // Going to the store also hides a prompt that may be put off, while a needed one stays up
        // with its OpenUrl already sent.
        EXPECT_EQ(IsShown(popup), !c.dismissable);
        // The status outlives the popup.
        EXPECT_EQ(states->GetComponentState<std::optional<ClientVersionStatus>>(&popup), c.status);
        // Hides the prompt by notice, because its own buttons leave it up in three of the four
        // cases and the next case must start without it. The cast makes the payload a pointer to
        // the base config type.
        facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(&popup));
        Frames(5);
    }
}

// The back key goes dead only when the version check itself opened the prompt for an update the
// player cannot put off: the check removes the back-key rules then. Opened any other way (an
// allowed update, or no status stored), the back key hides the prompt like any front popup.
TEST_F(UpdatePopupsTest, TheBackKeyIsDeadOnlyAfterTheCheckAsksForANeededUpdate) {
    struct Case {
        std::optional<ClientVersionStatus> checked;  // none: the prompt is opened without the check
        bool backHides;
    };
    const auto& popup = PopupConfig::UpdateApplication();
    for (const Case& c : {Case{std::nullopt, true}, Case{ClientVersionStatus::UpdateAllowed, true},
                          Case{ClientVersionStatus::UpdateNeeded, false}, Case{ClientVersionStatus::Unsupported, false}}) {
        SCOPED_TRACE(c.checked ? static_cast<int>(*c.checked) : -1);
        // The input object, the extension and the command are set up anew in each case, since the
        // check takes the extension away when the update is needed.
        auto object = engine.CreateObject(Engine::InputTrigger::InputTriggerMediator::ObjectName);
        auto trigger = object->AddComponent<Engine::InputTrigger::InputTriggerBehaviour>();
        facade->InstallExtension(std::make_shared<Project::InputTrigger::InputTriggerExtension>());
        facade->BindCommand<Project::ClientVersion::CheckClientVersionStatusCommand>(
            Engine::ClientVersion::ClientVersionNoticeKey::CheckStatus);
        states->RemoveComponentState(&popup);
        // The two ways in: the bound command handles the check and has to show the prompt itself,
        // while the case without a status shows it directly and the command does not run.
        if (c.checked)
            facade->SendNotice(Engine::ClientVersion::ClientVersionNoticeKey::CheckStatus, *c.checked);
        else
            facade->SendNotice(UINoticeKey::ShowPopup, popup.AsPopup());
        Frames(5);
        // Without this stop, a prompt that did not open would pass as one hidden by the back key.
        ASSERT_TRUE(IsShown(popup));
        trigger->PressBackKey();
        Frames(5);
        EXPECT_EQ(IsShown(popup), !c.backHides);
        // Ties the dead key to its cause: the extension is gone in exactly the cases where the
        // prompt stays up.
        EXPECT_EQ(facade->HasExtension(Quillon::TypeKey::Of<Project::InputTrigger::InputTriggerExtension>()),
                  c.backHides);

        // From here the case takes down what it set up, so that the next one does not bind the
        // command or install the extension a second time.
        facade->UnbindCommand(Engine::ClientVersion::ClientVersionNoticeKey::CheckStatus,
                              Quillon::TypeKey::Of<Project::ClientVersion::CheckClientVersionStatusCommand>());
        // After a needed update the check has already removed the extension, so there is nothing
        // left to remove.
        if (facade->HasExtension(Quillon::TypeKey::Of<Project::InputTrigger::InputTriggerExtension>()))
            facade->RemoveExtension<Project::InputTrigger::InputTriggerExtension>();
        facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(&popup));
        Frames(5);
        object->Destroy();
        Frames(1);
    }
}

// The spy is not cleared in this test, so its counts run from the start: zero after both refusals,
// then one after YES, means a single HideGame in the whole test.
TEST_F(UpdatePopupsTest, RoundInProgressYesLeavesOnceAndNoOrCloseOnlyClose) {
    const auto& popup = PopupConfig::RoundInProgress();
    const std::string hideGame = "ProjectUINoticeKey.HideGame";
    for (const char* answer : {"Window/BtnNo", "Window/BtnClose"}) {
        SCOPED_TRACE(answer);
        Open(popup);
        Press(popup, answer);
        Press(popup, "Window/BtnYes");  // too late: the first answer counts
        Frames(5);
        EXPECT_FALSE(IsShown(popup));
        EXPECT_EQ(Count(hideGame), 0u);
    }
    Open(popup);
    Press(popup, "Window/BtnYes");
    // The second YES and the NO arrive while the popup is closing; neither may add a notice or
    // take back the first answer.
    Press(popup, "Window/BtnYes");
    Press(popup, "Window/BtnNo");
    Frames(5);
    EXPECT_FALSE(IsShown(popup));
    EXPECT_EQ(Count(hideGame), 1u);
    EXPECT_EQ(spy.On<bool>(Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey()), std::vector<bool>{false});
    // Leaving the game comes before the log-out.
    const auto keys = spy.Keys();
    const auto hide = std::find(keys.begin(), keys.end(), hideGame);
    // Guards the search below, which starts at this position: from the end of the list it would
    // have nothing to look through.
    ASSERT_NE(hide, keys.end());
    // Searching from HideGame onward finds the log-out only if it was sent later.
    EXPECT_NE(std::find(hide, keys.end(), Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey()),
              keys.end());
}

// A won card is paid when the round ends: the first YES waits for the award, a second one leaves.
TEST_F(UpdatePopupsTest, RoundInProgressYesWithAWonCardWaitsForTheAwardUntilAskedAgain) {
    const auto& popup = PopupConfig::RoundInProgress();
    auto model = std::make_shared<Project::BingoGame::RoomStateProxy>();
    facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), model);
    Project::BingoGame::CardData won;
    won.Id = 7;
    // Makes card 7 the won card that holds back the first YES.
    won.Bingo = 1;
    model->SetCard(7, won);
    Open(popup);
    Press(popup, "Window/BtnYes");
    Frames(5);
    EXPECT_FALSE(IsShown(popup));
    EXPECT_EQ(Count("ProjectUINoticeKey.HideGame"), 0u);
    EXPECT_TRUE(spy.On<bool>(Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey()).empty());
    // The popup is closed and no notice has gone out, so the wish to leave is now held by the room
    // model.
    EXPECT_TRUE(model->LeaveAfterAward());

    Open(popup);
    Press(popup, "Window/BtnYes");
    Frames(5);
    // The counts still run from the start of the test, where the first YES added nothing, so this
    // one HideGame and the log-out below belong to the second YES.
    EXPECT_EQ(Count("ProjectUINoticeKey.HideGame"), 1u);
    EXPECT_EQ(spy.On<bool>(Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey()),
              std::vector<bool>{false});
}

}  // namespace SettingsPopupsTest

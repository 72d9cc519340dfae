/*
 * Drives three popups, each split into a behaviour that turns button clicks into stored callbacks
 * and a mediator that fills those callbacks, reads proxies and sends notices. Each mediator sets
 * its callbacks and the view's starting state in OnRegister before it calls Show, and empties the
 * callbacks in OnRemove before the base class cleans up. The update question follows broker states
 * while open, the store question is fixed by a stored version status, and the leave question ends
 * in a log-out, a postponed leave or a plain close.
 */
#include "Project/UI/Impl/View/Popups/Settings/UpdatePopupsViews.h"

#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"

namespace Project::UI {

namespace {

using namespace PopupParts;
using Engine::ClientVersion::ClientVersionStatus;

// Runs during static initialisation for its side effect: it enters the three behaviours in the
// shared registry under their ClassName. The bool exists only to give the lambda something to
// initialise.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<UpdateGameBehaviour>(UpdateGameBehaviour::ClassName);
    behaviours.Register<UpdateApplicationBehaviour>(UpdateApplicationBehaviour::ClassName);
    behaviours.Register<RoundInProgressBehaviour>(RoundInProgressBehaviour::ClassName);
    return true;
}();

}  // namespace

// ---- game update ----

void UpdateGameBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _textTitle = parts.Object("Window/TxtTitle");
    _textMessageDescription = parts.Object("Window/TxtDescription");
    _btnReload = parts.Object("Window/BtnReload");
    _textBtnContinue = parts.Object("Window/BtnReload/TxtBtnContinue");
    _animationBall = parts.Object("Window/AnimationBall");
    // The click looks up the action at press time through OnContinue, so wiring can come before
    // the mediator sets the action, and a press after the action is cleared does nothing.
    OnClick(_btnReload, [this] { OnContinue(); });
}

void UpdateGameBehaviour::SetUpdated(bool isUpdated, bool isMobilePlatform) {
    SetTerm(_textTitle, isUpdated ? "good_news" : "systemdialog_game_updating_title");
    // The platform changes this text only in the updated state; while waiting, phone and desktop
    // share one description. The button caption below is set in both states, though the button is
    // hidden while waiting.
    const char* updated =
        isMobilePlatform ? "systemdialog_game_updated_description_mobile" : "systemdialog_game_updated_description";
    SetTerm(_textBtnContinue, isMobilePlatform ? "CONTINUE" : "reload");
    SetTerm(_textMessageDescription, isUpdated ? updated : "systemdialog_game_updating_description");
    SetActive(_animationBall, !isUpdated);
    SetActive(_btnReload, isUpdated);
}

void UpdateGameBehaviour::OnContinue() {
    if (OnGameUpdatedAction) OnGameUpdatedAction();
}

void UpdateGameMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(BingoGame::BingoGameNoticeKey::BrokerStateReceived, &UpdateGameMediator::OnBrokerStateReceived);
}

// Without the options proxy the answer is false, so the popup falls back to the desktop texts.
bool UpdateGameMediator::IsMobilePlatform() const {
    return HasProxy<Engine::App::ApplicationOptionsProxy>() &&
           GetProxy<Engine::App::ApplicationOptionsProxy>()->IsMobilePlatform();
}

void UpdateGameMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    if (auto* view = Behaviour()) {
        // Starts in the waiting state whatever the broker's state was before opening; only a state
        // received from now on can bring up the button.
        view->SetUpdated(false, IsMobilePlatform());
        // The callback holds the mediator weakly, since a strong pointer kept in the view's action
        // could keep the mediator alive through its own view.
        std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
        // The latch is shared, not a local value, because std::function may copy the lambda and
        // all copies must agree on whether the press was already taken.
        auto answered = std::make_shared<AnswerLatch>();
        view->OnGameUpdatedAction = [this, self, answered] {
            // The order matters: an expired mediator ends the test before Facade() touches this,
            // and the latch is tried last, so a press refused for either earlier reason does not
            // use it up.
            if (!self.lock() || !Facade() || !answered->Take()) return;
            // This build's host bridge reloads nothing, so CONTINUE only closes.
            if (HasProxy<Engine::ExternalInterface::IExternalInterfaceService>())
                GetProxy<Engine::ExternalInterface::IExternalInterfaceService>()->Reload();
            Close();
        };
    }
    Show();
}

void UpdateGameMediator::OnBrokerStateReceived(const std::string& state) {
    // The comparison is exact: "active" shows the button, and every other string, an empty one
    // included, returns the popup to waiting.
    if (auto* view = Behaviour()) view->SetUpdated(state == "active", IsMobilePlatform());
}

void UpdateGameMediator::OnRemove() {
    if (auto* view = Behaviour()) view->OnGameUpdatedAction = nullptr;
    UIPopupMediator::OnRemove();
}

// ---- application update ----

void UpdateApplicationBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _btnClose = parts.Object("Window/BtnClose");
    _btnUpdate = parts.Object("Window/BtnUpdate");
    OnClick(_btnClose, [this] { OnClose(); });
    OnClick(_btnUpdate, [this] { OnUpdateButtonPressed(); });
}

void UpdateApplicationBehaviour::SetBtnCloseVisibility(bool visible) {
    SetActive(_btnClose, visible);
}
void UpdateApplicationBehaviour::OnUpdateButtonPressed() {
    if (OnUpdateAction) OnUpdateAction();
}
void UpdateApplicationBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void UpdateApplicationMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // The mandatory status is set first and also replaces an absent stored value, so a missing
    // proxy or state gives the popup that cannot be dismissed. Dismissal needs an explicit
    // UpdateAllowed.
    _status = ClientVersionStatus::UpdateNeeded;
    if (HasProxy<Engine::UI::UIStateProxy>())
        _status = GetProxy<Engine::UI::UIStateProxy>()
                      ->GetComponentState<std::optional<ClientVersionStatus>>(Config())
                      .value_or(ClientVersionStatus::UpdateNeeded);
    if (auto* view = Behaviour()) {
        // These lambdas capture this without a weak guard, so they rely on OnRemove clearing them
        // while the mediator still exists.
        view->OnUpdateAction = [this] { OnUpdate(); };
        view->CloseAction = [this] { OnCloseRequested(); };
        view->SetBtnCloseVisibility(_status == ClientVersionStatus::UpdateAllowed);
    }
    Show();
}

void UpdateApplicationMediator::OnUpdate() {
    if (!Facade()) return;
    // Read once so that the click sound and the closing below agree. With UpdateAllowed the link
    // opens and the popup closes; with UpdateNeeded the sound plays here, the link opens and the
    // popup stays for another press.
    const bool closes = _status == ClientVersionStatus::UpdateAllowed;
    if (!closes) PlayClickSound(*this);  // a closing press plays the click as it closes
    std::string link;
    if (HasProxy<Settings::ProjectSettingsProxy>())
        link = GetProxy<Settings::ProjectSettingsProxy>()->StoreLink().value_or("");
    SendNotice(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl, link);
    if (closes) Close();
}

// Only an optional update may be put off.
void UpdateApplicationMediator::OnCloseRequested() {
    if (Facade() && _status == ClientVersionStatus::UpdateAllowed) Close();
}

void UpdateApplicationMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->OnUpdateAction = nullptr;
        view->CloseAction = nullptr;
    }
    // The status stays stored: the version check decided it for this run.
    UIPopupMediator::OnRemove();
}

// ---- round in progress ----

void RoundInProgressBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    OnClick(parts.Object("Window/BtnYes"), [this] { OnClickYes(); });
    OnClick(parts.Object("Window/BtnNo"), [this] { OnClickNo(); });
    OnClick(parts.Object("Window/BtnClose"), [this] { OnClickClose(); });
}

void RoundInProgressBehaviour::OnClickYes() {
    if (YesAction) YesAction();
}
void RoundInProgressBehaviour::OnClickNo() {
    if (NoAction) NoAction();
}
void RoundInProgressBehaviour::OnClickClose() {
    if (CloseAction) CloseAction();
}

void RoundInProgressMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // A fresh latch for each registration, so an answer given in an earlier showing does not block
    // this one.
    _answer = {};
    if (auto* view = Behaviour()) {
        view->YesAction = [this] { OnYes(); };
        view->NoAction = [this] { OnNo(); };
        // The close button shares OnNo, and with it the same latch, so closing counts as the one
        // answer just as No does.
        view->CloseAction = [this] { OnNo(); };
    }
    Show();
}

// While the popup hides its buttons still take clicks: a second Yes would leave the game and
// log out twice, so only the first answer counts.
void RoundInProgressMediator::OnYes() {
    if (!Facade() || !_answer.Take()) return;
    // A won card is paid when the round ends: a log-out now would leave its award and rewards
    // unseen, so the leave waits for them (the lobby follows the rewards). Asked again before
    // the round ends, the player leaves at once.
    if (HasProxy<BingoGame::RoomStateProxy>())
        if (const auto model = GetProxy<BingoGame::RoomStateProxy>();
            model && !model->LeaveAfterAward() && model->HoldsWonCard()) {
            // The flag outlives this popup in the room model. With a won card, the first Yes finds
            // it false, sets it and closes; a Yes in a later popup finds it true, skips this
            // branch and reaches the log-out below.
            model->SetLeaveAfterAward(true);
            Close();
            return;
        }
    // The game screen is hidden before the log-out request goes out, and the popup closes last,
    // after both notices have been sent from a mediator that is still registered.
    SendNotice(ProjectUINoticeKey::HideGame);
    SendNotice(Broker::BrokerApiConfig::LogOut().RequestNoticeKey(), false);
    Close();
}

void RoundInProgressMediator::OnNo() {
    // No takes the latch too, so a Yes tapped while the popup is hiding after a No cannot start a
    // log-out.
    if (!Facade() || !_answer.Take()) return;
    Close();
}

void RoundInProgressMediator::OnRemove() {
    // The view may already be gone, hence the test. Clearing the actions turns later clicks into
    // no-ops instead of calls into a removed mediator.
    if (auto* view = Behaviour()) {
        view->YesAction = nullptr;
        view->NoAction = nullptr;
        view->CloseAction = nullptr;
    }
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI

/*
 * Fills the two balance panels of the account merge popup and turns one button press into one
 * request. OnRegister reads the guest and social balances from the state kept under this popup's
 * config, hands them to the view, sets the view's two actions and shows the popup. A press then
 * goes from the view's action to Choose, which sends the balance name and closes. OnRemove clears
 * the actions, because they capture the mediator.
 */
#include "Project/UI/Impl/View/Popups/Settings/MergeAccountsViews.h"

#include "Engine/UI/API/UIStateProxy.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Setup/API/ProjectSetupApiConfig.h"
#include "Project/UI/Impl/View/Common/ProgressBarBehaviour.h"

#include <string>

namespace Project::UI {

namespace {

using namespace PopupParts;

[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<MergeAccountsBehaviour>(MergeAccountsBehaviour::ClassName);
    return true;
}();

}  // namespace

void MergeAccountPanel::Wire(const ObjectPtr& panel) {
    _panel = panel;
    _level = panel ? panel->Find("TxtLevel") : nullptr;
    _tickets = panel ? panel->Find("TxtTickets") : nullptr;
    _boosters = panel ? panel->Find("TxtBoosters") : nullptr;
}

void MergeAccountPanel::Fill(const Setup::UserBalanceData& balance) {
    // The maximum is fixed at 100, so a Progress of 45 is passed as 45 of 100. Without a panel, a
    // bar or its behaviour this step is skipped.
    if (auto bar = _panel ? _panel->Find("ProgressBar") : nullptr)
        if (auto progress = bar->GetComponent<ProgressBarBehaviour>())
            progress->SetProgress(static_cast<float>(balance.Progress), 100.0f);
    SetLiteral(_level, std::to_string(balance.Level));
    SetLiteral(_tickets, std::to_string(balance.Credits));
    SetLiteral(_boosters, std::to_string(balance.Boosters));
}

void MergeAccountsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _guest.Wire(parts.Object("Window/GuestPanel"));
    _social.Wire(parts.Object("Window/SocialPanel"));
    OnClick(parts.Object("Window/BtnGuest"), [this] { OnGuestButtonClick(); });
    OnClick(parts.Object("Window/BtnSocial"), [this] { OnSocialButtonClick(); });
}

void MergeAccountsBehaviour::OnGuestButtonClick() {
    if (GuestButtonAction) GuestButtonAction();
}
void MergeAccountsBehaviour::OnSocialButtonClick() {
    if (SocialButtonAction) SocialButtonAction();
}

void MergeAccountsMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // A fresh latch lets a mediator that is registered again take an answer again.
    _answer = {};
    auto* view = Behaviour();
    // Without the state proxy the buttons are still wired and the popup still shows.
    if (view && HasProxy<Engine::UI::UIStateProxy>()) {
        auto states = GetProxy<Engine::UI::UIStateProxy>();
        using Balance = std::optional<Setup::UserBalanceData>;
        // A missing balance leaves its panel as templated.
        if (const auto guest = states->GetComponentState<Balance>(Config(), Setup::UserBalanceState::Guest))
            view->SetGuestBalance(*guest);
        if (const auto social = states->GetComponentState<Balance>(Config(), Setup::UserBalanceState::Social))
            view->SetSocialBalance(*social);
    }
    if (view) {
        view->GuestButtonAction = [this] { Choose("guest"); };
        view->SocialButtonAction = [this] { Choose("social"); };
    }
    Show();
}

void MergeAccountsMediator::Choose(const char* balance) {
    // The facade is tested first, so a press without one does not use up the latch.
    if (!Facade() || !_answer.Take()) return;
    SendNotice(Setup::ProjectSetupApiConfig::SetActiveBalance().RequestNoticeKey(), std::string(balance));
    Close();
}

void MergeAccountsMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->GuestButtonAction = nullptr;
        view->SocialButtonAction = nullptr;
    }
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI

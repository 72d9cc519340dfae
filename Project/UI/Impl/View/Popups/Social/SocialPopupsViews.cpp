/*
 * Implements three popups that each collect one decision and turn it into a notice. The behaviours
 * forward button presses to callbacks, which the mediators install in OnRegister and clear in
 * OnRemove. Permissions and ProvideYourEmail take their input from component state through
 * UIStateProxy when they register, so it has to be stored before they open. BeSocial and
 * ProvideYourEmail also handle a reply: one hides on it, the other turns it into a message for the
 * player.
 */
#include "Project/UI/Impl/View/Popups/Social/SocialPopupsViews.h"

#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/MailAddressUtil.h"
#include "Project/Broker/API/BrokerData.h"
#include "Project/UI/Impl/View/Popups/Support/ProjectSupportNoticeKey.h"
#include "Project/TrayNotification/API/TrayNotificationData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"

namespace Project::UI {

namespace {

using namespace PopupParts;
using Engine::Facebook::FacebookNoticeKey;
using Engine::UI::UINoticeKey;

// Runs during static initialization so that the behaviours can be found by class name; the value
// itself is not used.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<BeSocialBehaviour>(BeSocialBehaviour::ClassName);
    behaviours.Register<PermissionsBehaviour>(PermissionsBehaviour::ClassName);
    behaviours.Register<ProvideYourEmailBehaviour>(ProvideYourEmailBehaviour::ClassName);
    return true;
}();

// The state name under which ProvideYourEmailMediator looks up the support message. Whoever opens
// the popup has to store the message under the same name.
constexpr const char* kInitialParameters = "InitialParameters";

}  // namespace

// ---- be social ----

void BeSocialBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // The click reads the action only when it happens, so the mediator may install it after wiring
    // and clear it again later.
    OnClick(parts.Object("Window/BtnFacebookConnect"), [this] { ClickBtnFacebookConnect(); });
    OnClick(parts.Object("Window/BtnClose"), [this] { OnClose(); });
}

void BeSocialMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(FacebookNoticeKey::AuthorizeResponse, &BeSocialMediator::OnAuthorizeResponse);
}

void BeSocialMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    if (auto* view = Behaviour()) {
        std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
        // The callback uses a raw `this`, so the weak pointer is tested before Facade() is called.
        // The facade is needed as well, because without it there is nothing to send the notice
        // through.
        view->BtnFacebookConnectAction = [this, self] {
            if (!self.lock() || !Facade()) return;
            PlayClickSound(*this);
            SendNotice(FacebookNoticeKey::ConnectToFacebook);
        };
        view->CloseAction = [this, self] {
            if (self.lock() && Facade()) Close();
        };
    }
    Show();
}

// The user id is not needed: the arrival of the notice alone ends the popup.
void BeSocialMediator::OnAuthorizeResponse(const std::string&) {
    Hide();
}

void BeSocialMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->BtnFacebookConnectAction = nullptr;
        view->CloseAction = nullptr;
    }
    UIPopupMediator::OnRemove();
}

// ---- permissions ----

void PermissionsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    OnClick(parts.Object("Window/BtnOk"), [this] { OnOk(); });
    OnClick(parts.Object("Window/BtnClose"), [this] { OnClose(); });
}

// Unlike the other two popups, this one does not call Show() here; its constructor passes `true`
// to the base class instead.
void PermissionsMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto states = FindProxy<Engine::UI::UIStateProxy>();
    // The request is copied into a member, so OK sends what was stored at opening even if the
    // state changes meanwhile. Without the proxy, a default request is used.
    _request = states ? states->GetComponentState<Engine::Facebook::FacebookPermissionsRequestNotice>(Config())
                      : Engine::Facebook::FacebookPermissionsRequestNotice{};
    if (auto* view = Behaviour()) {
        std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
        view->OkAction = [this, self] {
            if (!self.lock() || !Facade()) return;
            PlayClickSound(*this);
            SendNotice(FacebookNoticeKey::PermissionsRequest, _request);
            Hide();
        };
        view->CloseAction = [this, self] {
            if (self.lock() && Facade()) Close();
        };
    }
}

void PermissionsMediator::OnRemove() {
    // Only its own request goes: a state another popup left with it (the profile's return) is
    // read once the popup has hidden.
    if (Facade())
        if (const auto states = FindProxy<Engine::UI::UIStateProxy>()) {
            // Takes the whole set of states, removes one entry and writes the rest back. With
            // "State" and one other entry stored, the other entry remains.
            auto all = states->GetComponentStates(Config());
            all.erase(Engine::UI::UIStateName::State);
            states->SetComponentStates(Config(), all);
        }
    if (auto* view = Behaviour()) {
        view->OkAction = nullptr;
        view->CloseAction = nullptr;
    }
    UIPopupMediator::OnRemove();
}

// ---- the reply address ----

void ProvideYourEmailBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // Kept as a member because the text is read when Continue is pressed, not when the popup is
    // wired.
    _inputMail = parts.Get<Platform::UI::InputField>("Window/InputMail");
    OnClick(parts.Object("Window/BtnContinue"), [this] { OnContinueClick(); });
    OnClick(parts.Object("Window/BtnClose"), [this] { OnClose(); });
}

// An address that fails the check does not stop the request: it goes on as an empty string, just
// as when the input part is missing. The answer then decides what the player sees.
void ProvideYourEmailBehaviour::OnContinueClick() {
    if (!ContinueAction) return;
    const std::string text = _inputMail ? _inputMail->Text() : std::string();
    ContinueAction(Engine::Utils::MailAddressUtil::IsValid(text) ? text : std::string());
}

void ProvideYourEmailMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(Engine::Support::SupportResponseNoticeKey::Result, &ProvideYourEmailMediator::OnSupportResponse);
}

void ProvideYourEmailMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto states = FindProxy<Engine::UI::UIStateProxy>();
    // Stays empty when there is no proxy, a case Continue refuses in the same way as an empty
    // message.
    _message = states ? states->GetComponentState<std::optional<std::string>>(Config(), kInitialParameters)
                      : std::nullopt;
    if (auto* view = Behaviour()) {
        std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
        view->ContinueAction = [this, self](const std::string& email) {
            if (self.lock() && Facade()) Continue(email);
        };
        view->CloseAction = [this, self] {
            if (self.lock() && Facade()) Close();
        };
    }
    Show();
}

void ProvideYourEmailMediator::Continue(const std::string& email) {
    // Checked before the pending screen appears, since no request would follow whose answer could
    // take it down.
    if (!_message || _message->empty()) {
        Engine::Utils::Log::Error("The e-mail popup holds no support message to send");
        return;
    }
    // Shown before the request is sent: if the answer came during that call, showing the screen
    // afterwards would leave it up with nothing to hide it.
    SendNotice(UINoticeKey::ShowPendingScreen);
    PlayClickSound(*this);
    SendNotice(Engine::Support::SupportApiConfig::Support().RequestNoticeKey(),
               Engine::Support::SupportNotice(*_message, email));
}

// The pending screen is hidden before the result is looked at, so even a null result takes it
// down. After that there are three outcomes: success, an unknown address, and any other error.
void ProvideYourEmailMediator::OnSupportResponse(const Engine::Support::SupportResponseDataPtr& result) {
    SendNotice(UINoticeKey::HidePendingScreen);
    if (!result) return;
    Engine::UI::SystemMessageData message;
    message.Type = Engine::UI::SystemMessageType::Message;
    if (result->Result) {
        message.TitleTerm = "Message";
        message.MessageTerm = "supportMessageSent";
        message.YesTerm = "CONTINUE";
    } else if (result->ErrorCode == Broker::BrokerError::NotFoundEmail) {
        SendNotice(ProjectUINoticeKey::ShowTrayNotification,
                   TrayNotification::TrayNotificationData{"IncorrectMail", "IncorrectMailDescription", ""});
        // Returns before the system message, so an unknown address produces only the tray
        // notification.
        return;
    } else {
        message.MessageTerm = "chatReportError";
        message.YesTerm = "TryAgain";
        // This notice is not sent here but travels inside the message as its "yes" action, leading
        // the player back to the support tab for another try.
        message.YesNotice = Quillon::Patterns::Notice(
            UINoticeKey::ShowPopupAtTab,
            Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(), Support::ProjectSupportTabName::Support});
    }
    SendNotice(UINoticeKey::ShowSystemMessage, message);
}

void ProvideYourEmailMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->ContinueAction = nullptr;
        view->CloseAction = nullptr;
    }
    // Removes the stored message, so the next opening does not find this one again. It needs a
    // facade to send through, while the local copy is reset in either case.
    if (Facade())
        SendNotice(UINoticeKey::RemoveComponentState, static_cast<const Engine::UI::UIComponentConfigBase*>(Config()));
    _message.reset();
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI

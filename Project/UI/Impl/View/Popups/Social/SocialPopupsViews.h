#pragma once
// Three small modal popups of the social side:
// - BeSocial invites a guest to connect the social network account: connect plays the click and
//   sends ConnectToFacebook; the popup hides as soon as the login answers with a user id
//   (AuthorizeResponse); a cancelled or failed login sends none, so it stays.
// - Permissions asks for further social network permissions: shown when registered, it reads the
//   request stored as its "State" (empty when none); OK plays the click, sends PermissionsRequest
//   with that very request (its pending notice included) and hides; close requests nothing.
// - ProvideYourEmail asks for the reply address of a support message stored as its
//   "InitialParameters": Continue passes a valid address (else ""), shows the pending screen and
//   sends the request; Result hides the pending screen and shows the outcome ("0055" keeps the
//   popup for another address). Without a stored message Continue logs an error and does nothing,
//   since the request would be refused and the pending screen would wait for a Result that never
//   comes.
//
//     SendNotice(UINoticeKey::ShowPopup, PopupConfig::BeSocial().AsPopup());
//
// Templates "Popups/BeSocial" (behaviour "BeSocialBehaviour": "Window/BtnFacebookConnect",
// "Window/BtnClose"), "Popups/Permissions" ("PermissionsBehaviour": "Window/BtnOk",
// "Window/BtnClose") and "Popups/ProvideYourEmail" ("ProvideYourEmailBehaviour":
// "Window/InputMail", "Window/BtnContinue", "Window/BtnClose").
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Support/API/SupportApiConfig.h"
#include "Engine/UI/API/UIPopups.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Project::UI {

class BeSocialBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "BeSocialBehaviour";

    std::function<void()> BtnFacebookConnectAction;

    void ClickBtnFacebookConnect() {
        if (BtnFacebookConnectAction) BtnFacebookConnectAction();
    }
    void OnClose() {
        if (CloseAction) CloseAction();
    }

    void WireParts(const Platform::UI::PartBinder& parts) override;
};

class BeSocialMediator final : public Engine::UI::UIPopupMediator<BeSocialBehaviour> {
public:
    BeSocialMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnAuthorizeResponse(const std::string& userId);
};

class PermissionsBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "PermissionsBehaviour";

    std::function<void()> OkAction;

    void OnOk() {
        if (OkAction) OkAction();
    }
    void OnClose() {
        if (CloseAction) CloseAction();
    }

    void WireParts(const Platform::UI::PartBinder& parts) override;
};

class PermissionsMediator final : public Engine::UI::UIPopupMediator<PermissionsBehaviour> {
public:
    PermissionsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, true) {}

    const Engine::Facebook::FacebookPermissionsRequestNotice& Request() const { return _request; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    Engine::Facebook::FacebookPermissionsRequestNotice _request;
};

class ProvideYourEmailBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ProvideYourEmailBehaviour";

    std::function<void(const std::string& email)> ContinueAction;

    // The input's text when it is a valid address, else the empty text.
    void OnContinueClick();
    void OnClose() {
        if (CloseAction) CloseAction();
    }

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::UI::InputField> _inputMail;
};

class ProvideYourEmailMediator final : public Engine::UI::UIPopupMediator<ProvideYourEmailBehaviour> {
public:
    ProvideYourEmailMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void Continue(const std::string& email);
    void OnSupportResponse(const Engine::Support::SupportResponseDataPtr& result);

    std::optional<std::string> _message;
};

}  // namespace Project::UI

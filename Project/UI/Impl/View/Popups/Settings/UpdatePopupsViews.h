#pragma once
// Three small modal questions of the settings family:
// - UpdateGame: the round server is being updated. It waits (a turning ball) until a broker state
//   "active" arrives, then offers CONTINUE on a phone or reload on a desktop, which reloads the
//   host page and closes. Every state received while open is applied, so it can wait again.
// - UpdateApplication: a newer build is in the store. The update button opens the store link; the
//   popup can be dismissed (close button, close action, update) only when the stored
//   ClientVersionStatus is UpdateAllowed, otherwise it stays until the game is updated.
// - RoundInProgress: leave the round the player holds cards in? Yes leaves the game screen and
//   logs out of the round without force; No and close only close. Only the first answer counts.
//
//     SendNotice(UINoticeKey::ShowPopup, PopupConfig::RoundInProgress().AsPopup());
#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"

#include <functional>
#include <memory>
#include <string>

namespace Project::UI {

class UpdateGameBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "UpdateGameBehaviour";

    std::function<void()> OnGameUpdatedAction;

    // Title, description and button terms for the state; the ball waits exactly while not
    // updated, the button shows exactly when updated.
    void SetUpdated(bool isUpdated, bool isMobilePlatform);
    void OnContinue();

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    PopupParts::ObjectPtr _textTitle, _textMessageDescription, _textBtnContinue, _btnReload, _animationBall;
};

class UpdateGameMediator : public Engine::UI::UIPopupMediator<UpdateGameBehaviour> {
public:
    UpdateGameMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnBrokerStateReceived(const std::string& state);
    bool IsMobilePlatform() const;
};

class UpdateApplicationBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "UpdateApplicationBehaviour";

    std::function<void()> OnUpdateAction;

    void SetBtnCloseVisibility(bool visible);
    void OnUpdateButtonPressed();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    PopupParts::ObjectPtr _btnClose, _btnUpdate;
};

class UpdateApplicationMediator : public Engine::UI::UIPopupMediator<UpdateApplicationBehaviour> {
public:
    UpdateApplicationMediator(const Engine::UI::UIComponentConfigBase* config,
                              const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnUpdate();
    void OnCloseRequested();

    Engine::ClientVersion::ClientVersionStatus _status = Engine::ClientVersion::ClientVersionStatus::UpdateNeeded;
};

class RoundInProgressBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "RoundInProgressBehaviour";

    std::function<void()> YesAction;
    std::function<void()> NoAction;

    void OnClickYes();
    void OnClickNo();
    void OnClickClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;
};

class RoundInProgressMediator : public Engine::UI::UIPopupMediator<RoundInProgressBehaviour> {
public:
    RoundInProgressMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnYes();
    void OnNo();

    PopupParts::AnswerLatch _answer;
};

}  // namespace Project::UI

#pragma once
// The two time bonus popups.
//
// Daily bonus: while the bonus is not due, "COME_BACK_IN" with its "TIME" in the long style
// (1d 05h 07m, 05h 07m 09s) and only the close button; once due (at opening, or on
// DailyBonusReady while open) "4_TICKETS" and the collect button. Collect plays the click sound,
// sends the daily bonus call, hides the message, sets the animator's "CollectTrigger" and closes
// the popup 2 s of game time later, whatever the server answers. Nothing in the game opens it.
//
// Hourly bonus: opened from the status bar's collect button; when its show animation has ended it
// sets "CollectTrigger" and sends the three-hourly bonus call, once. 2 s of game time later the
// ticket picture goes and the close control and the come-back text show; "TIME" follows
// HourlyBonusUpdated in the short style (02:59:58), for times above zero only.
//
// Both waits belong to the view: a popup closed sooner runs neither.
#include "Engine/UI/API/UIPopups.h"
#include "Platform/Time/TimeFwd.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::UI {
class Animator;
class Localize;
}  // namespace Platform::UI

namespace Project::UI {

class DailyBonusBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "DailyBonusBehaviour";

    std::function<void()> CollectAction;

    void ShowCollectButton();
    void HideCollectButton();
    void SetTimerValue(const std::string& text);
    void SetMessageTerm(const std::string& term);
    void OnCollectAction();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SceneObject> _txtMessage, _btnCollect, _btnClose;
    std::shared_ptr<Platform::UI::Localize> _locMessage;
    std::shared_ptr<Platform::UI::Animator> _animator;
};

class DailyBonusMediator final : public Engine::UI::UIPopupMediator<DailyBonusBehaviour> {
public:
    DailyBonusMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, true) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void UpdateTimer(const Platform::TimeSpan& timeLeft);
    void OnDailyBonusReady();
    void Collect();
};

class HourlyBonusBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "HourlyBonusBehaviour";

    // "CollectTrigger", then the done state 2 s later.
    void Collect();
    void SetTimerValue(const std::string& text);
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SceneObject> _objClose, _obj4Tickets, _objComeBack;
    std::shared_ptr<Platform::UI::Localize> _locParamsComeBack;
    std::shared_ptr<Platform::UI::Animator> _animator;
};

class HourlyBonusMediator final : public Engine::UI::UIPopupMediator<HourlyBonusBehaviour> {
public:
    HourlyBonusMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, true) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnShown() override;

private:
    void UpdateTimer(const Platform::TimeSpan& timeLeft);
};

}  // namespace Project::UI

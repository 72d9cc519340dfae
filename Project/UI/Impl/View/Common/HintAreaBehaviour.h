#pragma once
// A hint area on a control: a press builds the tooltip's notice from the area's settings and its
// place on the screen and hands it to PointerEnterAction (set by the owning panel's mediator,
// which sends it on); the pointer leaving cancels a pending show and calls PointerExitAction.
// A disabled area, or one that does not allow clicks, shows nothing; unset actions are skipped.
//
// Template: behaviour "HintAreaBehaviour" with the settings "hintText", "hintTitle",
// "hintLifetime" (5), "width" and "height" (400 x 120), "isTailTop" and "isClickAllowed"
// ("true" or "false"; both false by default).
#include "Engine/UI/API/UIControls.h"
#include "Platform/Engine/Routine.h"
#include "Platform/UI/Input/Input.h"
#include "Project/GameUI/API/SharedUINotices.h"

#include <functional>
#include <string>

namespace Project::UI {

class HintAreaBehaviour : public Engine::UI::HintAreaBehaviour,
                          public Platform::UI::IPointerDownHandler,
                          public Platform::UI::IPointerExitHandler {
public:
    static constexpr const char* ClassName = "HintAreaBehaviour";

    std::function<void(const GameUI::ShowHintNotice&)> PointerEnterAction;
    std::function<void()> PointerExitAction;

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled) { _isEnabled = enabled; }
    // ChangeMessage (from the base) sets the message term.
    void ChangeTitle(std::string title) { _hintTitle = std::move(title); }
    const std::string& TitleTerm() const { return _hintTitle; }

    // Shows after `delay` seconds of scaled time (0: at once); a show still pending restarts.
    void Show(float delay);
    bool IsPending() const { return _pending.IsRunning(); }

    void OnPointerDown(const Platform::UI::PointerEventData& data) override;
    void OnPointerExit(const Platform::UI::PointerEventData& data) override;

    void WireParts(const Platform::UI::PartBinder& parts) override;

    // Code-made areas (tests, views that build their controls).
    void Configure(std::string title, float lifetime, Platform::Scene::Vector2 size, bool isTailTop,
                   bool isClickAllowed);

private:
    Platform::Routine DelayedShow(float delay);
    void CancelPending();

    std::string _hintTitle;
    float _hintLifetime = 5;
    Platform::Scene::Vector2 _size{400, 120};
    bool _isTailTop = false;
    bool _isClickAllowed = false;
    bool _isEnabled = true;
    Platform::RoutineHandle _pending;
};

}  // namespace Project::UI

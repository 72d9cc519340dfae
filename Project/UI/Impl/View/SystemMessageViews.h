#pragma once
// The system message popup, the game's general dialog: a title, a message with named parameters,
// a Yes button, a No button for yes/no questions, and a close button. The record it shows is the
// "State" of its catalogue entry, stored by the command that opened it; each button remembers the
// record's notice for it, and the notices are sent once the popup has hidden (Yes, then No, then
// Close), while the popup still heads its queue, before it is removed.
#include "Engine/UI/API/UIPopups.h"
#include "Framework/Patterns/Notice.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Project::UI {

class SystemMessageBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "SystemMessageBehaviour";

    std::function<void()> YesAction;
    std::function<void()> NoAction;

    // The No button for MessageYesNo only; the close button for the other type only.
    void SetPopupType(Engine::UI::SystemMessageType type);
    // A localization term, or the text itself when `asTerm` is false.
    void SetTitle(const std::string& text, bool asTerm);
    void SetMessage(const std::string& text, bool asTerm);
    void SetMessageParameter(const std::string& name, const std::string& value);
    void SetYesCaption(const std::string& term);
    void SetNoCaption(const std::string& term);
    void SetCloseButtonVisible(bool visible);

    void OnClickYes();
    void OnClickNo();
    void OnClickClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::SceneObject> _title, _message, _yesCaption, _noCaption;
    std::shared_ptr<Platform::SceneObject> _yesButton, _noButton, _closeButton;
};

class SystemMessageMediator : public Engine::UI::UIPopupMediator<SystemMessageBehaviour> {
public:
    SystemMessageMediator(const Engine::UI::UIComponentConfigBase* config,
                          const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;
    void OnHidden() override;

private:
    std::optional<Quillon::Patterns::Notice> _yesNotice;
    std::optional<Quillon::Patterns::Notice> _noNotice;
    std::optional<Quillon::Patterns::Notice> _closeNotice;
};

}  // namespace Project::UI

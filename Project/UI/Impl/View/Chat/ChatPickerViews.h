#pragma once
// The room chat's settings panel (the two text sizes, support, the ignored users) and its two pickers, shown inside the chat panel above its input: six quick phrases and
// the 23 smileys. A pick is sent at once as a whole message and closes the side panels.
//
// Templates: "Components/Chat/ChatFastMessages", behaviour "ChatFastMessagesBehaviour" with the
// phrase buttons "Phrase1".."Phrase6", each with its label "Text" (the label's text is what is
// sent); "Components/Chat/ChatSmiles", behaviour "ChatSmilesBehaviour" with the buttons
// "Smile0".."Smile22", one per smiley code in the smiley table's order;
// "Components/Chat/ChatSettings", behaviour "ChatSettingsBehaviour" with parts "btnSmallText",
// "btnBigText" (buttons carrying a ToggleButton), "btnSupport", "btnBlackList".
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIControls.h"
#include "Project/Users/API/ProjectPlayerData.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI {

class ChatFastMessagesBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ChatFastMessagesBehaviour";
    std::function<void(const std::string&)> MessageClickAction;
    void OnMessageClick(const std::shared_ptr<Platform::UI::Text>& textField);
    // The phrase buttons' labels, in order; read by tests.
    const std::vector<std::shared_ptr<Platform::UI::Text>>& Phrases() const { return _phrases; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::vector<std::shared_ptr<Platform::UI::Text>> _phrases;
};

class ChatSmilesBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ChatSmilesBehaviour";
    std::function<void(const std::string&)> SmileClickAction;
    void OnSmileClick(const std::string& smile);
    void WireParts(const Platform::UI::PartBinder& parts) override;
};

class ChatFastMessagesMediator final : public Engine::UI::UIComponentMediator<ChatFastMessagesBehaviour> {
public:
    ChatFastMessagesMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view, true) {}
    ChatFastMessagesMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                             Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container), true) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void Pick(const std::string& text);
};

class ChatSmilesMediator final : public Engine::UI::UIComponentMediator<ChatSmilesBehaviour> {
public:
    ChatSmilesMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view, true) {}
    ChatSmilesMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                       Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container), true) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void Pick(const std::string& text);
};

// The size toggles show the size not in use as on: a click on it switches to that size.
class ChatSettingsBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ChatSettingsBehaviour";
    std::function<void(Users::ChatFontSize)> ChangeFontAction;
    std::function<void()> SupportFontAction, BlackListFontAction;
    void UpdateFontButtons(Users::ChatFontSize size);
    void OnChangeFontButtonClick(int size);
    void OnSupportButtonClick();
    void OnBlackListButtonClick();
    Engine::UI::ToggleButton* SmallText() const;
    Engine::UI::ToggleButton* BigText() const;
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::UI::Button> _btnSmallText, _btnBigText;
};

class ChatSettingsMediator final : public Engine::UI::UIComponentMediator<ChatSettingsBehaviour> {
public:
    ChatSettingsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view, true) {}
    ChatSettingsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                         Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container), true) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    Users::ChatFontSize CurrentFont() const;
    void Click();
};

}  // namespace Project::UI

#pragma once
// The phone's room chat: the lines full screen on the layer above the primary layer, with an
// input, the send, smiley and quick-phrase buttons and a close button in its header. It has no
// text size, no settings and no actions on an author's name; its two pickers open inside it.
//
//     SendNotice(UINoticeKey::ShowUIComponent, UIComponentNotice{&UIComponentConfig::ChatFullScreen(), nullptr});
//     SendNotice(Chat::ChatFullScreenNoticeKey::MessagesUpdated, lines);   // appends the lines not shown yet
//
// Templates: "Components/Chat/ChatFullScreen", behaviour "ChatFullScreenBehaviour" with parts
// "btnSend", "btnSmiles", "btnFastMessages", "btnClose", "inputMessage" and the scroll
// view "messages" (content "Viewport/Content"); "Components/Chat/ChatFullScreenMessageElement",
// behaviour "ChatFullScreenMessageElementBehaviour" on a rich text with the sprite set "Smiles";
// "Components/Chat/ChatFullScreenSmiles" and "ChatFullScreenFastMessages", laid out like the room
// pickers ("Smile0".."Smile22", "Phrase1".."Phrase6" with their labels "Text").
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "Engine/UI/API/UIComponents.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/UI/Impl/View/Chat/ChatMessageData.h"
#include "Project/UI/Impl/View/Chat/ChatPickerViews.h"
#include "Project/UI/Impl/View/Chat/ChatShownLines.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI {

// One full-screen line: a rich text whose height follows its text.
class ChatFullScreenMessageElementBehaviour final : public ChatLineBehaviour {
public:
    static constexpr const char* ClassName = "ChatFullScreenMessageElementBehaviour";
};

class ChatFullScreenBehaviour final : public Engine::UI::ScrollListBehaviour<ChatFullScreenMessageElementBehaviour> {
public:
    static constexpr const char* ClassName = "ChatFullScreenBehaviour";

    std::function<void(const std::string&)> SendAction;
    std::function<void()> HideChatFullScreenAction, SmilesAction, FastMessagesAction, InputMessageAction;

    void OnClickSend();
    void OnClickSmiles();
    void OnClickFastMessages();
    void HideChatFullScreenClick();

    const std::shared_ptr<Platform::UI::InputField>& Input() const { return _inputMessage; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::InputField> _inputMessage;
    std::uint64_t _endEditListener = 0;
};

class ChatFullScreenMediator final : public Engine::UI::UIComponentMediator<ChatFullScreenBehaviour> {
public:
    ChatFullScreenMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}

    // Row height: the measured text plus this.
    static constexpr float kLinePadding = 20;

    // Read by tests.
    const std::vector<Data::ChatMessageData>& Messages() const { return _lines.Messages(); }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnMessagesUpdated(const std::vector<Data::ChatMessageData>& lines);
    void OnChatMessagesReceived(const Engine::Http::HttpResponsePtr& response);
    void OnChatAuthorized(const bool& authorised);
    void HidePanels();
    void Click();

    ChatLineList<ChatFullScreenMessageElementBehaviour> _lines;
};

// The full-screen pickers: the same buttons as the room's; a quick phrase hides its panel and then
// sends, a smiley sends and then hides its panel.
class ChatFullScreenFastMessagesBehaviour final : public ChatFastMessagesBehaviour {
public:
    static constexpr const char* ClassName = "ChatFullScreenFastMessagesBehaviour";
};

class ChatFullScreenSmilesBehaviour final : public ChatSmilesBehaviour {
public:
    static constexpr const char* ClassName = "ChatFullScreenSmilesBehaviour";
};

class ChatFullScreenFastMessagesMediator final
    : public Engine::UI::UIComponentMediator<ChatFullScreenFastMessagesBehaviour> {
public:
    ChatFullScreenFastMessagesMediator(const Engine::UI::UIComponentConfigBase* config,
                                       const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view, true) {}
    ChatFullScreenFastMessagesMediator(const Engine::UI::UIComponentConfigBase* config,
                                       const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container), true) {}

protected:
    void OnRegister() override;
    void OnRemove() override;
};

class ChatFullScreenSmilesMediator final : public Engine::UI::UIComponentMediator<ChatFullScreenSmilesBehaviour> {
public:
    ChatFullScreenSmilesMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view, true) {}
    ChatFullScreenSmilesMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                                 Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container), true) {}

protected:
    void OnRegister() override;
    void OnRemove() override;
};

}  // namespace Project::UI

#pragma once
// The room chat beside the cards on the desktop round scenes: a scrolling list of rich-text lines
// that grows at the bottom, an input with its send button, three buttons that toggle the side
// panels inside the panel, and a small user-action panel (ignore, report, block for
// administrators) level with a line whose author name was clicked.
//
//     SendNotice(Chat::ChatNoticeKey::MessagesUpdated, lines);   // appends the lines not shown yet
//
// Templates: "Components/Chat/ChatPanel", behaviour "ChatPanelBehaviour" with parts "btnSend",
// "btnFastMessages", "btnSmiles", "btnSettings" (the last three carry a ToggleButton), "txtTitle",
// "inputMessage", "container", "btnBlock", "btnIgnore", "btnReport", "panelUserActions",
// "txtBtnBlock", "txtIgnore", "txtReport" and the scroll view "messages" (content "Viewport/Content").
// "Components/Chat/ChatMessageElement": behaviour "ChatMessageElementBehaviour" on a rich text
// with the sprite set "Smiles"; its height follows its text.
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIControls.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/UI/Impl/View/Chat/ChatMessageData.h"
#include "Project/UI/Impl/View/Chat/ChatShownLines.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI {

// The line the user-action panel acts on.
struct ChatPanelUserActionMessageData {
    Platform::Scene::Vector3 PositionMessage{};
    std::string ExternalId;
    std::int32_t MessageId = 0;
};

// One chat line: a rich text whose height follows its text at the given size.
class ChatMessageElementBehaviour final : public ChatLineBehaviour, public Platform::UI::IPointerClickHandler {
public:
    static constexpr const char* ClassName = "ChatMessageElementBehaviour";
    std::function<void(const Data::ChatMessageData&, Platform::Scene::Vector3)> OnClickMessageAction;
    Data::ChatMessageData Message;

    // Only a click on a link of the text (the author's name) reports the line.
    void OnPointerClick(const Platform::UI::PointerEventData& data) override;
};

class ChatPanelBehaviour final : public Engine::UI::ScrollListBehaviour<ChatMessageElementBehaviour>,
                                 public Platform::UI::IPointerExitHandler {
public:
    static constexpr const char* ClassName = "ChatPanelBehaviour";

    std::function<void(const std::string&)> SendAction;
    std::function<void()> FastMessagesAction, SmilesAction, SettingsAction, OnMouseExitAction;
    std::function<void(const std::string&)> OnBlockAction, OnIgnoreAction;
    std::function<void(std::int32_t, const std::string&)> OnReportAction;
    ChatPanelUserActionMessageData Message;

    void ActivatePanelUserActions(bool visible);
    // Level with the clicked line, at the panel's own x; kept inside the panel's rect.
    void UpdatePositionPanel();
    void ReleaseFastMessagesButton();
    void ReleaseSmileButton();
    void ReleaseSettingsButton();
    void OnClickSend();
    void OnClickFastMessages();
    void OnClickSmiles();
    void OnClickSettings();
    void OnBlock();
    void OnIgnore();
    void OnReport();
    void DisabledBtnBlock();
    void OnPointerExit(const Platform::UI::PointerEventData& data) override;

    // Read by the mediator and tests.
    const std::shared_ptr<Platform::UI::InputField>& Input() const { return _inputMessage; }
    const std::shared_ptr<Platform::SceneObject>& PanelUserActions() const { return _panelUserActions; }
    const std::shared_ptr<Platform::SceneObject>& BtnBlock() const { return _btnBlock; }
    Engine::UI::ToggleButton* FastMessagesToggle() const { return ToggleOf(_btnFastMessages); }
    Engine::UI::ToggleButton* SmilesToggle() const { return ToggleOf(_btnSmiles); }
    Engine::UI::ToggleButton* SettingsToggle() const { return ToggleOf(_btnSettings); }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static Engine::UI::ToggleButton* ToggleOf(const std::shared_ptr<Platform::UI::Button>& button);
    std::shared_ptr<Platform::UI::Button> _btnSend, _btnFastMessages, _btnSmiles, _btnSettings, _btnIgnoreButton,
        _btnReportButton, _btnBlockButton;
    std::shared_ptr<Platform::UI::Text> _txtTitle, _txtBtnBlock, _txtIgnore, _txtReport;
    std::shared_ptr<Platform::UI::InputField> _inputMessage;
    std::shared_ptr<Platform::SceneObject> _container, _btnBlock, _panelUserActions;
    std::uint64_t _endEditListener = 0;
};

class ChatPanelMediator final : public Engine::UI::UIComponentMediator<ChatPanelBehaviour> {
public:
    ChatPanelMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}

    // Line height: the measured text plus this.
    static constexpr float kLinePadding = 10;

    // Read by tests.
    const std::vector<Data::ChatMessageData>& Messages() const { return _lines.Messages(); }
    ChatMessageElementBehaviour* TemplateElement() const { return _lines.MeasuringRow(); }
    int Measurements() const { return _lines.Measurements(); }
    // A line's slot: `text` measured at `size` on the hidden row, plus the padding.
    static float SlotHeight(ChatMessageElementBehaviour& row, const std::string& text, float size);
    float GetFontSize() const;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnHideComponent(const Engine::UI::UIComponentConfigBase* const& config);
    void OnMessagesUpdated(const std::vector<Data::ChatMessageData>& lines);
    void OnChatMessagesReceived(const Engine::Http::HttpResponsePtr& response);
    void OnChatAuthorized(const bool& authorised);
    void OnFontSizeChanged(const Users::ChatFontSize& size);
    void OnSceneShown(const Engine::UI::SceneConfigBase* const& scene);
    void PlacePanel(const Engine::UI::SceneConfigBase* scene);
    void FillLine(ChatMessageElementBehaviour& row, const Data::ChatMessageData& line);
    void ClickMessage(const Data::ChatMessageData& line, Platform::Scene::Vector3 position);
    void Click();
    void OpenSidePanel(Chat::ChatNoticeKey key);

    ChatLineList<ChatMessageElementBehaviour> _lines;
};

}  // namespace Project::UI

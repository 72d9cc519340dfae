/*
 * Runs the room chat panel: the behaviour turns clicks and typed text into callbacks, and the
 * mediator turns those into notices and feeds the line list. Once authorised, the mediator
 * requests the history; each response makes it ask for an update, and the lines come back as
 * MessagesUpdated and are appended. The callbacks are set in OnRegister and cleared in OnRemove. A
 * click on an author's name stores that line in the view's Message, which the action box reads
 * both for its position and for the ids it sends. The panel is placed again for each scene shown.
 */
#include "Project/UI/Impl/View/Chat/ChatPanelViews.h"

#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/UI/API/SmileConfig.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <algorithm>
#include <functional>

namespace Project::UI {

namespace {

// Runs with the static initialisation, so that templates can create both behaviours by class name.
// The value itself is not read, hence the attribute.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ChatPanelBehaviour>(ChatPanelBehaviour::ClassName);
    behaviours.Register<ChatMessageElementBehaviour>(ChatMessageElementBehaviour::ClassName);
    return true;
}();

void SetText(const std::shared_ptr<Platform::UI::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// ---- one line ----

void ChatMessageElementBehaviour::OnPointerClick(const Platform::UI::PointerEventData& data) {
    // In a prepared line the author's name is the one link, as typed tags are escaped, so a click
    // on the message text does nothing. The position handed on is the row's, not the pointer's,
    // which lines the action box up with the row.
    const auto& text = TextField();
    if (!text || !text->LinkAtScreenPoint(data.position, data.camera)) return;
    if (OnClickMessageAction) OnClickMessageAction(Message, Platform::UI::RectOf(*Object())->Position());
}

// ---- the panel view ----

Engine::UI::ToggleButton* ChatPanelBehaviour::ToggleOf(const std::shared_ptr<Platform::UI::Button>& button) {
    // Gives null for a missing button or one without a toggle. The pointer owns nothing, so
    // callers use it at once and do not keep it.
    return button ? button->Object()->GetComponent<Engine::UI::ToggleButton>().get() : nullptr;
}

void ChatPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ScrollListBehaviour::WireParts(parts);
    _btnSend = parts.Get<Platform::UI::Button>("btnSend");
    _btnFastMessages = parts.Get<Platform::UI::Button>("btnFastMessages");
    _btnSmiles = parts.Get<Platform::UI::Button>("btnSmiles");
    _btnSettings = parts.Get<Platform::UI::Button>("btnSettings");
    _txtTitle = parts.Get<Platform::UI::Text>("txtTitle");
    _inputMessage = parts.Get<Platform::UI::InputField>("inputMessage");
    _container = parts.Object("container");
    // "btnBlock" is fetched twice: here as the object to hide, and below as the button to listen
    // to.
    _btnBlock = parts.Object("btnBlock");
    _panelUserActions = parts.Object("panelUserActions");
    _txtBtnBlock = parts.Get<Platform::UI::Text>("txtBtnBlock");
    _txtIgnore = parts.Get<Platform::UI::Text>("txtIgnore");
    _txtReport = parts.Get<Platform::UI::Text>("txtReport");
    _btnBlockButton = parts.Get<Platform::UI::Button>("btnBlock");
    _btnIgnoreButton = parts.Get<Platform::UI::Button>("btnIgnore");
    _btnReportButton = parts.Get<Platform::UI::Button>("btnReport");
    const std::pair<std::shared_ptr<Platform::UI::Button>, void (ChatPanelBehaviour::*)()> wiring[] = {
        {_btnSend, &ChatPanelBehaviour::OnClickSend},         {_btnFastMessages, &ChatPanelBehaviour::OnClickFastMessages},
        {_btnSmiles, &ChatPanelBehaviour::OnClickSmiles},     {_btnSettings, &ChatPanelBehaviour::OnClickSettings},
        {_btnBlockButton, &ChatPanelBehaviour::OnBlock},      {_btnIgnoreButton, &ChatPanelBehaviour::OnIgnore},
        {_btnReportButton, &ChatPanelBehaviour::OnReport}};
    // A button the template lacks is skipped. The listeners hold a plain this, so they must not be
    // called after the behaviour is gone.
    for (const auto& [button, method] : wiring)
        if (button) button->AddClickListener([this, method] { (this->*method)(); });
}

void ChatPanelBehaviour::Start() {
    ScrollListBehaviour::Start();
    // Leaving the field also ends the edit; the text is sent just when return was held, so a click
    // elsewhere keeps what was typed.
    if (_inputMessage)
        _endEditListener = _inputMessage->EndEdit.Add([this](const std::string&, bool returnHeld) {
            if (returnHeld) OnClickSend();
        });
    if (_panelUserActions) _panelUserActions->SetActive(false);
    SetText(_txtBtnBlock, "BLOCK");
    SetText(_txtIgnore, "IGNORE");
    SetText(_txtReport, "REPORT");
    // No side panel is open yet, so the three toggles start released, whatever state the template
    // left them in.
    ReleaseFastMessagesButton();
    ReleaseSmileButton();
    ReleaseSettingsButton();
}

void ChatPanelBehaviour::OnDestroy() {
    // The listener captures this, so it is taken off before the behaviour goes; the id returns to
    // its initial 0.
    if (_inputMessage) _inputMessage->EndEdit.Remove(_endEditListener);
    _endEditListener = 0;
    ScrollListBehaviour::OnDestroy();
}

// Set Message before showing the box: its height on the screen comes from Message.PositionMessage.
// Hiding leaves the position as it was.
void ChatPanelBehaviour::ActivatePanelUserActions(bool visible) {
    if (!_panelUserActions) return;
    _panelUserActions->SetActive(visible);
    if (visible) UpdatePositionPanel();
}

void ChatPanelBehaviour::UpdatePositionPanel() {
    if (!_panelUserActions) return;
    auto rect = Platform::UI::RectOf(*_panelUserActions);
    auto own = Platform::UI::RectOf(*Object());
    if (!rect || !own) return;
    const auto self = own->Position();
    // Sideways the box follows the chat panel, and only its y comes from the clicked row. The
    // rectangles below are read after this move, since the correction is worked out from the new
    // place.
    rect->SetPosition({self.x, Message.PositionMessage.y, self.z});
    // Kept inside the chat panel: a line near the top or bottom edge would push it out.
    const auto inner = own->WorldRect(), r = rect->WorldRect();
    float dx = 0, dy = 0;
    if (r.x < inner.x) dx = inner.x - r.x;
    else if (r.XMax() > inner.XMax()) dx = inner.XMax() - r.XMax();
    // With the panel at y 8 to 196 and the box at 170 to 230, dy is 196 - 230 = -34 and the box
    // ends up at 136 to 196. One edge per axis is corrected, which suits a box that fits into the
    // panel.
    if (r.y < inner.y) dy = inner.y - r.y;
    else if (r.YMax() > inner.YMax()) dy = inner.YMax() - r.YMax();
    if (dx != 0 || dy != 0) {
        // The shift is added to the current position, so it holds for whatever pivot the box has.
        const auto p = rect->Position();
        rect->SetPosition({p.x + dx, p.y + dy, p.z});
    }
}

// The release methods change just the look of the button. They run at the start and whenever the
// matching panel is hidden, by whatever route.
void ChatPanelBehaviour::ReleaseFastMessagesButton() {
    if (auto* toggle = FastMessagesToggle()) toggle->SetIsOn(false);
}
void ChatPanelBehaviour::ReleaseSmileButton() {
    if (auto* toggle = SmilesToggle()) toggle->SetIsOn(false);
}
void ChatPanelBehaviour::ReleaseSettingsButton() {
    if (auto* toggle = SettingsToggle()) toggle->SetIsOn(false);
}

// The text is copied before the callback and the field is emptied after it, even when no callback
// is set.
void ChatPanelBehaviour::OnClickSend() {
    if (!_inputMessage) return;
    const std::string text = _inputMessage->Text();
    if (SendAction) SendAction(text);
    _inputMessage->SetText("");
}

void ChatPanelBehaviour::OnClickFastMessages() {
    if (FastMessagesAction) FastMessagesAction();
}
void ChatPanelBehaviour::OnClickSmiles() {
    if (SmilesAction) SmilesAction();
}
void ChatPanelBehaviour::OnClickSettings() {
    if (SettingsAction) SettingsAction();
}
void ChatPanelBehaviour::OnPointerExit(const Platform::UI::PointerEventData&) {
    if (OnMouseExitAction) OnMouseExitAction();
}
// Message is the line whose author was clicked last, as stored by ClickMessage, not the newest
// line.
void ChatPanelBehaviour::OnBlock() {
    if (OnBlockAction) OnBlockAction(Message.ExternalId);
}
void ChatPanelBehaviour::OnIgnore() {
    if (OnIgnoreAction) OnIgnoreAction(Message.ExternalId);
}
void ChatPanelBehaviour::OnReport() {
    if (OnReportAction) OnReportAction(Message.MessageId, Message.ExternalId);
}
void ChatPanelBehaviour::DisabledBtnBlock() {
    if (_btnBlock) _btnBlock->SetActive(false);
}

// ---- the mediator ----

void ChatPanelMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    // Hide notices arrive for other components too, so the handler compares the config. A fetched
    // history and a saved message share one handler, as both end in the same refresh.
    table.Add(Engine::UI::UINoticeKey::HideUIComponent, &ChatPanelMediator::OnHideComponent)
        .Add(Chat::ChatNoticeKey::MessagesUpdated, &ChatPanelMediator::OnMessagesUpdated)
        .Add(Chat::ChatApiConfig::GetMessages().ResponseNoticeKey(), &ChatPanelMediator::OnChatMessagesReceived)
        .Add(Chat::ChatApiConfig::SaveMessage().ResponseNoticeKey(), &ChatPanelMediator::OnChatMessagesReceived)
        .Add(Chat::ChatNoticeKey::Authorization, &ChatPanelMediator::OnChatAuthorized)
        .Add(Chat::ChatNoticeKey::ChangeFontSize, &ChatPanelMediator::OnFontSizeChanged)
        .Add(Engine::UI::UINoticeKey::SceneShown, &ChatPanelMediator::OnSceneShown);
}

void ChatPanelMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    const auto& row = Assets::ChatPanelComponentAssetConfig::ChatMessageElement();
    // Without the line template the panel still authorises and sends; it lists nothing.
    _lines.Attach(*view, TryGetTemplate(&row), row.Name,
                  [this](ChatMessageElementBehaviour& line, const Data::ChatMessageData& message) {
                      FillLine(line, message);
                  });
    // The view is looked up at each call instead of being captured, so a call after it has gone
    // does nothing.
    auto hideActions = [this] {
        if (auto* v = Behaviour()) v->ActivatePanelUserActions(false);
    };
    view->FastMessagesAction = [this] { OpenSidePanel(Chat::ChatNoticeKey::OpentFastMessages); };
    view->SmilesAction = [this] { OpenSidePanel(Chat::ChatNoticeKey::OpenSmiles); };
    view->SettingsAction = [this] { OpenSidePanel(Chat::ChatNoticeKey::OpenSettings); };
    view->SendAction = [this](const std::string& text) {
        Click();
        SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), text);
    };
    view->OnMouseExitAction = hideActions;
    // Block, ignore and report keep one order: close the box, play the click, send the request.
    view->OnBlockAction = [this, hideActions](const std::string& id) {
        hideActions();
        Click();
        SendNotice(Chat::ChatApiConfig::BlockUser().RequestNoticeKey(), id);
    };
    view->OnIgnoreAction = [this, hideActions](const std::string& id) {
        hideActions();
        Click();
        SendNotice(Chat::ChatApiConfig::IgnoreUser().RequestNoticeKey(), id);
    };
    view->OnReportAction = [this, hideActions](std::int32_t messageId, const std::string& id) {
        hideActions();
        Click();
        SendNotice(Chat::ChatApiConfig::ReportUser().RequestNoticeKey(), Chat::ChatReportNotice(messageId, id));
    };
    // Sent after the list and the callbacks are in place, so an answer finds them ready. With no
    // player or an empty first name no authorisation is requested here.
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>())
            if (const auto name = player->GetFirstName().value_or(""); !name.empty())
                SendNotice(Chat::ChatApiConfig::Authorize().RequestNoticeKey(), name);
    // Registered while a switch shows its components: the scene it goes to is the next one.
    if (HasProxy<Engine::UI::SceneProxy>())
        if (auto scenes = GetProxy<Engine::UI::SceneProxy>())
            PlacePanel(scenes->NextScene() ? scenes->NextScene() : scenes->CurrentScene());
    // Shown last, so the panel first appears in the column of its scene. Placing it refills the
    // list, which is why the list had to be attached earlier.
    Show();
}

void ChatPanelMediator::OnRemove() {
    using C = UIComponentConfig;
    // The side panels go first, since three of them open inside this panel's object.
    const Engine::UI::UIComponentConfigBase* const panels[] = {&C::ChatSmiles(), &C::ChatFastMessages(),
                                                               &C::ChatSettings(), &C::ChatBlackList()};
    for (const auto* panel : panels)
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent, panel);
    auto* view = Behaviour();
    _lines.Detach(view);
    if (view) {
        // These callbacks capture the mediator; cleared, a late click on a view that still exists
        // cannot reach it.
        view->SendAction = nullptr;
        view->FastMessagesAction = view->SmilesAction = view->SettingsAction = view->OnMouseExitAction = nullptr;
        view->OnBlockAction = view->OnIgnoreAction = nullptr;
        view->OnReportAction = nullptr;
    }
    UIComponentMediator::OnRemove();
}

void ChatPanelMediator::Click() {
    PlayClickSound(*this);
}

void ChatPanelMediator::OpenSidePanel(Chat::ChatNoticeKey key) {
    auto* view = Behaviour();
    if (!view) return;
    view->ActivatePanelUserActions(false);
    Click();
    // The panel's own object travels with the notice and becomes the container of the side panel.
    SendNotice(key, view->Object()->shared_from_this());
}

// Normal is the fallback for a missing player as well as for a font other than the big one.
float ChatPanelMediator::GetFontSize() const {
    if (!HasProxy<Engine::Users::IPlayerProxy>()) return ChatFontSizeValue::Normal;
    auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    return player && player->GetChatFont() == Users::ChatFontSize::BigSize ? ChatFontSizeValue::Big
                                                                           : ChatFontSizeValue::Normal;
}

void ChatPanelMediator::OnHideComponent(const Engine::UI::UIComponentConfigBase* const& config) {
    auto* view = Behaviour();
    if (!view) return;
    using C = UIComponentConfig;
    // Configs are compared by address. The ignore list has no toggle in this panel, so hiding it
    // changes nothing here.
    if (config == &C::ChatSmiles()) view->ReleaseSmileButton();
    else if (config == &C::ChatSettings()) view->ReleaseSettingsButton();
    else if (config == &C::ChatFastMessages()) view->ReleaseFastMessagesButton();
}

// The response is not read: the refresh takes the lines from the chat model.
void ChatPanelMediator::OnChatMessagesReceived(const Engine::Http::HttpResponsePtr&) {
    SendNotice(Chat::ChatNoticeKey::UpdateMessages);
}

void ChatPanelMediator::OnChatAuthorized(const bool& authorised) {
    if (authorised) SendNotice(Chat::ChatApiConfig::GetMessages().RequestNoticeKey());
}

void ChatPanelMediator::OnMessagesUpdated(const std::vector<Data::ChatMessageData>& lines) {
    auto* view = Behaviour();
    if (!view) return;
    // The size is read once, so the whole update is measured alike. The lambda refers to this
    // local, so it is good only during the Append call.
    const float size = GetFontSize();
    _lines.Append(lines, *view, [&](ChatMessageElementBehaviour& row, const Data::ChatMessageData& line) {
        return SlotHeight(row, line.PreparedMessage, size);
    });
}

// Measuring writes the text into the given row. It must use the same font size as FillLine, or the
// slot would not fit the line shown in it.
float ChatPanelMediator::SlotHeight(ChatMessageElementBehaviour& row, const std::string& text, float size) {
    row.SetMessage(text, size);
    return row.Height() + kLinePadding;
}

// The size in the notice is not used; GetFontSize reads the player's stored font. Slots measured
// with the old size are dropped, and the requested update brings the lines back.
void ChatPanelMediator::OnFontSizeChanged(const Users::ChatFontSize&) {
    auto* view = Behaviour();
    if (!view) return;
    _lines.Restart(*view);
    SendNotice(Chat::ChatNoticeKey::UpdateMessages);
}

void ChatPanelMediator::FillLine(ChatMessageElementBehaviour& row, const Data::ChatMessageData& line) {
    row.SetMessage(line.PreparedMessage, GetFontSize());
    // The line is stored along with its text, so a click reports what the row displays, even if
    // the row held another line before.
    row.Message = line;
    row.OnClickMessageAction = [this](const Data::ChatMessageData& clicked, Platform::Scene::Vector3 position) {
        ClickMessage(clicked, position);
    };
}

void ChatPanelMediator::ClickMessage(const Data::ChatMessageData& line, Platform::Scene::Vector3 position) {
    auto* view = Behaviour();
    if (!view || !HasProxy<Engine::Users::IPlayerProxy>()) return;
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    // Players get no actions on their own lines. A player without an external id is compared as an
    // empty one.
    if (!player || line.ExternalId == player->GetExternalId().value_or("")) return;
    if (player->GetUserRole() != Engine::Users::UserRole::Admin) view->DisabledBtnBlock();
    // This must come before the box is activated, because activating it reads the position.
    view->Message = {position, line.ExternalId, line.Id};
    view->ActivatePanelUserActions(true);
}

void ChatPanelMediator::OnSceneShown(const Engine::UI::SceneConfigBase* const& scene) {
    PlacePanel(scene);
}

// The card choice leaves the left column free under the round info strip; on the game screen the
// history (or buy-boosters) panel holds it, so the chat takes the right column under the boosters.
void ChatPanelMediator::PlacePanel(const Engine::UI::SceneConfigBase* scene) {
    auto* view = Behaviour();
    auto rect = view ? Platform::UI::RectOf(*view->Object()) : nullptr;
    if (!rect || !scene) return;
    constexpr float kWidth = 340;
    if (scene->Name() == "ChooseCards") {  // x 8..348, y 8..596
        // With both anchors in one corner the size delta is the full size, and with the pivot
        // there too the position is the gap to that corner: 8 + 340 = 348 and 8 + 588 = 596.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({8, 8});
        rect->SetSizeDelta({kWidth, 588});
    } else {  // "Game", "GameBuyBoosters": x 932..1272, y 8..196, 8 from the right edge
        // Any other scene lands here. Anchors and pivot sit in the right corner, so x counts back
        // from the right edge: at a width of 1280 the panel ends at 1272 and starts at 1272 - 340
        // = 932.
        rect->SetAnchors({1, 0}, {1, 0});
        rect->SetPivot({1, 0});
        rect->SetAnchoredPosition({-8, 8});
        rect->SetSizeDelta({kWidth, 188});
    }
    // The viewport changed: the list measures it again and shows the lines anew.
    OnMessagesUpdated(_lines.Restart(*view));
}

}  // namespace Project::UI

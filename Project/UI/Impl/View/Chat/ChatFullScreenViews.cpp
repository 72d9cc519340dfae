/*
 * Runs the full-screen chat: a message list with an input field, and two pickers that send a ready
 * text or a smile code. The view forwards clicks and edits through callbacks, which the mediator
 * turns into notices. On registration a known first name starts authorisation; success requests
 * the messages, and a message response asks for an update, whose lines OnMessagesUpdated adds to
 * the list. The pickers use the same SaveMessage request as the input field, so their messages
 * come back by the same path. The callbacks capture their mediator, so each mediator clears them
 * on removal.
 */
#include "Project/UI/Impl/View/Chat/ChatFullScreenViews.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::UI {

namespace {

// Runs during static initialisation for its side effect, the pickers' two behaviours included; the
// flag itself is never read.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ChatFullScreenBehaviour>(ChatFullScreenBehaviour::ClassName);
    behaviours.Register<ChatFullScreenMessageElementBehaviour>(ChatFullScreenMessageElementBehaviour::ClassName);
    behaviours.Register<ChatFullScreenFastMessagesBehaviour>(ChatFullScreenFastMessagesBehaviour::ClassName);
    behaviours.Register<ChatFullScreenSmilesBehaviour>(ChatFullScreenSmilesBehaviour::ClassName);
    return true;
}();

}  // namespace

// ---- the view ----

void ChatFullScreenBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ScrollListBehaviour::WireParts(parts);
    _inputMessage = parts.Get<Platform::UI::InputField>("inputMessage");
    // Pairs each button's part name with the method it calls. A button missing from the template
    // is skipped. The listener copies the method pointer, because this array is gone by the time
    // of a click.
    const std::pair<const char*, void (ChatFullScreenBehaviour::*)()> wiring[] = {
        {"btnSend", &ChatFullScreenBehaviour::OnClickSend},
        {"btnSmiles", &ChatFullScreenBehaviour::OnClickSmiles},
        {"btnFastMessages", &ChatFullScreenBehaviour::OnClickFastMessages},
        {"btnClose", &ChatFullScreenBehaviour::HideChatFullScreenClick}};
    for (const auto& [name, method] : wiring)
        if (auto button = parts.Get<Platform::UI::Button>(name))
            button->AddClickListener([this, method] { (this->*method)(); });
}

void ChatFullScreenBehaviour::Start() {
    ScrollListBehaviour::Start();
    // Every end of editing closes the pickers; with Return held it also sends.
    if (_inputMessage)
        _endEditListener = _inputMessage->EndEdit.Add([this](const std::string&, bool returnHeld) {
            // The pickers close before the text is sent. OnClickSend reads the field itself, so
            // the text passed to this listener is not used.
            if (InputMessageAction) InputMessageAction();
            if (returnHeld) OnClickSend();
        });
}

void ChatFullScreenBehaviour::OnDestroy() {
    // The listener captures this view, so it has to be off the field before the view goes.
    if (_inputMessage) _inputMessage->EndEdit.Remove(_endEditListener);
    _endEditListener = 0;
    ScrollListBehaviour::OnDestroy();
}

void ChatFullScreenBehaviour::OnClickSend() {
    if (!_inputMessage) return;
    // The text is copied out first, so the callback works on its own string and clearing the field
    // afterwards cannot affect it. The field is cleared even when no SendAction is set.
    const std::string text = _inputMessage->Text();
    if (SendAction) SendAction(text);
    _inputMessage->SetText("");
}

void ChatFullScreenBehaviour::OnClickSmiles() {
    if (SmilesAction) SmilesAction();
}
void ChatFullScreenBehaviour::OnClickFastMessages() {
    if (FastMessagesAction) FastMessagesAction();
}
void ChatFullScreenBehaviour::HideChatFullScreenClick() {
    if (HideChatFullScreenAction) HideChatFullScreenAction();
}

// ---- the mediator ----

void ChatFullScreenMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    // Fetching messages and saving one share a handler, so a message the user has just sent
    // refreshes the list in the same way as the first load.
    table.Add(Chat::ChatFullScreenNoticeKey::MessagesUpdated, &ChatFullScreenMediator::OnMessagesUpdated)
        .Add(Chat::ChatApiConfig::GetMessages().ResponseNoticeKey(), &ChatFullScreenMediator::OnChatMessagesReceived)
        .Add(Chat::ChatApiConfig::SaveMessage().ResponseNoticeKey(), &ChatFullScreenMediator::OnChatMessagesReceived)
        .Add(Chat::ChatNoticeKey::Authorization, &ChatFullScreenMediator::OnChatAuthorized);
}

void ChatFullScreenMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    const auto& row = Assets::ChatPanelComponentAssetConfig::ChatFullScreenMessageElement();
    // Without the row template the chat still authorises and sends; it lists nothing.
    _lines.Attach(*view, TryGetTemplate(&row), row.Name,
                  [](ChatFullScreenMessageElementBehaviour& line, const Data::ChatMessageData& message) {
                      line.SetMessage(message.PreparedMessage);
                  });
    // OnClickSend also runs for the Return key, so sending from the keyboard plays the click sound
    // too.
    view->SendAction = [this](const std::string& text) {
        Click();
        SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), text);
    };
    view->SmilesAction = [this] {
        Click();
        // The notice carries this view's scene object. The view is looked up again at the click
        // instead of being captured, so a click after it has gone sends nothing.
        if (auto* v = Behaviour()) SendNotice(Chat::ChatFullScreenNoticeKey::OpenSmiles, v->Object()->shared_from_this());
    };
    view->FastMessagesAction = [this] {
        Click();
        if (auto* v = Behaviour())
            SendNotice(Chat::ChatFullScreenNoticeKey::OpenFastMessages, v->Object()->shared_from_this());
    };
    // This runs at every end of editing, not only on a click, so it plays no sound.
    view->InputMessageAction = [this] { HidePanels(); };
    view->HideChatFullScreenAction = [this] {
        Click();
        // The pickers are components with configurations of their own, so they are hidden by
        // separate notices, ahead of the chat itself.
        HidePanels();
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::ChatFullScreen()));
    };
    // Without the proxy, the player or a non-empty name, no authorisation is requested here.
    // Messages are requested only from OnChatAuthorized, so the list then waits for an
    // Authorization notice from elsewhere.
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>())
            if (const auto name = player->GetFirstName().value_or(""); !name.empty())
                SendNotice(Chat::ChatApiConfig::Authorize().RequestNoticeKey(), name);
    // Showing comes last, once the callbacks and the line list are in place.
    Show();
}

void ChatFullScreenMediator::OnRemove() {
    auto* view = Behaviour();
    // Detach is called even when the view has already gone, and then receives null; the callbacks
    // below need a live view.
    _lines.Detach(view);
    if (view) {
        view->SendAction = nullptr;
        view->SmilesAction = view->FastMessagesAction = view->InputMessageAction = nullptr;
        view->HideChatFullScreenAction = nullptr;
    }
    UIComponentMediator::OnRemove();
}

void ChatFullScreenMediator::Click() { PlayClickSound(*this); }

void ChatFullScreenMediator::HidePanels() {
    using C = UIComponentConfig;
    // Neither picker is checked for being open, so the notice also goes out for one that is not on
    // screen.
    for (const Engine::UI::UIComponentConfigBase* panel : {&C::ChatFullScreenSmiles(), &C::ChatFullScreenFastMessages()})
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent, panel);
}

// The response body is not read here. The notice asks for an update, and the prepared lines arrive
// through OnMessagesUpdated.
void ChatFullScreenMediator::OnChatMessagesReceived(const Engine::Http::HttpResponsePtr&) {
    SendNotice(Chat::ChatFullScreenNoticeKey::UpdateMessages);
}

void ChatFullScreenMediator::OnChatAuthorized(const bool& authorised) {
    // A refused authorisation stops here, and no messages are requested.
    if (authorised) SendNotice(Chat::ChatApiConfig::GetMessages().RequestNoticeKey());
}

void ChatFullScreenMediator::OnMessagesUpdated(const std::vector<Data::ChatMessageData>& lines) {
    auto* view = Behaviour();
    if (!view) return;
    // The callback fills a row and returns the space it takes. The message is set before Height is
    // read, so the height is that of the filled row: a row 30 high counts as 30 + kLinePadding.
    _lines.Append(lines, *view, [](ChatFullScreenMessageElementBehaviour& row, const Data::ChatMessageData& line) {
        row.SetMessage(line.PreparedMessage);
        return row.Height() + kLinePadding;
    });
}

// ---- the pickers ----

void ChatFullScreenFastMessagesMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // A picked text goes straight out as a message without passing through the input field, so a
    // draft typed there is left alone.
    Behaviour()->MessageClickAction = [this](const std::string& text) {
        PlayClickSound(*this);
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::ChatFullScreenFastMessages()));
        SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), text);
    };
}

void ChatFullScreenFastMessagesMediator::OnRemove() {
    // The view may have gone before the mediator, so it is checked before its callback is cleared.
    if (auto* view = Behaviour()) view->MessageClickAction = nullptr;
    UIComponentMediator::OnRemove();
}

void ChatFullScreenSmilesMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // One click sends one message that consists of the code alone. The request goes out before the
    // picker is hidden, the reverse of the order in the fast messages picker.
    Behaviour()->SmileClickAction = [this](const std::string& code) {
        PlayClickSound(*this);
        SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), code);
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::ChatFullScreenSmiles()));
    };
}

void ChatFullScreenSmilesMediator::OnRemove() {
    // Cleared before the base class's removal, so a late click on a smile cannot reach this
    // mediator.
    if (auto* view = Behaviour()) view->SmileClickAction = nullptr;
    UIComponentMediator::OnRemove();
}

}  // namespace Project::UI

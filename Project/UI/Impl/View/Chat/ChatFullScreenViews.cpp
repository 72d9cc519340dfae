#include "Project/UI/Impl/View/Chat/ChatFullScreenViews.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/UI/API/UICatalogues.h"

namespace Project::UI {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ChatFullScreenBehaviour>(ChatFullScreenBehaviour::ClassName);
    behaviours.Register<ChatFullScreenMessageElementBehaviour>(ChatFullScreenMessageElementBehaviour::ClassName);
    behaviours.Register<ChatFullScreenFastMessagesBehaviour>(ChatFullScreenFastMessagesBehaviour::ClassName);
    behaviours.Register<ChatFullScreenSmilesBehaviour>(ChatFullScreenSmilesBehaviour::ClassName);
    return true;
}();

template <class TSender>
void PlayClick(TSender& notifier) {
    notifier.SendNotice(Engine::Audio::AudioNoticeKey::Request,
                        Engine::Audio::RequestAudioNotice(&Audio::SoundConfig::Click(), 0));
}

}  // namespace

// ---- one line ----

void ChatFullScreenMessageElementBehaviour::Awake() {
    ViewBehaviour::Awake();
    _txtMessage = Object()->GetComponent<Platform::UI::Text>();
}

void ChatFullScreenMessageElementBehaviour::SetMessage(const std::string& text) {
    // The measuring row stays hidden and never wakes, so it finds its text here.
    if (!_txtMessage && Object()) _txtMessage = Object()->GetComponent<Platform::UI::Text>();
    if (!_txtMessage) return;
    _txtMessage->SetText(text);
    if (auto rect = Platform::UI::RectOf(*Object())) {
        auto s = rect->SizeDelta;
        s.y = _txtMessage->PreferredHeight(rect->Size().x);
        rect->SetSizeDelta(s);
    }
}

float ChatFullScreenMessageElementBehaviour::Height() const {
    auto rect = Object() ? Platform::UI::RectOf(*Object()) : nullptr;
    return rect ? rect->Size().y : 0.0f;
}

// ---- the view ----

void ChatFullScreenBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ScrollListBehaviour::WireParts(parts);
    _inputMessage = parts.Get<Platform::UI::InputField>("inputMessage");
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
            if (InputMessageAction) InputMessageAction();
            if (returnHeld) OnClickSend();
        });
}

void ChatFullScreenBehaviour::OnDestroy() {
    if (_inputMessage) _inputMessage->EndEdit.Remove(_endEditListener);
    _endEditListener = 0;
    ScrollListBehaviour::OnDestroy();
}

void ChatFullScreenBehaviour::OnClickSend() {
    if (!_inputMessage) return;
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
    table.Add(Chat::ChatFullScreenNoticeKey::MessagesUpdated, &ChatFullScreenMediator::OnMessagesUpdated)
        .Add(Chat::ChatApiConfig::GetMessages().ResponseNoticeKey(), &ChatFullScreenMediator::OnChatMessagesReceived)
        .Add(Chat::ChatApiConfig::SaveMessage().ResponseNoticeKey(), &ChatFullScreenMediator::OnChatMessagesReceived)
        .Add(Chat::ChatNoticeKey::Authorization, &ChatFullScreenMediator::OnChatAuthorized);
}

std::shared_ptr<ChatFullScreenMessageElementBehaviour> ChatFullScreenMediator::MakeLine(
    Platform::SceneObject& parent) const {
    if (!_lineTemplate) return nullptr;
    auto object = Platform::UI::Instantiate(parent.GetEngine(), _lineTemplate, &parent);
    return object ? object->GetComponent<ChatFullScreenMessageElementBehaviour>() : nullptr;
}

bool ChatFullScreenMediator::FillLine(int index,
                                      const std::shared_ptr<ChatFullScreenMessageElementBehaviour>& line) const {
    const auto& messages = _lines.Messages();
    if (!line || index < 0 || index >= static_cast<int>(messages.size())) return false;
    line->SetMessage(messages[index].PreparedMessage);
    return true;
}

void ChatFullScreenMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    _lines.Clear();
    const auto& row = Assets::ChatPanelComponentAssetConfig::ChatFullScreenMessageElement();
    _lineTemplate = TryGetTemplate(&row);
    if (!_lineTemplate) {
        // Without the row template the chat still authorises and sends; it lists nothing.
        Engine::Utils::Log::Error("The chat line template \"{0}\" did not load: the chat lists no lines", row.Name);
    } else if (auto* content = view->TransformElementRoot ? view->TransformElementRoot->Object() : nullptr) {
        _templateElement = MakeLine(*content);
        if (_templateElement) {
            if (auto rect = Platform::UI::RectOf(*_templateElement->Object())) _elementSize = rect->Size();
            _templateElement->Object()->SetActive(false);
        }
    }
    view->InitializeList(_elementSize);
    if (_templateElement) {
        view->CreateElementAction = [this](int index, Platform::SceneObject& parent) {
            auto line = MakeLine(parent);
            if (line) FillLine(index, line);
            return line;
        };
        view->SetElementAction = [this](int index, const std::shared_ptr<ChatFullScreenMessageElementBehaviour>& line) {
            return FillLine(index, line);
        };
        view->DestroyElementAction = [](const std::shared_ptr<ChatFullScreenMessageElementBehaviour>& line) {
            if (line && line->Object()) line->Object()->Destroy();
        };
    }
    view->SendAction = [this](const std::string& text) {
        Click();
        SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), text);
    };
    view->SmilesAction = [this] {
        Click();
        if (auto* v = Behaviour()) SendNotice(Chat::ChatFullScreenNoticeKey::OpenSmiles, v->Object()->shared_from_this());
    };
    view->FastMessagesAction = [this] {
        Click();
        if (auto* v = Behaviour())
            SendNotice(Chat::ChatFullScreenNoticeKey::OpenFastMessages, v->Object()->shared_from_this());
    };
    view->InputMessageAction = [this] { HidePanels(); };
    view->HideChatFullScreenAction = [this] {
        Click();
        HidePanels();
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::ChatFullScreen()));
    };
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>())
            if (const auto name = player->GetFirstName().value_or(""); !name.empty())
                SendNotice(Chat::ChatApiConfig::Authorize().RequestNoticeKey(), name);
    Show();
}

void ChatFullScreenMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->ClearList();
        view->CreateElementAction = nullptr;
        view->SetElementAction = nullptr;
        view->DestroyElementAction = nullptr;
        view->SendAction = nullptr;
        view->SmilesAction = view->FastMessagesAction = view->InputMessageAction = nullptr;
        view->HideChatFullScreenAction = nullptr;
    }
    if (_templateElement && _templateElement->Object()) _templateElement->Object()->Destroy();
    _templateElement = nullptr;
    _lines.Clear();
    UIComponentMediator::OnRemove();
}

void ChatFullScreenMediator::Click() { PlayClick(*this); }

void ChatFullScreenMediator::HidePanels() {
    using C = UIComponentConfig;
    for (const Engine::UI::UIComponentConfigBase* panel : {&C::ChatFullScreenSmiles(), &C::ChatFullScreenFastMessages()})
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent, panel);
}

void ChatFullScreenMediator::OnChatMessagesReceived(const Engine::Http::HttpResponsePtr&) {
    SendNotice(Chat::ChatFullScreenNoticeKey::UpdateMessages);
}

void ChatFullScreenMediator::OnChatAuthorized(const bool& authorised) {
    if (authorised) SendNotice(Chat::ChatApiConfig::GetMessages().RequestNoticeKey());
}

void ChatFullScreenMediator::OnMessagesUpdated(const std::vector<Data::ChatMessageData>& lines) {
    auto* view = Behaviour();
    if (!view || !_templateElement) return;
    _lines.Append(lines, *view, [&](const Data::ChatMessageData& line) {
        _templateElement->SetMessage(line.PreparedMessage);
        return _templateElement->Height() + kLinePadding;
    });
}

// ---- the pickers ----

void ChatFullScreenFastMessagesMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    Behaviour()->MessageClickAction = [this](const std::string& text) {
        PlayClick(*this);
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::ChatFullScreenFastMessages()));
        SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), text);
    };
}

void ChatFullScreenFastMessagesMediator::OnRemove() {
    if (auto* view = Behaviour()) view->MessageClickAction = nullptr;
    UIComponentMediator::OnRemove();
}

void ChatFullScreenSmilesMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    Behaviour()->SmileClickAction = [this](const std::string& code) {
        PlayClick(*this);
        SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), code);
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::ChatFullScreenSmiles()));
    };
}

void ChatFullScreenSmilesMediator::OnRemove() {
    if (auto* view = Behaviour()) view->SmileClickAction = nullptr;
    UIComponentMediator::OnRemove();
}

}  // namespace Project::UI

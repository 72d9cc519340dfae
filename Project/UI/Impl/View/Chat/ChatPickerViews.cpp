#include "Project/UI/Impl/View/Chat/ChatPickerViews.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/UI/API/SmileConfig.h"

#include <string>

namespace Project::UI {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ChatFastMessagesBehaviour>(ChatFastMessagesBehaviour::ClassName);
    behaviours.Register<ChatSmilesBehaviour>(ChatSmilesBehaviour::ClassName);
    return true;
}();

constexpr int kPhrases = 6;

}  // namespace

void ChatFastMessagesBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    for (int i = 1; i <= kPhrases; ++i) {
        const std::string name = "Phrase" + std::to_string(i);
        auto button = parts.Get<Platform::UI::Button>(name);
        auto text = parts.Get<Platform::UI::Text>(name + "/Text");
        _phrases.push_back(text);
        if (button) button->AddClickListener([this, text] { OnMessageClick(text); });
    }
}

void ChatFastMessagesBehaviour::OnMessageClick(const std::shared_ptr<Platform::UI::Text>& textField) {
    if (textField && MessageClickAction) MessageClickAction(textField->Content());
}

void ChatSmilesBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    const auto& smiles = SmileConfig::List;
    for (std::size_t i = 0; i < smiles.size(); ++i) {
        const std::string code = smiles[i]->Code();
        if (auto button = parts.Get<Platform::UI::Button>("Smile" + std::to_string(i)))
            button->AddClickListener([this, code] { OnSmileClick(code); });
    }
}

void ChatSmilesBehaviour::OnSmileClick(const std::string& smile) {
    if (SmileClickAction) SmileClickAction(smile);
}

void ChatFastMessagesMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    Behaviour()->MessageClickAction = [this](const std::string& text) { Pick(text); };
}

// The click, the pick as a message, then the side panels close.
void ChatFastMessagesMediator::Pick(const std::string& text) {
    SendNotice(Engine::Audio::AudioNoticeKey::Request, Engine::Audio::RequestAudioNotice(&Audio::SoundConfig::Click(), 0));
    SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), text);
    SendNotice(Chat::ChatNoticeKey::CloseChatPanels);
}

void ChatFastMessagesMediator::OnRemove() {
    if (auto* view = Behaviour()) view->MessageClickAction = nullptr;
    UIComponentMediator::OnRemove();
}

void ChatSmilesMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    Behaviour()->SmileClickAction = [this](const std::string& code) { Pick(code); };
}

void ChatSmilesMediator::Pick(const std::string& code) {
    SendNotice(Engine::Audio::AudioNoticeKey::Request, Engine::Audio::RequestAudioNotice(&Audio::SoundConfig::Click(), 0));
    SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), code);
    SendNotice(Chat::ChatNoticeKey::CloseChatPanels);
}

void ChatSmilesMediator::OnRemove() {
    if (auto* view = Behaviour()) view->SmileClickAction = nullptr;
    UIComponentMediator::OnRemove();
}

}  // namespace Project::UI

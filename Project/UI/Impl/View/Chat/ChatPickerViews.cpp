/*
 * Wires the buttons of the phrase, smiley and settings panels and turns their clicks into notices.
 * A behaviour finds its parts by name in WireParts and passes each click to a std::function
 * member, which does nothing while it is unset. The mediator fills those members in OnRegister and
 * clears them in OnRemove, so the views know nothing of notices. The two pickers send the picked
 * text as a chat message; the settings send a font change, open support or open the ignored users.
 * The stored font is read back through the player proxy, not kept here.
 */
#include "Project/UI/Impl/View/Chat/ChatPickerViews.h"

#include "Platform/UI/Template/Template.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/UI/API/SmileConfig.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <string>

namespace Project::UI {

namespace {

// Runs during static initialisation, so the class names are known before a template asks for them;
// the value itself is never read.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ChatFastMessagesBehaviour>(ChatFastMessagesBehaviour::ClassName);
    behaviours.Register<ChatSmilesBehaviour>(ChatSmilesBehaviour::ClassName);
    behaviours.Register<ChatSettingsBehaviour>(ChatSettingsBehaviour::ClassName);
    return true;
}();

constexpr int kPhrases = 6;

}  // namespace

void ChatFastMessagesBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    for (int i = 1; i <= kPhrases; ++i) {
        // Part names count from 1, and the label is looked up below its button: i = 1 gives
        // "Phrase1" and "Phrase1/Text".
        const std::string name = "Phrase" + std::to_string(i);
        auto button = parts.Get<Platform::UI::Button>(name);
        auto text = parts.Get<Platform::UI::Text>(name + "/Text");
        // Pushed even when the label is null, so index n stays the label of phrase n + 1.
        _phrases.push_back(text);
        // The listener holds the label, not its text: the phrase sent is what the label shows at
        // the moment of the click.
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
        // Each listener keeps its own copy of the code. The button number is the index in the
        // list, counted from 0, so reordering the list changes what a button sends.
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
    PlayClickSound(*this);
    SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), text);
    SendNotice(Chat::ChatNoticeKey::CloseChatPanels);
}

void ChatFastMessagesMediator::OnRemove() {
    // The callback captures this mediator, so it is dropped before the base class takes the view
    // down; the view may already be gone.
    if (auto* view = Behaviour()) view->MessageClickAction = nullptr;
    UIComponentMediator::OnRemove();
}

void ChatSmilesMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    Behaviour()->SmileClickAction = [this](const std::string& code) { Pick(code); };
}

// The smiley's code travels under the same request key as a typed-out phrase, so it goes out as a
// message of its own and is not inserted into the input.
void ChatSmilesMediator::Pick(const std::string& code) {
    PlayClickSound(*this);
    SendNotice(Chat::ChatApiConfig::SaveMessage().RequestNoticeKey(), code);
    SendNotice(Chat::ChatNoticeKey::CloseChatPanels);
}

void ChatSmilesMediator::OnRemove() {
    if (auto* view = Behaviour()) view->SmileClickAction = nullptr;
    UIComponentMediator::OnRemove();
}

// ---- settings ----

void ChatSettingsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _btnSmallText = parts.Get<Platform::UI::Button>("btnSmallText");
    _btnBigText = parts.Get<Platform::UI::Button>("btnBigText");
    if (_btnSmallText)
        _btnSmallText->AddClickListener([this] { OnChangeFontButtonClick(static_cast<int>(Users::ChatFontSize::NormalSize)); });
    if (_btnBigText)
        _btnBigText->AddClickListener([this] { OnChangeFontButtonClick(static_cast<int>(Users::ChatFontSize::BigSize)); });
    if (auto support = parts.Get<Platform::UI::Button>("btnSupport"))
        support->AddClickListener([this] { OnSupportButtonClick(); });
    if (auto list = parts.Get<Platform::UI::Button>("btnBlackList"))
        list->AddClickListener([this] { OnBlackListButtonClick(); });
}

// A borrowed pointer, null without the button; the component belongs to the button's object, so
// don't keep it.
Engine::UI::ToggleButton* ChatSettingsBehaviour::SmallText() const {
    return _btnSmallText ? _btnSmallText->Object()->GetComponent<Engine::UI::ToggleButton>().get() : nullptr;
}
Engine::UI::ToggleButton* ChatSettingsBehaviour::BigText() const {
    return _btnBigText ? _btnBigText->Object()->GetComponent<Engine::UI::ToggleButton>().get() : nullptr;
}

// On marks the size that can be switched to. With NormalSize in use the small button is off and
// the big one on; any other size gives the reverse.
void ChatSettingsBehaviour::UpdateFontButtons(Users::ChatFontSize size) {
    if (auto* small = SmallText()) small->SetIsOn(size != Users::ChatFontSize::NormalSize);
    if (auto* big = BigText()) big->SetIsOn(size == Users::ChatFontSize::NormalSize);
}

// The size arrives as an int and is cast back unchecked, so callers must pass a ChatFontSize
// value. The toggles are set after the action, and also when the size in use was clicked again,
// which puts them back in step with the font.
void ChatSettingsBehaviour::OnChangeFontButtonClick(int size) {
    const auto font = static_cast<Users::ChatFontSize>(size);
    if (ChangeFontAction) ChangeFontAction(font);
    UpdateFontButtons(font);
}

void ChatSettingsBehaviour::OnSupportButtonClick() {
    if (SupportFontAction) SupportFontAction();
}

void ChatSettingsBehaviour::OnBlackListButtonClick() {
    if (BlackListFontAction) BlackListFontAction();
}

// Falls back to NormalSize when no player proxy is registered or it is not the project's own type,
// so the panel can open without player data.
Users::ChatFontSize ChatSettingsMediator::CurrentFont() const {
    if (!HasProxy<Engine::Users::IPlayerProxy>()) return Users::ChatFontSize::NormalSize;
    auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    return player ? player->GetChatFont() : Users::ChatFontSize::NormalSize;
}

void ChatSettingsMediator::Click() {
    PlayClickSound(*this);
}

void ChatSettingsMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    // Sets the toggles from the stored font before a click can arrive; the template's own toggle
    // states don't count.
    view->UpdateFontButtons(CurrentFont());
    view->ChangeFontAction = [this](Users::ChatFontSize size) {
        Click();
        // A click on the size already in use sends no change but still closes the panels.
        if (size != CurrentFont()) SendNotice(Chat::ChatNoticeKey::ChangeFontSize, size);
        SendNotice(Chat::ChatNoticeKey::CloseChatPanels);
    };
    view->SupportFontAction = [this] {
        Click();
        SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                   Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::Support(), "Support"});
        SendNotice(Chat::ChatNoticeKey::CloseChatPanels);
    };
    // Unlike the other two actions, this one sends no CloseChatPanels.
    view->BlackListFontAction = [this] {
        Click();
        SendNotice(Chat::BlackListNoticeKey::OpenChatBlackList);
    };
}

void ChatSettingsMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->ChangeFontAction = nullptr;
        view->SupportFontAction = view->BlackListFontAction = nullptr;
    }
    UIComponentMediator::OnRemove();
}

}  // namespace Project::UI

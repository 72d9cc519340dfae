/*
 * Translates the game's UI requests into engine notices for scenes, popups, components and tabs.
 * Commands that show something with content first store it as that component's state and then ask
 * for it to be shown, so the data is in place when the view is requested. Whether a component is
 * on screen is judged by its extension being registered on the facade, not by a flag kept here.
 * The message builders only fill in texts and the notices behind the buttons; the Show commands
 * send the result on. The two tab commands share the current tab name held by the UI state proxy.
 */
#include "Project/GameUI/API/UICommands.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Core/CanvasScale.h"
#include "Platform/UI/Core/UI.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanelNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <stdexcept>

namespace Project::UI {

using Engine::UI::UINoticeKey;

namespace {

// A configuration without an extension type counts as not shown. Callers rely on this: they
// dereference ExtensionType only after a true result.
bool IsShown(const Quillon::Patterns::Communicator& command,
             const Engine::UI::UIComponentConfigBase& config) {
    return config.ExtensionType() && command.Facade()->HasExtension(*config.ExtensionType());
}

// The two shades are separate components, so hiding with false leaves a shade shown with true in
// place; show and hide must use the same value.
const Engine::UI::UIComponentConfigBase& Shade(bool modality) {
    return modality ? UIComponentConfig::ShadedScreenModal() : UIComponentConfig::ShadedScreen();
}

void Show(Quillon::Patterns::NoticeDispatcher& sender, const Engine::UI::UIComponentConfigBase& config) {
    sender.SendNotice(UINoticeKey::ShowUIComponent, Engine::UI::UIComponentNotice{&config, nullptr});
}

void Hide(Quillon::Patterns::NoticeDispatcher& sender, const Engine::UI::UIComponentConfigBase& config) {
    sender.SendNotice(UINoticeKey::HideUIComponent, &config);
}

const Engine::UI::PopupConfigBase* SystemMessagePopup() {
    return PopupConfig::SystemMessage().AsPopup();
}

// Both message commands store under the same popup and state name, and must do so before they ask
// for the popup.
void StoreMessage(Quillon::Patterns::NoticeDispatcher& sender, const Engine::UI::SystemMessageData& message) {
    sender.SendNotice(UINoticeKey::SetComponentState,
                      Engine::UI::UIComponentStateNotice{SystemMessagePopup(), Engine::UI::UIStateName::State,
                                                         std::any(message)});
}

// The tabbed configuration of a tab notice's popup; an error line and none otherwise.
const Engine::UI::ITabbedComponentConfig* TabbedOf(const GameUI::TabActionNoticePtr& notice) {
    // A missing notice and a notice without a popup take the same error path. A non-null result
    // therefore proves that both exist, and the tab commands use them without checking again.
    const Engine::UI::PopupConfigBase* popup = notice ? notice->PopupConfig() : nullptr;
    if (!popup) {
        Engine::Utils::Log::Error("The config of a popup is null");
        return nullptr;
    }
    const auto* tabbed = dynamic_cast<const Engine::UI::ITabbedComponentConfig*>(popup);
    if (!tabbed)
        Engine::Utils::Log::Error("The config of a popup \"{0}\" is not the config of a tabbed component",
                                  popup->ToString());
    return tabbed;
}

// The upright layout is made for a phone's tall screen: 720 x 1558 layout units at 390x844. A
// screen less tall for its width (a desktop window, a 16:9 phone) scales by its height so that
// the whole upright layout still fits, with room at its sides; a taller one scales by its width.
void FitUprightLayout(Platform::GameEngine& engine) {
    // The tall size follows from the phone's ratio: 720 * 844 / 390 is about 1558.
    constexpr Platform::Scene::Vector2 kTallest{720, 1558}, kDefault{720, 1280};
    auto& scale = Platform::UI::CanvasScale::Of(engine);
    const auto& screen = Platform::UI::Screen::Of(engine);
    // Compares height / width with 1558 / 720 by cross-multiplying, so a zero width divides
    // nothing. For 1080x1920, 1382400 < 1682640 is less tall; for 390x844, 607680 < 607620 is
    // false, so the phone itself keeps the default reference.
    const bool lessTall = static_cast<float>(screen.Height()) * kTallest.x <
                          static_cast<float>(screen.Width()) * kTallest.y;
    auto layout = scale.Layout(Platform::UI::ScreenClass::PhonePortrait);
    const auto reference = lessTall ? kTallest : kDefault;
    // A match of 1 scales by height alone: 1920 pixels over 1558 units leaves a 1080 pixel width
    // about 876 units, more than the 720 the layout needs.
    const float match = lessTall ? 1.0f : Platform::UI::kMatchShorterSide;
    // Exact float comparison works here because the stored values come from these same constants;
    // an unchanged layout is not set again.
    if (layout.reference.x == reference.x && layout.reference.y == reference.y && layout.match == match) return;
    // Only the reference and the match are replaced in the copy; its other values go back as they
    // were read.
    layout.reference = reference;
    layout.match = match;
    scale.SetLayout(Platform::UI::ScreenClass::PhonePortrait, layout);
}

}  // namespace

// Picks the scene set and canvas class for a screen type, then shows the current scene again if
// the new set has a different configuration under its name.
void UpdateSceneCommand::Execute(const Engine::UI::ScreenType& type) {
    auto scenes = GetProxy<Engine::UI::SceneProxy>();
    if (!scenes) return;
    using Engine::UI::ScreenType;
    const bool mobile = type == ScreenType::LandscapeMobile || type == ScreenType::PortraitMobile;
    const bool desktop = type == ScreenType::Landscape || type == ScreenType::Portrait;
    // Another value keeps the stored set and type; the current scene then has nothing to change.
    if (mobile || desktop) {
        // The kit root lays the scenes out at the reference size of the class the type picks.
        if (auto* engine = Platform::GameEngine::Current()) {
            // The upright layout is fitted before its class is selected, so the class is never
            // switched to with the previous reference size.
            if (type == ScreenType::PortraitMobile) FitUprightLayout(*engine);
            Platform::UI::CanvasScale::Of(*engine).SetClass(
                type == ScreenType::LandscapeMobile  ? Platform::UI::ScreenClass::PhoneLandscape
                : type == ScreenType::PortraitMobile ? Platform::UI::ScreenClass::PhonePortrait
                                                     : Platform::UI::ScreenClass::Desktop);
        }
        const Engine::UI::SceneMap map = mobile ? SceneMobileConfig::GetMap() : SceneConfig::GetMap();
        // The map is a local passed by address, so the pointer is good only during this call.
        scenes->SetData(&map, type);
    }
    const Engine::UI::SceneConfigBase* current = scenes->CurrentScene();
    if (!current) return;
    // Found by name but compared by address. With "Lobby" current from the desktop set, a switch
    // to a mobile type finds another "Lobby" object and shows it; if the lookup gives the same
    // object or none, the scene stays.
    const Engine::UI::SceneConfigBase* replacement = scenes->GetScene(current->Name());
    if (replacement && replacement != current) SendNotice(UINoticeKey::ShowScene, current->Name());
}

void InitializeUICommand::Execute() {
    SendNotice(std::string("GetProductsRequest"));
    SendNotice(std::string("GetMessagesRequest"));
    SendNotice(Engine::ServerTime::TimeNoticeKey::StartTimer);
    SendNotice(UINoticeKey::ShowScene, std::string("Lobby"));
    // Comes last, once the requests, the timer and the lobby have been sent; this start-up
    // sequence is meant for a single run.
    Unbind();
}

void GetPlayerMessagesCommand::Execute() {
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    // Sent even without a player, with an empty map pointer, so receivers must accept null.
    SendNotice(LobbyButtonsPanelNoticeKey::UpdatePlayerMessages,
               player ? player->GetMessages() : Engine::Users::MessageMapPtr{});
}

void ShowShadedScreenCommand::Execute(const bool& modality) {
    const auto& shade = Shade(modality);
    // Asking first makes repeated requests harmless: a second one for the same shade sends
    // nothing.
    if (!IsShown(*this, shade)) Show(*this, shade);
}

void HideShadedScreenCommand::Execute(const bool& modality) {
    const auto& shade = Shade(modality);
    if (IsShown(*this, shade)) Hide(*this, shade);
}

void ShowPendingScreenCommand::Execute() {
    // Unlike the shades, the pending screen is requested without asking whether it is already
    // there.
    Show(*this, UIComponentConfig::PendingScreen());
}

void HidePendingScreenCommand::Execute() {
    Hide(*this, UIComponentConfig::PendingScreen());
}

void ShowHintCommand::Execute(const GameUI::ShowHintNotice& hint) {
    const auto& component = UIComponentConfig::Hint();
    // The old tooltip goes at once, without its hide animation.
    if (IsShown(*this, component)) RemoveExtension(*component.ExtensionType());
    // The parameters are stored after the old tooltip is gone and before the new one is requested,
    // so the new one starts with this hint's data.
    SendNotice(UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{&component, "InitialParameters", std::any(hint)});
    Show(*this, component);
}

void ShowSystemMessageCommand::Execute(const Engine::UI::SystemMessageData& message) {
    StoreMessage(*this, message);
    SendNotice(UINoticeKey::ShowPopup, SystemMessagePopup());
}

void PushSystemMessageCommand::Execute(const Engine::UI::SystemMessageData& message) {
    StoreMessage(*this, message);
    // Differs from ShowSystemMessageCommand only in this last notice.
    SendNotice(UINoticeKey::PushPopup, SystemMessagePopup());
}

Engine::UI::SystemMessageData DoubleSessionMessage() {
    Engine::UI::SystemMessageData message;
    message.Type = Engine::UI::SystemMessageType::Message;
    message.TitleTerm = "Hmm";
    message.MessageTerm = "doubleWindowDescription";
    message.YesTerm = "Play";
    // One notice serves both the button and the close action, so closing the message leads to the
    // same player update as pressing "Play".
    const Quillon::Patterns::Notice reload(Engine::Users::PlayerNoticeKey::UpdatePlayer, std::any(true));
    message.YesNotice = reload;
    message.CloseNotice = reload;
    return message;
}

Engine::UI::SystemMessageData QuitGameMessage() {
    Engine::UI::SystemMessageData message;
    message.Type = Engine::UI::SystemMessageType::Message;
    message.TitleTerm = "Caution";
    message.MessageTerm = "QuitGame";
    message.YesTerm = "quit";
    // Only the confirming button carries a notice; closing the message does not ask the
    // application to quit.
    message.YesNotice = Quillon::Patterns::Notice(Engine::App::ApplicationNoticeKey::Quit);
    return message;
}

Engine::UI::SystemMessageData YourRoundStartedMessage() {
    Engine::UI::SystemMessageData message;
    message.Type = Engine::UI::SystemMessageType::MessageYesNo;
    message.MessageTerm = "RoundAlreadyStarted";
    message.YesTerm = "CONTINUE";
    message.NoTerm = "CLOSE";
    message.YesNotice = Quillon::Patterns::Notice(BingoGame::RoomStateNoticeKey::AllowToUpdate);
    // Declining is not neutral: it sends the log-out request. CloseNotice is left unset, so
    // neither answer is tied to closing.
    message.NoNotice =
        Quillon::Patterns::Notice(Broker::BrokerApiConfig::LogOut().RequestNoticeKey(), std::any(true));
    return message;
}

// Purely informative: no button has a notice attached.
Engine::UI::SystemMessageData NoBingoLeftMessage() {
    Engine::UI::SystemMessageData message;
    message.Type = Engine::UI::SystemMessageType::Message;
    message.TitleTerm = "oops";
    message.MessageTerm = "NoMoreBingo";
    message.YesTerm = "CONTINUE";
    return message;
}

void ShowYourRoundStartedCommand::Execute() {
    SendNotice(UINoticeKey::ShowSystemMessage, YourRoundStartedMessage());
    // As with InitializeUICommand, the binding is dropped after sending, so the question belongs
    // to one run.
    Unbind();
}

void ShowNoBingoLeftCommand::Execute() {
    SendNotice(UINoticeKey::ShowSystemMessage, NoBingoLeftMessage());
}

void ShowDoubleSessionCommand::Execute() {
    SendNotice(UINoticeKey::ShowSystemMessage, DoubleSessionMessage());
}

void ShowQuitGameCommand::Execute() {
    SendNotice(UINoticeKey::ShowSystemMessage, QuitGameMessage());
}

void ShowRequestPermissionCommand::Execute(
    const Engine::Facebook::FacebookPermissionsRequestNotice& request) {
    // Checked before the state is stored, so a bad request neither overwrites the popup's state
    // nor opens it.
    if (!request.Permissions) {
        Engine::Utils::Log::Error("Permissions are null or don't inherit from string[] type");
        return;
    }
    const Engine::UI::PopupConfigBase* popup = PopupConfig::Permissions().AsPopup();
    SendNotice(UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{popup, Engine::UI::UIStateName::State, std::any(request)});
    SendNotice(UINoticeKey::ShowPopup, popup);
}

// Switches a tabbed popup to the named tab, or to the next one when the notice names none. The old
// tab is closed, the new name recorded and the new tab shown, in that order.
void OpenTabCommand::Execute(const GameUI::TabActionNoticePtr& notice) {
    const auto* tabbed = TabbedOf(notice);
    if (!tabbed) return;
    const Engine::UI::PopupConfigBase* popup = notice->PopupConfig();
    auto states = GetProxy<Engine::UI::UIStateProxy>();
    const std::string current = states ? states->GetCurrentTabName(popup) : std::string();
    std::string target;
    if (notice->TabName)
        target = *notice->TabName;
    else if (states)
        target = states->GetNextTabName(popup);
    // An empty target arises when no name is given and there is no state proxy or no next tab.
    // Asking for the tab already current also ends here, so it is not rebuilt.
    if (target.empty() || target == current) return;
    // The target is looked up before anything changes: an unknown name leaves the popup with the
    // tab it shows.
    const auto tabs = tabbed->Tabs();
    const auto found = tabs.find(target);
    if (found == tabs.end())
        throw std::out_of_range("The given key '" + target + "' was not present in the dictionary.");
    // Closed by its explicit name while the proxy still holds it; with no current tab there is
    // nothing to close.
    if (!current.empty()) CloseTab(popup, current);
    if (states) states->SetCurrentTabName(popup, target);
    SendNotice(UINoticeKey::ShowUIComponent,
               Engine::UI::UIComponentNotice{found->second, notice->Container()});
    // Writes the chosen tab back into the shared notice, so its sender can read it. The notice now
    // names a tab: sent again unchanged, it asks for this one and no longer for the next.
    notice->TabName = target;
}

void CloseTabCommand::Execute(const GameUI::TabActionNoticePtr& notice) {
    const auto* tabbed = TabbedOf(notice);
    if (!tabbed) return;
    // A missing and an empty name both mean the current tab, which is then taken from the state
    // proxy if there is one.
    std::string name = notice->TabName.value_or(std::string());
    if (name.empty() && HasProxy<Engine::UI::UIStateProxy>())
        name = GetProxy<Engine::UI::UIStateProxy>()->GetCurrentTabName(notice->PopupConfig());
    if (name.empty()) return;
    const auto tabs = tabbed->Tabs();
    // An unknown name throws std::out_of_range here, before anything has been removed.
    const Engine::UI::TabConfigBase* tab = tabs.at(name);
    if (!IsShown(*this, *tab)) return;
    // The extension goes first and the hide notice follows. The proxy's current tab name is left
    // untouched, so OpenTabCommand still sees this tab as current unless something else changes
    // it.
    RemoveExtension(*tab->ExtensionType());
    // The cast gives the payload the same pointer type that Hide sends, so receivers of
    // HideUIComponent get one type for tabs and components alike.
    SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(tab));
}

}  // namespace Project::UI

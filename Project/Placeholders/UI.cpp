#include "Project/Placeholders/UI.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Placeholders/Calls.h"
#include "Project/Placeholders/Social.h"

#include <fmt/format.h>

#include <algorithm>

namespace Project::Placeholders {

using Engine::UI::UINoticeKey;

// ---- catalogues ----

#define PLACEHOLDER_POPUP(Name, modal)                 \
    const PopupConfig& PopupConfig::Name() {           \
        static const PopupConfig config(#Name, modal); \
        return config;                                 \
    }
PLACEHOLDER_POPUP(SystemMessage, true)
PLACEHOLDER_POPUP(UpdateApplication, true)
PLACEHOLDER_POPUP(UpdateGame, true)
PLACEHOLDER_POPUP(MergeAccounts, true)
PLACEHOLDER_POPUP(ChooseLanguage, true)
PLACEHOLDER_POPUP(RoundInProgress, true)
#undef PLACEHOLDER_POPUP

#define PLACEHOLDER_SCENE(Name)                 \
    const SceneConfig& SceneConfig::Name() {    \
        static const SceneConfig config(#Name); \
        return config;                          \
    }
PLACEHOLDER_SCENE(Preloader)
PLACEHOLDER_SCENE(Lobby)
PLACEHOLDER_SCENE(ChooseCards)
PLACEHOLDER_SCENE(Game)
PLACEHOLDER_SCENE(GameBuyBoosters)
#undef PLACEHOLDER_SCENE

const SceneConfig* SceneConfig::Find(const std::string& name) {
    for (const SceneConfig* scene : {&Preloader(), &Lobby(), &ChooseCards(), &Game(), &GameBuyBoosters()})
        if (scene->Name() == name) return scene;
    return nullptr;
}

// ---- views ----

void PreloaderMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    table.Add(FacebookNoticeKey::ShowPreConnectToFacebook, &PreloaderMediator::OnShowPreConnectToFacebook);
}

void PreloaderMediator::OnShowPreConnectToFacebook() {
    // The offer goes to a guest or to a player whose social network is not connected, and for
    // them the guest choice asks for the account.
    Engine::Utils::Log::Info("The guest choice is taken: no preloader screen to choose on");
    SendNotice(PlaceholderCalls::PlayerRequest());
}

// ---- commands ----

void ShowSceneCommand::Execute(const std::string& sceneName) {
    const SceneConfig* scene = SceneConfig::Find(sceneName);
    if (!scene) {
        Engine::Utils::Log::Error("The scene \"{0}\" is not in the catalogue", sceneName);
        return;
    }
    auto scenes = GetProxy<SceneProxy>();
    if (!scenes) return;
    scenes->SetCurrentScene(scene);
    SendNotice(UINoticeKey::SceneShown, static_cast<const Engine::UI::SceneConfigBase*>(scene));
}

void ProjectSceneShownCommand::Execute(const Engine::UI::SceneConfigBase* const& scene) {
    if (!scene) return;
    if (scene == &SceneConfig::Preloader()) {
        SendNotice(PlaceholderCalls::SettingsRequest());
        SendNotice(UINoticeKey::HideSplashScreen, false);
        return;
    }
    if (scene == &SceneConfig::Lobby()) {
        auto scenes = GetProxy<SceneProxy>();
        const auto* previous = scenes ? scenes->PreviousScene() : nullptr;
        if (!previous || previous == &SceneConfig::Preloader()) {
            SendNotice(Engine::LoadingProgress::LoadingNoticeKey::SetLoadingProgress,
                       Engine::LoadingProgress::LoadingProgressNotice{
                           Engine::LoadingProgress::LoadingProgressState::Ready, 0.0f});
        } else {
            SendNotice(PlaceholderCalls::GetClientVersionRequest());
        }
    }
}

void InitializeUICommand::Execute() {
    Unbind();
    SendNotice(Engine::ServerTime::TimeNoticeKey::StartTimer);
    SendNotice(UINoticeKey::ShowScene, std::string(SceneConfig::Lobby().Name()));
}

void ShowQuitGameCommand::Execute() {
    Engine::UI::SystemMessageData message;
    message.Type = Engine::UI::SystemMessageType::Message;
    message.TitleTerm = "Caution";
    message.MessageTerm = "QuitGame";
    message.YesTerm = "quit";
    message.YesNotice = Quillon::Patterns::Notice(Engine::App::ApplicationNoticeKey::Quit);
    SendNotice(UINoticeKey::ShowSystemMessage, message);
}

void ShowSystemMessageCommand::Execute(const Engine::UI::SystemMessageData& message) {
    if (auto states = GetProxy<Engine::UI::UIStateProxy>())
        states->SetComponentState(&PopupConfig::SystemMessage(), message);
    SendNotice(UINoticeKey::ShowPopup,
               static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::SystemMessage()));
}

void ShowPopupCommand::Execute(const Engine::UI::PopupConfigBase* const& popup) {
    if (auto popups = GetProxy<PopupProxy>()) popups->ShowPopup(popup);
}

void PushPopupCommand::Execute(const Engine::UI::PopupConfigBase* const& popup) {
    if (auto popups = GetProxy<PopupProxy>()) popups->PushPopup(popup);
}

void HidePopupCommand::Execute(const Engine::UI::UIComponentConfigBase* const& config) {
    if (!config) return;
    if (auto popups = GetProxy<PopupProxy>()) popups->HidePopup(config);
}

// ---- the extension ----

void ExitToLobbyCommand::Execute() {
    SendNotice(ProjectUINoticeKey::HideGame);
    SendNotice(PlaceholderCalls::LogOutRequest(), false);
}

void ProjectUIExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    UIExtension::BindCommands(table);
    table.BindCommand<HidePopupCommand>(UINoticeKey::HideUIComponent)
        .BindCommand<ShowSystemMessageCommand>(UINoticeKey::ShowSystemMessage)
        .BindCommand<ShowPopupCommand>(UINoticeKey::ShowPopup)
        .BindCommand<PushPopupCommand>(UINoticeKey::PushPopup)
        .BindCommand<ProjectSceneShownCommand>(UINoticeKey::SceneShown)
        .BindCommand<InitializeUICommand>(UINoticeKey::InitializeUI)
        .BindCommand<ShowQuitGameCommand>(ProjectUINoticeKey::QuitGame)
        .BindCommand<ExitToLobbyCommand>(ProjectUINoticeKey::ExitToLobby);
}

void ProjectUIExtension::BindSceneCommands(Quillon::Patterns::BindingTable& table) {
    UIExtension::BindSceneCommands(table);
    table.BindCommand<ShowSceneCommand>(UINoticeKey::ShowScene);
}

void ProjectUIExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    UIExtension::AddProxies(table);
    table.AddProxy<PopupProxy>();
}

void ProjectUIExtension::AddMediators(Quillon::Patterns::BindingTable& table) {
    UIExtension::AddMediators(table);
    table.AddMediator<PreloaderMediator>();
}

}  // namespace Project::Placeholders

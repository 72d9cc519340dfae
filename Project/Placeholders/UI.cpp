/*
 * Drives what the game does once a scene has been shown, and fills the binding table of its UI.
 * ProjectUIExtension puts the placeholder templates in the shared registry, then lets the
 * framework's extension run and adds the game's commands and popup model to the same table. One of
 * those rows leads from SceneShown to ProjectSceneShownCommand, which runs the framework's step
 * and then chooses its notices by the name of the new scene and, for the lobby, of the scene
 * before it.
 */
#include "Project/Placeholders/UI.h"

#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/UI/API/PopupCommands.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/Placeholders/Calls.h"
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/UIComponents.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/API/UICatalogues.h"
#include "Project/UI/API/UICommands.h"

namespace Project::Placeholders {

using Engine::UI::UINoticeKey;

void ProjectSceneShownCommand::Execute(const Engine::UI::SceneConfigBase* const& given) {
    // The parameter is a reference to a pointer, so a local copy keeps the checks below on the
    // scene passed in, even if the caller's pointer changes during the framework's step.
    const Engine::UI::SceneConfigBase* const scene = given;
    auto scenes = GetProxy<Engine::UI::SceneProxy>();
    // The scene the switch leaves, read before the framework's step makes the new one current.
    const Engine::UI::SceneConfigBase* previous = scenes ? scenes->CurrentScene() : nullptr;
    SceneShownCommand::Execute(scene);
    // A null scene still goes through the framework's step; only the game's own steps are skipped.
    if (!scene) return;
    if (scene->Name() == "Preloader") {
        SendNotice(PlaceholderCalls::SettingsRequest());
        SendNotice(UINoticeKey::HideSplashScreen, false);
        return;
    }
    if (scene->Name() == "Lobby") {
        // An unknown previous scene counts as start-up, just as Preloader does, and the loading
        // state is set to Ready. Coming back from a scene named "Game" takes the other branch and
        // sends the version request instead.
        if (!previous || previous->Name() == "Preloader") {
            SendNotice(Engine::LoadingProgress::LoadingNoticeKey::SetLoadingProgress,
                       Engine::LoadingProgress::LoadingProgressNotice{
                           Engine::LoadingProgress::LoadingProgressState::Ready, 0.0f});
        } else {
            SendNotice(PlaceholderCalls::GetClientVersionRequest());
        }
    }
}

void ProjectUIExtension::Extend() {
    // Done before the framework's Extend, so that the templates are already registered during
    // whatever that step sets up.
    RegisterPlaceholderTemplates();
    UIExtension::Extend();
}

void ProjectUIExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    using namespace Engine::UI;
    namespace G = Project::UI;
    UIExtension::BindCommands(table);
    // The SceneShown row needs no separate framework step beside it, because
    // ProjectSceneShownCommand calls its base Execute itself.
    table.BindCommand<G::InitializeUICommand>(UINoticeKey::InitializeUI)
        .BindCommand<ProjectSceneShownCommand>(UINoticeKey::SceneShown)
        .BindCommand<ChangeScreenTypeCommand>(UINoticeKey::ChangeScreenType)
        .BindCommand<G::UpdateSceneCommand>(UINoticeKey::UpdateScene)
        .BindCommand<DetermineScreenTypeCommand>(UINoticeKey::DetermineScreenType)
        .BindCommand<G::ShowSystemMessageCommand>(UINoticeKey::ShowSystemMessage)
        .BindCommand<G::PushSystemMessageCommand>(UINoticeKey::PushSystemMessage)
        .BindCommand<G::ShowShadedScreenCommand>(UINoticeKey::ShowShadedScreen)
        .BindCommand<G::ShowPendingScreenCommand>(UINoticeKey::ShowPendingScreen)
        .BindCommand<G::HideShadedScreenCommand>(UINoticeKey::HideShadedScreen)
        .BindCommand<G::HidePendingScreenCommand>(UINoticeKey::HidePendingScreen)
        .BindCommand<G::ShowHintCommand>(ProjectUINoticeKey::ShowHint)
        .BindCommand<G::ShowDoubleSessionCommand>(ProjectUINoticeKey::ShowDoubleSession)
        .BindCommand<BingoGame::ShowGameCommand>(ProjectUINoticeKey::ShowGame)
        .BindCommand<BingoGame::HideGameCommand>(ProjectUINoticeKey::HideGame)
        .BindCommand<BingoGame::ExitToLobbyCommand>(ProjectUINoticeKey::ExitToLobby)
        .BindCommand<G::ShowQuitGameCommand>(ProjectUINoticeKey::QuitGame)
        .BindCommand<StartPopupsCommand>(UINoticeKey::StartPopups)
        .BindCommand<StopPopupsCommand>(UINoticeKey::StopPopups)
        .BindCommand<ShowFirstPopupCommand>(UINoticeKey::ShowFirstPopup)
        .BindCommand<ShowPopupCommand>(UINoticeKey::ShowPopup)
        .BindCommand<ShowPopupAtTabCommand>(UINoticeKey::ShowPopupAtTab)
        .BindCommand<PushPopupAtTabCommand>(UINoticeKey::PushPopupAtTab)
        .BindCommand<PushPopupCommand>(UINoticeKey::PushPopup)
        .BindCommand<HideAllPopupsCommand>(UINoticeKey::HideAllPopups)
        .BindCommand<PopupHiddenCommand>(UINoticeKey::PopupHidden)
        .BindCommand<HidePopupCommand>(UINoticeKey::HideUIComponent);
}

void ProjectUIExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    UIExtension::AddProxies(table);
    // A factory is passed because PopupProxy takes the popup list as a constructor argument;
    // AllPopups is read when the factory runs, not when this row is added.
    table.AddProxy<Engine::UI::PopupProxy>(
        [] { return std::make_shared<Engine::UI::PopupProxy>(Project::UI::TabbedPopupConfig::AllPopups()); });
}

}  // namespace Project::Placeholders

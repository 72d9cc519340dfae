/*
 * Turns a finished scene switch into a fixed run of notices, chosen by the name of the scene now
 * current and, for the lobby, also by the scene just left. Execute reads both scenes from the
 * scene proxy, one on each side of the base step, and hands over to that scene's own step. The
 * steps keep no state here: what differs between players is read from proxies at the moment of the
 * call. BingoCount feeds both tutorial decisions, the start on the first lobby and the later
 * steps.
 */
#include "Project/UI/Impl/Controller/ProjectSceneShownCommand.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <string>

namespace Project::UI {

namespace {
using Engine::EventCenter::EventCenterNoticeKey;
using Engine::Promo::PromoNoticeKey;
using Engine::UI::UINoticeKey;
}  // namespace

void ProjectSceneShownCommand::Execute(const Engine::UI::SceneConfigBase* const& given) {
    auto scenes = GetProxy<Engine::UI::SceneProxy>();
    // The scene the switch leaves, read before the framework's step makes the new one current.
    const Engine::UI::SceneConfigBase* previous = scenes ? scenes->CurrentScene() : nullptr;
    // Must stay between the two reads of CurrentScene: moved up, the scene left would be lost;
    // moved down, the old scene's step would run again.
    SceneShownCommand::Execute(given);
    const Engine::UI::SceneConfigBase* scene = scenes ? scenes->CurrentScene() : nullptr;
    if (!scene || scene->Name().empty()) return;
    const std::string& name = scene->Name();
    if (name == "Preloader") {
        SendNotice(Engine::Setup::SetupApiConfig::Settings().RequestNoticeKey());
        SendNotice(UINoticeKey::HideSplashScreen, false);
    } else if (name == "Lobby") {
        // No flag records the first visit; only the scene left decides. Coming from "ChooseCards",
        // or from "Lobby" itself when it is shown anew, counts as a return, while passing through
        // "Preloader" once more counts as first again.
        if (!previous || previous->Name() == "Preloader")
            OnFirstLobby();
        else
            OnLobbyAgain();
        // Runs after either branch, so TutorialStep looks for its proxy only once ShowTutorial, if
        // due, has been sent.
        OnLobby();
    } else if (name == "ChooseCards") {
        OnChooseCards();
    }
}

void ProjectSceneShownCommand::OnFirstLobby() {
    SendNotice(Engine::Analytics::AnalyticsNoticeKey::CanPlay);
    SendNotice(Engine::LoadingProgress::LoadingNoticeKey::SetLoadingProgress,
               Engine::LoadingProgress::LoadingProgressNotice{1.0f, 0.0f});
    SendNotice(Engine::Audio::AudioNoticeKey::TryValidate);
    SendNotice(PromoNoticeKey::UpdatePromos, std::string("login"));
    SendNotice(EventCenterNoticeKey::UpdateEventCenter);
    SendNotice(EventCenterNoticeKey::ShowNextBanner);
    SendNotice(EventCenterNoticeKey::SetAutoSwitchState, true);
    auto settings =
        HasProxy<Settings::ProjectSettingsProxy>() ? GetProxy<Settings::ProjectSettingsProxy>() : nullptr;
    // BingoCount is also 0 while no player proxy is registered, so the tutorial then starts on the
    // setting alone.
    if (settings && settings->TutorialEnabled() && BingoCount() == 0)
        SendNotice(ProjectUINoticeKey::ShowTutorial);
    auto player = HasProxy<Engine::Users::IPlayerProxy>() ? GetProxy<Engine::Users::IPlayerProxy>() : nullptr;
    auto room = HasProxy<BingoGame::RoomStateProxy>() ? GetProxy<BingoGame::RoomStateProxy>() : nullptr;
    if (player && room) {
        // Held in a local so that find and end below work on the same list; a missing list or id
        // means no question is asked.
        const auto users = room->UserList();
        const auto id = player->GetExternalId();
        if (users && id && users->find(*id) != users->end())
            SendNotice(ProjectUINoticeKey::ShowYourRoundStarted);
    }
}

void ProjectSceneShownCommand::OnLobbyAgain() {
    SendNotice(Engine::Setup::SetupApiConfig::GetClientVersion().RequestNoticeKey());
    SendNotice(PromoNoticeKey::UpdatePromos, std::string("lobby"));
    SendNotice(EventCenterNoticeKey::UpdateEventCenter);
    SendNotice(EventCenterNoticeKey::ShowNextBanner);
    SendNotice(EventCenterNoticeKey::SetAutoSwitchState, true);
}

void ProjectSceneShownCommand::OnLobby() {
    TutorialStep(true);
    SendNotice(Tournament::TournamentNoticeKey::LoadTournamentsSettings);
    SendNotice(Leaderboard::LeaderboardNoticeKey::LoadLeaderboardsWithUsers);
}

void ProjectSceneShownCommand::OnChooseCards() {
    SendNotice(PromoNoticeKey::UpdatePromos, std::string("choose_cards"));
    // Stays off until a lobby step sends true again, which is why both lobby branches do so.
    SendNotice(EventCenterNoticeKey::SetAutoSwitchState, false);
    SendNotice(Tournament::TournamentNoticeKey::LoadTournamentsWithUsers);
    TutorialStep(false);
}

// The flag matters only without a bingo: count 0 with false gives the ChooseCards step, while
// count 3 hides the tutorial whichever scene is shown.
void ProjectSceneShownCommand::TutorialStep(bool lobby) {
    if (!HasProxy<Game::TutorialProxy>()) return;
    if (BingoCount() <= 0) {
        SendNotice(Game::TutorialNoticeKey::UpdateTutorialStep,
                   Game::TutorialStepNotice(
                       true, lobby ? Game::TutorialStepCode::Lobby : Game::TutorialStepCode::ChooseCards));
    } else {
        SendNotice(ProjectUINoticeKey::HideTutorial);
    }
}

// Zero stands both for a player without a bingo and for no player at all; callers can't tell them
// apart.
std::int32_t ProjectSceneShownCommand::BingoCount() const {
    if (!HasProxy<Engine::Users::IPlayerProxy>()) return 0;
    auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    return player ? player->GetBingoCount() : 0;
}

}  // namespace Project::UI

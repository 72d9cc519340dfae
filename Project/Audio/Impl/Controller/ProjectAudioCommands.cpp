/*
 * Decides when music may start and reports volume changes. Both start commands share one test and
 * store the playback state before they ask for the current track, so the new state is in place
 * when the notice goes out. They differ in that state: one stores false, the other the host page's
 * answer.
 */
#include "Project/Audio/Impl/Controller/ProjectAudioCommands.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Assets/API/IAssetsHelperService.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"

namespace Project::Audio {

using Engine::App::ApplicationOptionsProxy;
using Engine::Audio::AudioNoticeKey;

namespace {

constexpr const char* LobbySceneName = "Lobby";

// The application was touched once and the lobby is shown now.
bool MayStartMusic(const Quillon::Patterns::Command& command) {
    // A missing proxy counts as "not yet": the command then does nothing.
    if (!command.HasProxy<ApplicationOptionsProxy>() ||
        !command.GetProxy<ApplicationOptionsProxy>()->IsApplicationActivated())
        return false;
    if (!command.HasProxy<Engine::UI::SceneProxy>()) return false;
    const auto* scene = command.GetProxy<Engine::UI::SceneProxy>()->CurrentScene();
    return scene && scene->Name() == LobbySceneName;
}

}  // namespace

void TryValidateAudioCommand::Execute() {
    if (!MayStartMusic(*this)) return;
    GetProxy<ApplicationOptionsProxy>()->SetAudioPlaybackState(false);
    SendNotice(AudioNoticeKey::CurrentSoundtrack);
}

void TryValidateWebGLAudioCommand::Execute() {
    if (!MayStartMusic(*this)) return;
    // Stays false when a service is missing or the click sound has no address; the current track
    // is asked for all the same.
    bool valid = false;
    if (HasProxy<Engine::Assets::IAssetsHelperService>()) {
        const auto url =
            GetProxy<Engine::Assets::IAssetsHelperService>()->GetUri(*SoundConfig::Click().Asset());
        if (url && HasProxy<Engine::ExternalInterface::IExternalInterfaceService>())
            valid = GetProxy<Engine::ExternalInterface::IExternalInterfaceService>()->ValidateAudio(*url);
    }
    GetProxy<ApplicationOptionsProxy>()->SetAudioPlaybackState(valid);
    SendNotice(AudioNoticeKey::CurrentSoundtrack);
}

// The notice's content is not read: the levels come from the player proxy, which must already hold
// the new ones. Without that proxy nothing is sent.
void ProjectChangeVolumeCommand::Execute(const Engine::Audio::VolumeNotice&) {
    if (!HasProxy<Engine::Users::IPlayerProxy>()) return;
    const auto levels = GetProxy<Engine::Users::IPlayerProxy>()->GetSoundLevels();
    SendNotice(GameApi::ProjectGameApiConfig::ChangeSoundLevel().RequestNoticeKey(), levels);
}

}  // namespace Project::Audio

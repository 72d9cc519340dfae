/*
 * Carries an audio request to playback in steps joined by notices. In the phone build, Request has
 * the scheduler load the clip with TryGetAsset as the pending notice; that step takes the clip
 * from the store, adds the player's level and sends Play. The browser build uses the same keys but
 * sends TryGetAsset at once and puts an address in Play instead of a clip. The soundtrack commands
 * pick a track from the playlist and join the same path, and the volume command changes the levels
 * that later Play notices carry.
 */
#include "Engine/Audio/Impl/Controller/AudioCommands.h"

#include "Engine/Assets/API/IAssetsHelperService.h"
#include "Engine/Assets/API/IAssetsProviderService.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/Audio/API/IPlaylistProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Patterns/Notice.h"

namespace Engine::Audio {

using Utils::Log;

namespace {

// Asks the scheduler for the clip; TryGetAsset follows once it is in the store (at once when it
// is there already). Without a scheduler nothing plays, silently.
template <class TCommand>
void RequestClip(TCommand& command, const AudioConfigBase& config, int repeatCount) {
    if (!command.template HasProxy<Assets::IAssetsProviderService>()) return;
    // The flags are needToSave, tryLoadFromCache and useQueue, in that order. The repeat count
    // travels in the pending notice because the clip may arrive long after this command has ended.
    command.template GetProxy<Assets::IAssetsProviderService>()->Request(
        config.Asset(),
        Quillon::Patterns::Notice(AudioNoticeKey::TryGetAsset, RequestAudioNotice(&config, repeatCount)),
        true, true, true);
}

// The player's level of the config's group; none (after a line) for a group that is not one of
// the three, or when no player is registered.
template <class TCommand>
std::optional<int> LevelOf(TCommand& command, const AudioConfigBase& config, const char* file) {
    if (!command.template HasProxy<Users::IPlayerProxy>()) {
        Log::Warn("There is no player to read the sound levels of", file, "Execute");
        return std::nullopt;
    }
    const auto levels = command.template GetProxy<Users::IPlayerProxy>()->GetSoundLevels();
    switch (config.Group()) {
        case AudioGroup::Sound:
            return levels.Sound;
        case AudioGroup::Voice:
            return levels.Voice;
        case AudioGroup::Music:
            return levels.Music;
        // A combination such as Sound with Music (1 + 4 = 5), or All, has no single level and ends
        // here.
        default:
            Log::Error("Invalid audio group with value \"{0}\"", static_cast<int>(config.Group()), file,
                       "Execute");
            return std::nullopt;
    }
}

// Null when no playlist is registered. The raw pointer does not keep the proxy alive, so use it
// within the command and do not store it.
template <class TCommand>
IPlaylistProxy* PlaylistOf(TCommand& command) {
    if (!command.template HasProxy<IPlaylistProxy>()) return nullptr;
    return command.template GetProxy<IPlaylistProxy>().get();
}

}  // namespace

void RequestAudioCommand::Execute(const RequestAudioNotice& notice) {
    if (!notice.Config) {
        Log::Error("The config of the audio is null", "RequestAudioCommand.cpp", "Execute");
        return;
    }
    RequestClip(*this, *notice.Config, notice.RepeatCount);
}

void TryGetAudioAssetCommand::Execute(const RequestAudioNotice& notice) {
    if (!notice.Config) {
        Log::Error("The config of the audio is null", "TryGetAudioAssetCommand.cpp", "Execute");
        return;
    }
    // Stays empty both when there is no store and when the store lacks the clip, so one check
    // covers both.
    std::any asset;
    if (HasProxy<Assets::IAssetsProxy>())
        asset = GetProxy<Assets::IAssetsProxy>()->TryGetAsset(notice.Config->Asset());
    if (!asset.has_value()) {
        Log::Error("The asset with name \"{0}\" is not available", notice.Config->Asset()->Name,
                   "TryGetAudioAssetCommand.cpp", "Execute");
        return;
    }
    const auto level = LevelOf(*this, *notice.Config, "TryGetAudioAssetCommand.cpp");
    // LevelOf has already logged the reason. This tests for presence, not for the value: a level
    // of 0 still sends Play, with volume 0.
    if (!level) return;
    SendNotice(AudioNoticeKey::Play,
               PlayAudioNotice{notice.Config, std::move(asset), *level, notice.RepeatCount});
}

// Reads the three levels, replaces those whose flag is set and writes them back together, so the
// others keep their values. With Group 5 (Music and Sound) and Volume 30, music 80, sound 60,
// voice 50 become 30, 30, 50.
void ChangeVolumeCommand::Execute(const VolumeNotice& notice) {
    if (!HasProxy<Users::IPlayerProxy>()) {
        Log::Warn("There is no player to write the sound levels to", "ChangeVolumeCommand.cpp", "Execute");
        return;
    }
    const auto player = GetProxy<Users::IPlayerProxy>();
    auto levels = player->GetSoundLevels();
    if (HasGroup(notice.Group, AudioGroup::Music)) levels.Music = notice.Volume;
    if (HasGroup(notice.Group, AudioGroup::Sound)) levels.Sound = notice.Volume;
    if (HasGroup(notice.Group, AudioGroup::Voice)) levels.Voice = notice.Volume;
    // The changes above were made to a local copy, so without this call they would be lost.
    player->SetSoundLevels(levels);
}

void CurrentSoundtrackCommand::Execute() {
    auto* playlist = PlaylistOf(*this);
    // A missing playlist and a missing track both give null and share the error below.
    const auto* track = playlist ? playlist->Current() : nullptr;
    if (!track) {
        Log::Error("The config of the current soundtrack is null", "CurrentSoundtrackCommand.cpp", "Execute");
        return;
    }
    RequestClip(*this, *track, 0);
}

void NextSoundtrackCommand::Execute() {
    auto* playlist = PlaylistOf(*this);
    // The playlist moves on before the clip is requested, and nothing here moves it back if the
    // load then fails.
    const auto* track = playlist ? playlist->Next() : nullptr;
    if (!track) {
        Log::Error("The config of the next track is null", "NextSoundtrackCommand.cpp", "Execute");
        return;
    }
    // Repeat count 0 plays the track once, so the one after it needs another NextSoundtrack
    // notice.
    RequestClip(*this, *track, 0);
}

// ---- the browser build

void WebGLRequestAudioCommand::Execute(const RequestAudioNotice& notice) {
    if (!notice.Config) {
        Log::Error("The config of the audio is null", "WebGLRequestAudioCommand.cpp", "Execute");
        return;
    }
    // Playback works from the address, so there is no load to wait for and the next step is sent
    // at once.
    SendNotice(AudioNoticeKey::TryGetAsset, RequestAudioNotice(notice.Config, notice.RepeatCount));
}

void WebGLTryGetAudioAssetCommand::Execute(const RequestAudioNotice& notice) {
    if (!notice.Config) {
        Log::Error("The message is null or not an instance of the RequestAudioMessage",
                   "WebGLTryGetAudioAssetCommand.cpp", "Execute");
        return;
    }
    // Without the helper service the address stays absent and Play is still sent, whereas in the
    // phone build a missing clip ends the request.
    std::optional<std::string> url;
    if (HasProxy<Assets::IAssetsHelperService>())
        url = GetProxy<Assets::IAssetsHelperService>()->GetUri(*notice.Config->Asset());
    const auto level = LevelOf(*this, *notice.Config, "WebGLTryGetAudioAssetCommand.cpp");
    if (!level) return;
    SendNotice(AudioNoticeKey::Play,
               WebGLPlayAudioNotice{notice.Config, std::move(url), *level, notice.RepeatCount});
}

void WebGLCurrentSoundtrackCommand::Execute() {
    auto* playlist = PlaylistOf(*this);
    const auto* track = playlist ? playlist->Current() : nullptr;
    if (!track) {
        Log::Error("The config of the current soundtrack is null", "WebGLCurrentSoundtrackCommand.cpp",
                   "Execute");
        return;
    }
    // Goes through the Request notice instead of the scheduler, so music takes the same steps as
    // any other sound in this build.
    SendNotice(AudioNoticeKey::Request, RequestAudioNotice(track, 0));
}

void WebGLNextSoundtrackCommand::Execute() {
    auto* playlist = PlaylistOf(*this);
    const auto* track = playlist ? playlist->Next() : nullptr;
    if (!track) {
        Log::Error("The config of the next track is null", "WebGLNextSoundtrackCommand.cpp", "Execute");
        return;
    }
    // As in the phone build, the position has already advanced when this request goes out.
    SendNotice(AudioNoticeKey::Request, RequestAudioNotice(track, 0));
}

}  // namespace Engine::Audio

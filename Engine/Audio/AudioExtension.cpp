/*
 * Installs the audio feature by filling a binding table in an order the base class fixes, while
 * each build supplies its own commands and mediator. Both builds bind the same five notice keys,
 * so a sender of a request or a volume change need not know which build is running.
 */
#include "Engine/Audio/AudioExtension.h"

#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Audio/Impl/AudioClipReader.h"
#include "Engine/Audio/Impl/Controller/AudioCommands.h"
#include "Engine/Audio/Impl/View/AudioMediator.h"
#include "Engine/Audio/Impl/View/WebGLAudio.h"

namespace Engine::Audio {

using Quillon::Patterns::BindingTable;

void AudioExtensionBase::Extend() {
    auto& audio = Assets::AssetTypeConfig::Audio();
    // A reader that is already set is kept. The shared reader is a function-local static, so the
    // pointer stays valid after this extension is gone.
    if (!audio.Reader) audio.Reader = &AudioClipReader::Shared();
    Extension::Extend();
}

void AudioExtensionBase::Bindings(BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
    AddMediators(table);
}

void AudioExtension::BindCommands(BindingTable& table) {
    table.BindCommand<RequestAudioCommand>(AudioNoticeKey::Request)
        .BindCommand<TryGetAudioAssetCommand>(AudioNoticeKey::TryGetAsset)
        .BindCommand<ChangeVolumeCommand>(AudioNoticeKey::ChangeVolume)
        .BindCommand<CurrentSoundtrackCommand>(AudioNoticeKey::CurrentSoundtrack)
        .BindCommand<NextSoundtrackCommand>(AudioNoticeKey::NextSoundtrack);
}

void AudioExtension::AddMediators(BindingTable& table) {
    table.AddMediator<AudioMediator>();
}

void WebGLAudioExtension::BindCommands(BindingTable& table) {
    // The volume command is the phone build's, since it only writes the player's levels and
    // touches no clip; the other four differ.
    table.BindCommand<WebGLRequestAudioCommand>(AudioNoticeKey::Request)
        .BindCommand<WebGLTryGetAudioAssetCommand>(AudioNoticeKey::TryGetAsset)
        .BindCommand<ChangeVolumeCommand>(AudioNoticeKey::ChangeVolume)
        .BindCommand<WebGLCurrentSoundtrackCommand>(AudioNoticeKey::CurrentSoundtrack)
        .BindCommand<WebGLNextSoundtrackCommand>(AudioNoticeKey::NextSoundtrack);
}

void WebGLAudioExtension::AddMediators(BindingTable& table) {
    table.AddMediator<WebGLAudioMediator>();
}

}  // namespace Engine::Audio

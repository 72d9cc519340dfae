/*
 * Fills the binding tables of the two audio extensions, standard and browser, with the same
 * playlist and volume command; they differ in the engine class they build on and in the command
 * that answers TryValidate.
 */
#include "Project/Audio/ProjectAudioExtension.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Audio/API/IPlaylistProxy.h"
#include "Project/Audio/Impl/Controller/ProjectAudioCommands.h"
#include "Project/Audio/Impl/Model/ProjectPlaylistProxy.h"

namespace Project::Audio {

using Engine::Audio::AudioNoticeKey;
using Engine::Audio::IPlaylistProxy;
using Quillon::Patterns::BindingTable;

void ProjectAudioExtension::AddProxies(BindingTable& table) {
    // The base AddProxies is not called, so the playlist is the one proxy this step adds.
    table.AddProxy<IPlaylistProxy, ProjectPlaylistProxy>();
}

void ProjectAudioExtension::BindCommands(BindingTable& table) {
    // The engine's bindings go in first, then the game's for these two keys.
    AudioExtension::BindCommands(table);
    table.BindCommand<ProjectChangeVolumeCommand>(AudioNoticeKey::ChangeVolume)
        .BindCommand<TryValidateAudioCommand>(AudioNoticeKey::TryValidate);
}

void ProjectWebGLAudioExtension::AddProxies(BindingTable& table) {
    table.AddProxy<IPlaylistProxy, ProjectPlaylistProxy>();
}

void ProjectWebGLAudioExtension::BindCommands(BindingTable& table) {
    WebGLAudioExtension::BindCommands(table);
    table.BindCommand<ProjectChangeVolumeCommand>(AudioNoticeKey::ChangeVolume)
        .BindCommand<TryValidateWebGLAudioCommand>(AudioNoticeKey::TryValidate);
}

}  // namespace Project::Audio

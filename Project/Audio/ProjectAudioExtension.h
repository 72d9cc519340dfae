#pragma once
// The game's audio feature: the engine's audio extension with the game's playlist (its three
// tracks in number order), the report of every volume change to the game server, and the music
// start rule (the later of the first click and the first lobby). ProjectWebGLAudioExtension is the
// browser build's twin; this client installs ProjectAudioExtension.
#include "Engine/Audio/AudioExtension.h"

namespace Project::Audio {

class ProjectAudioExtension : public Engine::Audio::AudioExtension {
protected:
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

class ProjectWebGLAudioExtension : public Engine::Audio::WebGLAudioExtension {
protected:
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Audio

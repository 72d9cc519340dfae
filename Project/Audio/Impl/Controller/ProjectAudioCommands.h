#pragma once
// The game's audio commands. The music start rule: once the player has touched the application
// and while the lobby is the current scene, audio playback of the default files is marked as not
// valid (audio is fetched as ".ogg" from then on) and the current track is asked for; the browser
// build asks the host page whether the click sound's address plays and marks the answer. The
// volume report sends the player's three levels to the game server after every change.
#include "Engine/Audio/API/AudioNotices.h"
#include "Framework/Patterns/Command.h"

namespace Project::Audio {

class TryValidateAudioCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class TryValidateWebGLAudioCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ProjectChangeVolumeCommand final
    : public Quillon::Patterns::CustomCommand<Engine::Audio::VolumeNotice> {
public:
    void Execute(const Engine::Audio::VolumeNotice& notice) override;
};

}  // namespace Project::Audio

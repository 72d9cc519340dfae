#pragma once
// The audio feature's commands. Request loads the clip through the asset scheduler with
// TryGetAsset as the pending notice; TryGetAsset takes the group's level from the player's sound
// levels and sends Play; ChangeVolume writes the player's levels (without a change notice); the
// soundtrack commands request the playlist's current or next track. The browser build's twins
// send Request instead of loading, and Play carries the clip's address.
#include "Engine/Audio/API/AudioNotices.h"
#include "Framework/Patterns/Command.h"

#include <optional>

namespace Engine::Audio {

class RequestAudioCommand final : public Quillon::Patterns::CustomCommand<RequestAudioNotice> {
public:
    void Execute(const RequestAudioNotice& notice) override;
};

class TryGetAudioAssetCommand final : public Quillon::Patterns::CustomCommand<RequestAudioNotice> {
public:
    void Execute(const RequestAudioNotice& notice) override;
};

class ChangeVolumeCommand final : public Quillon::Patterns::CustomCommand<VolumeNotice> {
public:
    void Execute(const VolumeNotice& notice) override;
};

class CurrentSoundtrackCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class NextSoundtrackCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class WebGLRequestAudioCommand final : public Quillon::Patterns::CustomCommand<RequestAudioNotice> {
public:
    void Execute(const RequestAudioNotice& notice) override;
};

class WebGLTryGetAudioAssetCommand final : public Quillon::Patterns::CustomCommand<RequestAudioNotice> {
public:
    void Execute(const RequestAudioNotice& notice) override;
};

class WebGLCurrentSoundtrackCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class WebGLNextSoundtrackCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Engine::Audio

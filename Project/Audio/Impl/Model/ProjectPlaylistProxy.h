#pragma once
// The game's playlist: at registration the three music tracks under 1, 2 and 3.
#include "Engine/Audio/API/IPlaylistProxy.h"
#include "Project/Audio/API/GameAudioConfigs.h"

namespace Project::Audio {

class ProjectPlaylistProxy final : public Engine::Audio::PlaylistProxy {
protected:
    void OnRegister() override {
        Data.clear();
        for (const auto& [number, track] : MusicConfig::GetMap()) Data.emplace(number, track);
        PlaylistProxy::OnRegister();
    }
};

}  // namespace Project::Audio

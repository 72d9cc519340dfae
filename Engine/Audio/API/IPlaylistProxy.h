#pragma once
// The music playlist: track number to music config. Current() is the track chosen last (the
// first call chooses track 1); Next() moves on, after the last track back to the first. With
// tracks keyed 1 to n the music plays 1, 2, ..., n, 1, ... Removal forgets the position.
#include "Engine/Audio/API/AudioConfigs.h"
#include "Framework/Patterns/Proxy.h"

#include <map>

namespace Engine::Audio {

class IPlaylistProxy {
public:
    virtual ~IPlaylistProxy() = default;
    // Null when the map has no track under the id.
    virtual const MusicConfigBase* Current() = 0;
    virtual const MusicConfigBase* Next() = 0;
};

using Playlist = std::map<int, const MusicConfigBase*>;

class PlaylistProxy : public Quillon::Patterns::Proxy<Playlist>, public IPlaylistProxy {
public:
    PlaylistProxy() = default;
    explicit PlaylistProxy(Playlist tracks) : Proxy(std::move(tracks)) {}

    const MusicConfigBase* Current() override;
    const MusicConfigBase* Next() override;
    int CurrentId() const { return _currentId; }

protected:
    void OnRemove() override;

private:
    const MusicConfigBase* Track(int id) const;
    int _currentId = 0;
};

}  // namespace Engine::Audio

/*
 * Steps through the tracks in Data by ids counted from 1; id 0 means none was chosen yet.
 */
#include "Engine/Audio/API/IPlaylistProxy.h"

namespace Engine::Audio {

const MusicConfigBase* PlaylistProxy::Current() {
    if (_currentId == 0) return Next();
    return Track(_currentId);
}

const MusicConfigBase* PlaylistProxy::Next() {
    // Three tracks give 1, 2, 3, 1; with none, Track returns null.
    if (_currentId < static_cast<int>(Data.size()))
        ++_currentId;
    else
        _currentId = 1;
    return Track(_currentId);
}

void PlaylistProxy::OnRemove() {
    _currentId = 0;
    Proxy::OnRemove();
}

const MusicConfigBase* PlaylistProxy::Track(int id) const {
    const auto found = Data.find(id);
    return found == Data.end() ? nullptr : found->second;
}

}  // namespace Engine::Audio

/*
 * Simulates a mixer with numbered playbacks. Play adds each one both to a map of what sounds now
 * and to a bounded history; stopping or losing a voice touches only the map. Ids grow by one, so
 * the map's key order is also the starting order.
 */
#include "Platform/Audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform::Audio {
namespace {

float ClampVolume(float volume) {
    // NaN is tested first because std::clamp would hand it back unchanged.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

std::string VolumeText(float volume) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(volume));
    return text;
}

}  // namespace

PlaybackId StandInAudioOutput::Play(std::string_view clip, float volume, bool loop, int priority) {
    volume = ClampVolume(volume);
    _record.Add("Play",
                {std::string(clip), VolumeText(volume), loop ? "loop" : "once", std::to_string(priority)});
    // The call is already recorded, but no id is used up.
    if (clip.empty()) return 0;
    Playback playback{_nextId++, std::string(clip), volume, loop, priority};
    const PlaybackId id = playback.id;
    _playing.emplace(id, playback);
    _played.push_back(std::move(playback));
    while (_played.size() > CallRecord::kDefaultLimit) _played.pop_front();
    // Out of voices: the least important sound played once gives its voice up, the oldest among
    // equals (a loop only when nothing else is left). The map iterates oldest first.
    while (_playing.size() > kVoices) {
        // The new playback is a candidate too: if 32 one-shot sounds of priority 0 play and one of
        // priority 2 starts, the newcomer is dropped at once and its returned id is already
        // inactive.
        auto victim = _playing.end();
        for (auto at = _playing.begin(); at != _playing.end(); ++at) {
            if (at->second.loop) continue;
            // The strict comparison keeps the first of equals: priorities 1, 2, 2 give up the
            // earlier 2.
            if (victim == _playing.end() || at->second.priority > victim->second.priority) victim = at;
        }
        _playing.erase(victim != _playing.end() ? victim : _playing.begin());
    }
    return id;
}

void StandInAudioOutput::SetVolume(PlaybackId id, float volume) {
    volume = ClampVolume(volume);
    _record.Add("SetVolume", {std::to_string(id), VolumeText(volume)});
    // An unknown or finished id changes nothing, and the history keeps the starting volume.
    if (auto found = _playing.find(id); found != _playing.end()) found->second.volume = volume;
}

void StandInAudioOutput::Stop(PlaybackId id) {
    _record.Add("Stop", {std::to_string(id)});
    _playing.erase(id);
}

void StandInAudioOutput::StopClip(std::string_view clip) {
    _record.Add("StopClip", {std::string(clip)});
    std::erase_if(_playing, [&](const auto& entry) { return entry.second.clip == clip; });
}

void StandInAudioOutput::StopAll() {
    _record.Add("StopAll");
    _playing.clear();
}

bool StandInAudioOutput::IsPlaying(std::string_view clip) const {
    return std::any_of(_playing.begin(), _playing.end(),
                       [&](const auto& entry) { return entry.second.clip == clip; });
}

std::vector<Playback> StandInAudioOutput::Playing() const {
    std::vector<Playback> out;
    for (const auto& [id, playback] : _playing) out.push_back(playback);
    return out;
}

std::vector<std::string> StandInAudioOutput::PlayedClips() const {
    std::vector<std::string> out;
    for (const auto& playback : _played) out.push_back(playback.clip);
    return out;
}

void StandInAudioOutput::ClearRecord() {
    // Current playbacks and the id counter are left alone, so sounds go on and old ids are not
    // reused.
    _record.Clear();
    _played.clear();
}

}  // namespace Platform::Audio

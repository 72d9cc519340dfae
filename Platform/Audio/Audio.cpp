#include "Platform/Audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform::Audio {
namespace {

float ClampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

std::string VolumeText(float volume) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(volume));
    return text;
}

}  // namespace

PlaybackId StandInAudioOutput::Play(std::string_view clip, float volume, bool loop) {
    volume = ClampVolume(volume);
    _record.Add("Play", {std::string(clip), VolumeText(volume), loop ? "loop" : "once"});
    if (clip.empty()) return 0;
    Playback playback{_nextId++, std::string(clip), volume, loop};
    const PlaybackId id = playback.id;
    _playing.emplace(id, playback);
    _played.push_back(std::move(playback));
    while (_played.size() > CallRecord::kDefaultLimit) _played.pop_front();
    // Out of voices: the oldest sound played once gives its voice up (a loop only when nothing
    // else is left).
    while (_playing.size() > kVoices) {
        auto oldest =
            std::find_if(_playing.begin(), _playing.end(), [](const auto& e) { return !e.second.loop; });
        _playing.erase(oldest != _playing.end() ? oldest : _playing.begin());
    }
    return id;
}

void StandInAudioOutput::SetVolume(PlaybackId id, float volume) {
    volume = ClampVolume(volume);
    _record.Add("SetVolume", {std::to_string(id), VolumeText(volume)});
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
    _record.Clear();
    _played.clear();
}

}  // namespace Platform::Audio

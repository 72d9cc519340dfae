#include "Platform/Audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform::Audio {
namespace {

float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

std::string VolumeText(float volume) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(volume));
    return text;
}

}  // namespace

PlaybackId StandInAudioOutput::Play(std::string_view clip, float volume, bool loop) {
    volume = ClampVolume(volume);
    record_.Add("Play", {std::string(clip), VolumeText(volume), loop ? "loop" : "once"});
    if (clip.empty()) return 0;
    Playback playback{nextId_++, std::string(clip), volume, loop};
    const PlaybackId id = playback.id;
    playing_.emplace(id, playback);
    played_.push_back(std::move(playback));
    while (played_.size() > CallRecord::kDefaultLimit) played_.pop_front();
    // Out of voices: the oldest sound played once gives its voice up (a loop only when nothing
    // else is left).
    while (playing_.size() > kVoices) {
        auto oldest = std::find_if(playing_.begin(), playing_.end(), [](const auto& e) { return !e.second.loop; });
        playing_.erase(oldest != playing_.end() ? oldest : playing_.begin());
    }
    return id;
}

void StandInAudioOutput::SetVolume(PlaybackId id, float volume) {
    volume = ClampVolume(volume);
    record_.Add("SetVolume", {std::to_string(id), VolumeText(volume)});
    if (auto found = playing_.find(id); found != playing_.end()) found->second.volume = volume;
}

void StandInAudioOutput::Stop(PlaybackId id) {
    record_.Add("Stop", {std::to_string(id)});
    playing_.erase(id);
}

void StandInAudioOutput::StopClip(std::string_view clip) {
    record_.Add("StopClip", {std::string(clip)});
    std::erase_if(playing_, [&](const auto& entry) { return entry.second.clip == clip; });
}

void StandInAudioOutput::StopAll() {
    record_.Add("StopAll");
    playing_.clear();
}

bool StandInAudioOutput::IsPlaying(std::string_view clip) const {
    return std::any_of(playing_.begin(), playing_.end(), [&](const auto& entry) { return entry.second.clip == clip; });
}

std::vector<Playback> StandInAudioOutput::Playing() const {
    std::vector<Playback> out;
    for (const auto& [id, playback] : playing_) out.push_back(playback);
    return out;
}

std::vector<std::string> StandInAudioOutput::PlayedClips() const {
    std::vector<std::string> out;
    for (const auto& playback : played_) out.push_back(playback.clip);
    return out;
}

void StandInAudioOutput::ClearRecord() {
    record_.Clear();
    played_.clear();
}

}  // namespace Platform::Audio

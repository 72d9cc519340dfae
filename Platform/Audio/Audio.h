#pragma once
// Audio output: clips played by name at a volume, once or looping, stopped one by one, by name or
// all together.
//
// StandInAudioOutput plays nothing: it keeps what is playing now and a record of what was played.
// A clip plays until it is stopped (the stand-in knows no clip lengths) or until its voice is
// needed: at most kVoices play at once, and a new one takes the voice of the oldest sound that
// plays once.
#include "Platform/Device/StandIn.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Audio {

using PlaybackId = std::uint64_t;  // 0 is never a playback

struct Playback {
    PlaybackId id = 0;
    std::string clip;
    float volume = 1.0f;  // 0 to 1
    bool loop = false;
    bool operator==(const Playback&) const = default;
};

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // `volume` is clamped to 0..1 (not a number counts as 0). An empty clip name plays nothing and
    // answers 0.
    virtual PlaybackId Play(std::string_view clip, float volume, bool loop = false) = 0;
    virtual void SetVolume(PlaybackId id, float volume) = 0;
    virtual void Stop(PlaybackId id) = 0;
    virtual void StopClip(std::string_view clip) = 0;  // every playback of the clip
    virtual void StopAll() = 0;
    virtual bool IsPlaying(std::string_view clip) const = 0;
};

class StandInAudioOutput final : public IAudioOutput {
public:
    static constexpr std::size_t kVoices = 32;

    PlaybackId Play(std::string_view clip, float volume, bool loop = false) override;
    void SetVolume(PlaybackId id, float volume) override;
    void Stop(PlaybackId id) override;
    void StopClip(std::string_view clip) override;
    void StopAll() override;
    bool IsPlaying(std::string_view clip) const override;

    // Playing now, in the order they started.
    std::vector<Playback> Playing() const;
    // Every playback started (the last CallRecord::kDefaultLimit), oldest first, with the volume
    // it started at.
    std::vector<Playback> Played() const { return {_played.begin(), _played.end()}; }
    std::vector<std::string> PlayedClips() const;
    const CallRecord& Record() const { return _record; }
    void ClearRecord();

private:
    CallRecord _record;
    std::map<PlaybackId, Playback> _playing;
    std::deque<Playback> _played;
    PlaybackId _nextId = 1;
};

using AudioOutputSlot = PlatformSlot<IAudioOutput, StandInAudioOutput>;

}  // namespace Platform::Audio

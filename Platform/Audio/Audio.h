#pragma once
// Audio output: the device's mixer. Clips play by name at a volume and a priority, once or
// looping, and stop one by one, by name or all together. The sounds of the game reach it through
// one AudioSource per playing sound (AudioSource.h), which knows the clip and its length.
//
// SdlAudioOutput (SdlAudioOutput.h) is the real one. StandInAudioOutput plays nothing: it keeps
// what is playing now and a record of what was played. A clip plays until it is stopped (the mixer itself knows no clip lengths) or until its voice is
// needed: at most kVoices play at once, and a new one takes the voice of the least important
// sound that plays once (the greatest priority value, the oldest among equals). Priorities run
// from 0 (most important: the music) up; the game gives music 0, voices 1 and sounds 2.
#include "Platform/Audio/AudioClip.h"
#include "Platform/Device/StandIn.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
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
    int priority = 128;
    bool operator==(const Playback&) const = default;
};

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // `volume` is clamped to 0..1 (not a number counts as 0). An empty clip name plays nothing and
    // answers 0.
    virtual PlaybackId Play(std::string_view clip, float volume, bool loop = false, int priority = 128) = 0;
    // A loaded clip: an output that makes sound needs its bytes, not only its name. By default
    // it plays by the clip's name.
    virtual PlaybackId PlayClip(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                int priority) {
        return Play(clip ? std::string_view(clip->Name) : std::string_view(), volume, loop, priority);
    }
    virtual void SetVolume(PlaybackId id, float volume) = 0;
    virtual void Stop(PlaybackId id) = 0;
    virtual void StopClip(std::string_view clip) = 0;  // every playback of the clip
    virtual void StopAll() = 0;
    virtual bool IsPlaying(std::string_view clip) const = 0;
    // False once stopped or once its voice went to another playback.
    virtual bool IsPlaybackActive(PlaybackId id) const = 0;
};

class StandInAudioOutput final : public IAudioOutput {
public:
    static constexpr std::size_t kVoices = 32;

    PlaybackId Play(std::string_view clip, float volume, bool loop = false, int priority = 128) override;
    void SetVolume(PlaybackId id, float volume) override;
    void Stop(PlaybackId id) override;
    void StopClip(std::string_view clip) override;
    void StopAll() override;
    bool IsPlaying(std::string_view clip) const override;
    bool IsPlaybackActive(PlaybackId id) const override { return _playing.count(id) != 0; }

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

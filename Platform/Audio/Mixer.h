#pragma once
// The real output's mixer: the playing clips' samples added into the device's buffer, each at
// its own volume, on the device's thread. The game's groups (music, the voice, the sounds) reach
// it as playbacks whose volumes already carry the group's level (a muted group starts nothing and
// stops what it played), so one volume per playback is the whole mix.
//
// It keeps the playback rules of the stand-in (Audio.h): an ended clip that does not loop stays
// a playback, silent, until it is stopped, so its owner sees it end in game time as before; at
// most kVoices playbacks exist, and a new one takes the place of an ended one first, else of the
// least important one that plays once (the greatest priority value, the oldest among equals).
//
//   Mixer mixer(44100);
//   auto id = mixer.Start("click.ogg", samples, 0.8f, false, 2);
//   mixer.Mix(buffer, frames, 2);  // on the device's thread
#include "Platform/Audio/Audio.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Audio {

class Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;  // mono, at the mixer's rate
    static constexpr std::size_t kVoices = 32;

    explicit Mixer(int rate) : _rate(rate) {}
    int Rate() const { return _rate; }

    // Null samples (a clip that does not decode) play as silence. An empty clip name starts
    // nothing and answers 0.
    PlaybackId Start(std::string_view clip, Samples samples, float volume, bool loop, int priority);
    void SetVolume(PlaybackId id, float volume);
    void Stop(PlaybackId id);
    void StopClip(std::string_view clip);
    void StopAll();
    bool IsPlaying(std::string_view clip) const;
    bool IsActive(PlaybackId id) const;
    std::size_t Count() const;

    // Writes `frames` frames of `channels` interleaved floats (every channel the same mono mix),
    // limited to -1..1.
    void Mix(float* out, std::size_t frames, int channels);

    // The frames mixed so far, and a wait (bounded by `limit`) until at least `frames` were.
    std::uint64_t FramesMixed() const;
    bool WaitForFrames(std::uint64_t frames, std::chrono::milliseconds limit) const;

private:
    struct Voice {
        std::string clip;
        Samples samples;
        float volume = 1;
        bool loop = false;
        int priority = 128;
        std::size_t at = 0;  // next sample
        bool Ended() const { return !samples || (!loop && at >= samples->size()); }
    };

    int _rate;
    mutable std::mutex _mutex;
    mutable std::condition_variable _mixed;
    std::map<PlaybackId, Voice> _voices;  // ids grow, so the map iterates oldest first
    PlaybackId _nextId = 1;
    std::uint64_t _frames = 0;
};

}  // namespace Platform::Audio

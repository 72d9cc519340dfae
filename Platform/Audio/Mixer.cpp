/*
 * Keeps the voices in a map under one mutex, shared by the threads that start and stop sounds and
 * the device thread that calls Mix. Start adds a voice and evicts others above the limit; Mix
 * advances each voice's position but removes none, so a voice that ran out stays active until it
 * is stopped or evicted. Mix also counts the frames it wrote, which is what WaitForFrames waits
 * on.
 */
#include "Platform/Audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Platform::Audio {
namespace {

float ClampVolume(float volume) {
    // NaN is tested first because clamp would let it through, and it would then spoil the whole
    // mix.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

PlaybackId Mixer::Start(std::string_view clip, Samples samples, float volume, bool loop, int priority) {
    if (clip.empty()) return 0;
    std::lock_guard lock(_mutex);
    const PlaybackId id = _nextId++;
    _voices.emplace(id, Voice{std::string(clip), std::move(samples), ClampVolume(volume), loop, priority});
    while (_voices.size() > kVoices) {
        auto victim = _voices.end();
        for (auto at = _voices.begin(); at != _voices.end(); ++at) {
            // The new voice is already in the map, so it is skipped to keep it from evicting
            // itself.
            if (at->first == id) continue;
            if (at->second.Ended()) {
                victim = at;
                break;
            }
            if (at->second.loop) continue;
            // The strict comparison keeps the oldest among equals: of the priorities 2, 5, 5 the
            // first 5 goes.
            if (victim == _voices.end() || at->second.priority > victim->second.priority) victim = at;
        }
        // No victim means that all the other voices loop; the oldest goes then.
        _voices.erase(victim != _voices.end() ? victim : _voices.begin());
    }
    return id;
}

void Mixer::SetVolume(PlaybackId id, float volume) {
    std::lock_guard lock(_mutex);
    if (auto found = _voices.find(id); found != _voices.end()) found->second.volume = ClampVolume(volume);
}

void Mixer::Stop(PlaybackId id) {
    std::lock_guard lock(_mutex);
    _voices.erase(id);
}

void Mixer::StopClip(std::string_view clip) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [&](const auto& entry) { return entry.second.clip == clip; });
}

void Mixer::StopAll() {
    std::lock_guard lock(_mutex);
    _voices.clear();
}

bool Mixer::IsPlaying(std::string_view clip) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_voices.begin(), _voices.end(), [&](const auto& entry) { return entry.second.clip == clip; });
}

bool Mixer::IsActive(PlaybackId id) const {
    std::lock_guard lock(_mutex);
    return _voices.count(id) != 0;
}

std::size_t Mixer::Count() const {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

void Mixer::Mix(float* out, std::size_t frames, int channels) {
    // The buffer must hold frames * width floats.
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    {
        std::lock_guard lock(_mutex);
        // Mono first, in the first `frames` floats, then spread over the channels from the back.
        std::fill(out, out + frames, 0.0f);
        for (auto& [id, voice] : _voices) {
            if (voice.Ended()) continue;
            const auto& samples = *voice.samples;
            const float volume = voice.volume;
            std::size_t written = 0;
            while (written < frames) {
                if (voice.at >= samples.size()) {
                    // Without the test for empty samples, a looping voice with none would never
                    // leave this loop.
                    if (!voice.loop || samples.empty()) break;
                    voice.at = 0;
                }
                // A run ends at the buffer's end or the clip's, whichever is nearer. A looping
                // clip of 300 samples at position 200 fills 512 frames in runs of 100, 300 and
                // 112.
                const std::size_t run = std::min(frames - written, samples.size() - voice.at);
                const float* from = samples.data() + voice.at;
                float* to = out + written;
                for (std::size_t i = 0; i < run; ++i) to[i] += from[i] * volume;
                voice.at += run;
                written += run;
            }
        }
        // Going backwards, frame i writes at i * width or later, so the mono samples still to be
        // read stay intact; forwards in stereo, frame 0 would overwrite sample 1. The limit
        // applies to the sum, so voices at 0.8 and 0.7 give 1.
        for (std::size_t i = frames; i-- > 0;) {
            const float sample = std::clamp(out[i], -1.0f, 1.0f);
            for (std::size_t c = 0; c < width; ++c) out[i * width + c] = sample;
        }
        _frames += frames;
    }
    // Notified after the lock is released, so a woken waiter need not block on it again.
    _mixed.notify_all();
}

std::uint64_t Mixer::FramesMixed() const {
    std::lock_guard lock(_mutex);
    return _frames;
}

bool Mixer::WaitForFrames(std::uint64_t frames, std::chrono::milliseconds limit) const {
    std::unique_lock lock(_mutex);
    // The wait gives up the mutex while it sleeps, so Mix can go on; the answer is false if the
    // limit passes first.
    return _mixed.wait_for(lock, limit, [&] { return _frames >= frames; });
}

}  // namespace Platform::Audio

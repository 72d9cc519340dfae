/*
 * Runs a sound as two things side by side: a clock moved by frame time, and a playback id held in
 * the shared output. Play asks the output for a new id, Update advances the clock while that id is
 * still active, and Release stops the id and lets go of the output. Play, Pause, Stop, SetClip and
 * destruction all go through Release, so a component holds at most one voice.
 */
#include "Platform/Audio/AudioSource.h"

#include "Platform/Engine/GameEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>

namespace Platform::Audio {
namespace {

std::atomic<std::int32_t> nextId{1};

// snprintf bounds the write, so a value too long for the buffer is recorded by its first 31
// characters.
std::string Text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

AudioSource::AudioSource() : _id(nextId.fetch_add(1)) {}

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    _record.Add("SetClip", {clip ? clip->Name : std::string(), clip ? Text(clip->Length) : "0.000"});
    Release();
    _playing = false;
    _time = 0;
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    _record.Add("SetVolume", {Text(_volume)});
    if (_output && _playback != 0) _output->SetVolume(_playback, _volume);
}

void AudioSource::SetPriority(int priority) {
    _record.Add("SetPriority", {std::to_string(priority)});
    _priority = priority;
}

void AudioSource::SetLoop(bool loop) {
    _record.Add("SetLoop", {loop ? "True" : "False"});
    _loop = loop;
}

void AudioSource::Play() {
    _record.Add("Play");
    if (!_clip) return;
    // A paused sound goes on; a playing or stopped one starts over.
    const bool resume = _paused && _time < _clip->Length;
    Release();
    if (!resume) _time = 0;
    _paused = false;
    _playing = true;
    _output = AudioOutputSlot::Get();
    _playback = _output->PlayClip(_clip, _volume, _loop, _priority);
}

void AudioSource::Pause() {
    _record.Add("Pause");
    if (!_playing) return;
    Release();
    _playing = false;
    _paused = true;
}

void AudioSource::Stop() {
    _record.Add("Stop");
    Release();
    _playing = false;
    _paused = false;
    _time = 0;
}

bool AudioSource::IsPlaying() const {
    // The mixer may have given the voice to another sound.
    return _playing && _output && _output->IsPlaybackActive(_playback);
}

void AudioSource::SetCurrentTime(double seconds) {
    _record.Add("SetCurrentTime", {Text(seconds)});
    // Without a clip Length() is 0, so any time given here becomes 0.
    _time = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, Length());
}

void AudioSource::Update() {
    if (!_playing || !_clip) return;
    if (!IsPlaying()) {
        _playing = false;
        // The id is already inactive in the output, so it is dropped without a Stop; the clock
        // keeps the time it had reached.
        _playback = 0;
        return;
    }
    auto* engine = GetEngine();
    _time += engine ? engine->DeltaTime() : 0.0;
    const double length = _clip->Length;
    if (_time < length) return;
    if (_loop && length > 0) {
        // The remainder keeps the overshoot: with a length of 2.0, a time of 2.05 goes on from
        // 0.05. It also holds when one frame spans several loops.
        _time = std::fmod(_time, length);
        return;
    }
    _time = length;
    Release();
    _playing = false;
}

void AudioSource::OnDestroy() {
    Release();
    _playing = false;
}

void AudioSource::Release() {
    // Id 0 means nothing was started, so calling this twice is harmless.
    if (_output && _playback != 0) _output->Stop(_playback);
    _playback = 0;
    _output.reset();
}

}  // namespace Platform::Audio

#pragma once
// The browser build's host page, as the game sees it: streaming audio sources made, played,
// paused, positioned and destroyed by address, one id each, with their volume, current time and
// duration; and whether an audio address can be played there.
//
// IStreamingAudioPage is what a streaming source needs; a build without a host page implements it
// on hidden audio outputs (Platform/Audio/HiddenAudioOutputs.h), which is what
// StreamingAudioPageSlot gives unless a test sets a page. StandInHostPage is the fake page: it
// plays nothing, keeps each source's address, volume, time, duration, position and playing flag,
// records every call (CallRecord), answers ValidateAudio as told, and lets a test move the time of
// the playing sources on (Advance), which ends them at their duration with the end callback.
#include "Platform/Device/StandIn.h"

#include <array>
#include <map>
#include <string>

namespace Platform {
class SceneObject;
}

namespace Platform::HostPage {

// The page's end callback, with the source's id.
using StreamingAudioFinished = void (*)(int id);

class IStreamingAudioPage {
public:
    virtual ~IStreamingAudioPage() = default;
    // A new source's id, never 0 (0: no source was made).
    virtual int WebGLStreamingAudioCreate(const std::string& url, StreamingAudioFinished finished,
                                          Platform::SceneObject* owner) = 0;
    virtual float WebGLStreamingAudioGetVolume(int id) = 0;
    virtual void WebGLStreamingAudioSetVolume(int id, float volume) = 0;
    virtual float WebGLStreamingAudioGetCurrentTime(int id) = 0;
    virtual void WebGLStreamingAudioSetCurrentTime(int id, float time) = 0;
    virtual float WebGLStreamingAudioDuration(int id) = 0;
    virtual void WebGLStreamingAudioSet3DPosition(int id, float x, float y, float z) = 0;
    virtual void WebGLStreamingAudioPlay(int id) = 0;
    virtual void WebGLStreamingAudioPause(int id) = 0;
    virtual void WebGLStreamingAudioDestroy(int id) = 0;
};

class IHostPage : public IStreamingAudioPage {
public:
    virtual bool ValidateAudio(const std::string& url) = 0;
};

class StandInHostPage final : public IHostPage {
public:
    struct Source {
        std::string url;
        float volume = 1;
        float time = 0;
        float duration = 0;
        bool playing = false;
        std::array<float, 3> position{0, 0, 0};
        StreamingAudioFinished finished = nullptr;
    };

    int WebGLStreamingAudioCreate(const std::string& url, StreamingAudioFinished finished,
                                  Platform::SceneObject* owner) override;
    float WebGLStreamingAudioGetVolume(int id) override;
    void WebGLStreamingAudioSetVolume(int id, float volume) override;
    float WebGLStreamingAudioGetCurrentTime(int id) override;
    void WebGLStreamingAudioSetCurrentTime(int id, float time) override;
    float WebGLStreamingAudioDuration(int id) override;
    void WebGLStreamingAudioSet3DPosition(int id, float x, float y, float z) override;
    void WebGLStreamingAudioPlay(int id) override;
    void WebGLStreamingAudioPause(int id) override;
    void WebGLStreamingAudioDestroy(int id) override;
    bool ValidateAudio(const std::string& url) override;

    // ---- steering
    void SetAudioValid(bool valid) { _audioValid = valid; }
    // The duration a new source of the address gets (others get DefaultDuration).
    void SetDuration(const std::string& url, float seconds) { _durations[url] = seconds; }
    float DefaultDuration = 0;
    // Moves every playing source's time on; one that reaches its duration stops there and the
    // page calls its end callback.
    void Advance(float seconds);

    // The live sources by id, and the ids made so far.
    const std::map<int, Source>& Sources() const { return _sources; }
    const Source* Find(int id) const;
    int CreatedCount() const { return _nextId - 1; }
    const CallRecord& Record() const { return _record; }

private:
    Source* Live(int id);

    CallRecord _record;
    std::map<int, Source> _sources;
    std::map<std::string, float> _durations;
    bool _audioValid = false;
    int _nextId = 1;
};

}  // namespace Platform::HostPage

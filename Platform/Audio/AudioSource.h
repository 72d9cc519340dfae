#pragma once
// One audio output per playing sound: a component on the sound's scene object that holds a clip,
// a volume fraction (0 to 1), a priority (0 most important) and a loop flag, and plays it through
// the device's mixer (AudioOutputSlot). While it plays, its current time advances with the
// frames in game time; at the clip's end it wraps when looping, else it stops there, with the
// current time left at the clip's length (so a poller sees the end). Play starts from the
// beginning, or from where Pause left it; Stop rewinds. Every operation goes into its record.
// Destroying the component (or its object) stops the sound.
//
// The 3D settings (position, distances, a rolloff curve, blend, Doppler) are kept for whoever
// reads them; the stand-in mixer does not attenuate by distance.
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Device/StandIn.h"
#include "Platform/Engine/SceneObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Platform::Audio {

class AudioSource : public Platform::Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Never 0; unique for the run.
    std::int32_t Id() const { return _id; }

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // A new clip stops the current one and rewinds.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // The clip's length; 0 without a clip.
    double Length() const { return _clip ? _clip->Length : 0.0; }

    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped into 0..1, not a number counts as 0
    int Priority() const { return _priority; }
    void SetPriority(int priority);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;
    double CurrentTime() const { return _time; }
    void SetCurrentTime(double seconds);  // clamped into 0..length

    // Effects routing and 3D placement.
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    float SpatialBlend = 0;  // 0 flat, 1 full 3D
    float DopplerLevel = 1;
    float MinDistance = 1;
    float MaxDistance = 500;
    std::vector<std::pair<float, float>> RolloffCurve;  // (distance fraction, attenuation)
    std::array<float, 3> Position{0, 0, 0};

    const CallRecord& Record() const { return _record; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Release();

    std::int32_t _id;
    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    int _priority = 128;
    bool _loop = false;
    bool _playing = false;
    bool _paused = false;
    double _time = 0;
    PlaybackId _playback = 0;
    std::shared_ptr<IAudioOutput> _output;
    CallRecord _record;
};

}  // namespace Platform::Audio

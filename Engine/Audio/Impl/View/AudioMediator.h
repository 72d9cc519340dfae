#pragma once
// The phone build's playing sound and its mediator. A playing sound holds its loaded clip and, from
// the start of playback, one platform audio output on its object. Its routine plays the clip,
// waits the clip's length in game time, replays while the repeat count lasts, then takes itself
// out (the remove callback) and destroys its object. A negative repeat count loops the output
// until the sound is destroyed, and never calls the callback.
#include "Engine/Audio/Impl/View/AudioMediatorBase.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Engine/Routine.h"
#include "Platform/Engine/SceneObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Audio {

using AudioClipPtr = std::shared_ptr<const Platform::Audio::AudioClip>;

class AudioBehaviour : public Platform::Component, public IAudioBehaviour {
public:
    using RemoveAction = std::function<void(AudioBehaviour&)>;

    void Initialize(AudioClipPtr clip, int volume, int priority, int repeatCount, RemoveAction removeAction);
    void StartPlayback();
    void SetVolume(int volume) override;
    bool IsNameEqualTo(const std::optional<std::string>& comparableName) const override;
    void AttemptToDestroy() override;

    // For the views and tests.
    const std::shared_ptr<Platform::Audio::AudioSource>& Source() const { return _source; }
    const AudioClipPtr& Clip() const { return _clip; }
    float VolumeFraction() const { return _volume; }
    int RepeatCount() const { return _repeatCount; }

protected:
    void OnDestroy() override;

private:
    Platform::Routine Play();
    void EndPlayback();
    void DropOutput();

    bool _initialized = false;
    std::shared_ptr<Platform::Audio::AudioSource> _source;
    AudioClipPtr _clip;
    float _volume = 0;
    int _priority = 0;
    int _repeatCount = 0;
    RemoveAction _removeAction;
};

class AudioMediator final : public AudioMediatorBase<AudioBehaviour> {
public:
    void OnPlaybackStarted(const PlayAudioNotice& notice) { AttemptToPlayAudio(notice); }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;

private:
    void AttemptToPlayAudio(const PlayAudioNotice& notice);
    void PlayAudio(const std::string& name, AudioClipPtr clip, int volume, int priority, int repeatCount,
                   const AddAction& addAction, const RemoveAction& removeAction,
                   const ValidateAction& validateAction);
};

}  // namespace Engine::Audio

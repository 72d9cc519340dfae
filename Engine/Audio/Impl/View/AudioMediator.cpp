/*
 * Plays loaded clips in answer to Play notices. The mediator checks the notice, picks the
 * callbacks for the config's group and puts an AudioBehaviour on a new object named after the
 * config. Initialize has to run before StartPlayback, which opens the output and either loops it
 * or starts the routine that counts the replays. A sound ends in one of two ways: the routine runs
 * out and calls the remove callback, or AttemptToDestroy drops that callback first, so the
 * mediator's slot is left alone.
 */
#include "Engine/Audio/Impl/View/AudioMediator.h"

#include "Engine/Utils/API/Log.h"

namespace Engine::Audio {

using Utils::Log;

// ---- the playing sound

void AudioBehaviour::Initialize(AudioClipPtr clip, int volume, int priority, int repeatCount,
                                RemoveAction removeAction) {
    if (_initialized) {
        Log::Error("The AudioBeviour has already been initialized", "AudioBehaviour.cpp", "Initialize");
        return;
    }
    _initialized = true;
    _clip = std::move(clip);
    SetVolume(volume);
    _priority = priority;
    _repeatCount = repeatCount;
    _removeAction = std::move(removeAction);
}

void AudioBehaviour::StartPlayback() {
    // An existing source means playback was already started; a second one would play the clip
    // twice.
    if (_source || !_clip || !Object()) return;
    _source = Object()->AddComponent<Platform::Audio::AudioSource>();
    _source->SetClip(_clip);
    _source->SetVolume(_volume);
    _source->SetPriority(_priority);
    if (_repeatCount < 0) {
        _source->SetLoop(true);
        _source->Play();
        return;
    }
    StartRoutine(Play());
}

void AudioBehaviour::SetVolume(int volume) {
    // Percent to fraction: 80 becomes 0.8. The value is kept, so a volume set before playback
    // reaches the output once it opens.
    _volume = static_cast<float>(volume) * 0.01f;
    if (_source) _source->SetVolume(_volume);
}

bool AudioBehaviour::IsNameEqualTo(const std::optional<std::string>& comparableName) const {
    return comparableName && Object() && *comparableName == Object()->Name();
}

void AudioBehaviour::AttemptToDestroy() {
    // Cleared on the first call, so a repeated request does nothing.
    if (!_initialized) return;
    _initialized = false;
    // A destruction asked for during a frame waits for its end: the routine and the callback go
    // now, so nothing of this sound runs after it was destroyed.
    StopAllRoutines();
    _removeAction = nullptr;
    if (Object()) Object()->Destroy();
}

void AudioBehaviour::OnDestroy() {
    _removeAction = nullptr;
    DropOutput();
    _clip.reset();
}

Platform::Routine AudioBehaviour::Play() {
    const double length = _clip->Length;
    _source->Play();
    co_await Platform::WaitSeconds{length};
    // The first play is not counted: a count of 2 gives three plays, 0 gives one.
    while (_repeatCount > 0) {
        --_repeatCount;
        _source->Stop();
        _source->Play();
        co_await Platform::WaitSeconds{length};
    }
    EndPlayback();
}

void AudioBehaviour::EndPlayback() {
    // The callback may start the next track at once and replace this one: this object stays
    // alive (and its routine with it) until the end of the call.
    auto self = std::static_pointer_cast<AudioBehaviour>(shared_from_this());
    DropOutput();
    _clip.reset();
    // Taken out of the member before the call, so it runs at most once and cannot be cleared while
    // it is running.
    auto remove = std::move(_removeAction);
    _removeAction = nullptr;
    if (remove) remove(*this);
    AttemptToDestroy();
}

void AudioBehaviour::DropOutput() {
    if (!_source) return;
    _source->Stop();
    if (_source->IsAlive()) _source->Destroy();
    _source.reset();
}

// ---- the mediator

void AudioMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    AudioMediatorBase::Handlers(table);
    table.Add(AudioNoticeKey::Play, &AudioMediator::OnPlaybackStarted);
}

void AudioMediator::AttemptToPlayAudio(const PlayAudioNotice& notice) {
    if (notice.Volume <= 0) return;  // a muted group plays nothing, silently
    if (!notice.Config) {
        Log::Error("The config of the audio is null", "AudioMediator.cpp", "AttemptToPlayAudio");
        return;
    }
    // The pointer form of any_cast yields null for another stored type instead of throwing; the
    // second test catches an empty clip pointer.
    const auto* clip = std::any_cast<AudioClipPtr>(&notice.Asset);
    if (!clip || !*clip) {
        Log::Error("The asset of the audio \"{0}\" is missing or is not an audio clip", notice.Config->Name(),
                   "AudioMediator.cpp", "AttemptToPlayAudio");
        return;
    }
    AddAction add;
    RemoveAction remove;
    ValidateAction validate;
    if (!AssignActionsByGroup(notice.Config->Group(), add, remove, validate)) return;
    PlayAudio(notice.Config->Name(), *clip, notice.Volume, notice.Config->Priority(), notice.RepeatCount, add,
              remove, validate);
}

void AudioMediator::PlayAudio(const std::string& name, AudioClipPtr clip, int volume, int priority,
                              int repeatCount, const AddAction& addAction, const RemoveAction& removeAction,
                              const ValidateAction& validateAction) {
    // Empties the voice or music slot first. After addAction it would destroy the new sound
    // instead of the old one.
    if (validateAction) validateAction();
    auto object = CreateSoundObject(name);
    if (!object) return;
    auto behaviour = object->AddComponent<AudioBehaviour>();
    behaviour->Initialize(std::move(clip), volume, priority, repeatCount, removeAction);
    // The slot is filled before playback starts, so the remove callback has an entry to take out.
    if (addAction) addAction(behaviour);
    behaviour->StartPlayback();
}

}  // namespace Engine::Audio

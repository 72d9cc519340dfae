#pragma once
// The audio view: one mediator owns a top-level scene object named "Audio" and, under it, one
// playing-sound object per clip: any number of sounds, at most one voice and one music track. A
// new voice or track replaces the current one at once. A sound that ends by itself takes itself
// out of its slot (a music track then asks for the next track); a sound destroyed early (a stop,
// a muted group, a replacement, the mediator's removal) never does.
//
// TAudioBehaviour is the playing-sound component (the phone build's AudioBehaviour, the browser
// build's WebGLAudioBehaviour), an IAudioBehaviour. Its remove callback reaches the mediator
// through a weak reference, so a sound ending after the mediator's removal changes nothing.
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Patterns/Mediator.h"
#include "Platform/Engine/GameEngine.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Audio {

class IAudioBehaviour {
public:
    virtual ~IAudioBehaviour() = default;
    virtual void SetVolume(int volume) = 0;
    // False for no name; else whether it equals the playing-sound object's name exactly.
    virtual bool IsNameEqualTo(const std::optional<std::string>& comparableName) const = 0;
    virtual void AttemptToDestroy() = 0;
};

template <class TAudioBehaviour>
class AudioMediatorBase : public Quillon::Patterns::Mediator<std::shared_ptr<Platform::SceneObject>> {
public:
    using BehaviourPtr = std::shared_ptr<TAudioBehaviour>;
    using AddAction = std::function<void(const BehaviourPtr&)>;
    using RemoveAction = std::function<void(TAudioBehaviour&)>;
    using ValidateAction = std::function<void()>;

    static constexpr const char* ContainerName = "Audio";

    void OnPlaybackStopped(const AudioConfigBase* config) { AttemptToStopAudio(config); }
    void OnVolumeChanged(const VolumeNotice& notice) { AttemptToChangeVolume(notice.Group, notice.Volume); }

    // What plays now, for the views that show it and for tests.
    const std::vector<BehaviourPtr>& Sounds() const { return _sounds; }
    const BehaviourPtr& Voice() const { return _voice; }
    const BehaviourPtr& Music() const { return _music; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override {
        table.Add(AudioNoticeKey::Stop, &AudioMediatorBase::OnPlaybackStopped)
            .Add(AudioNoticeKey::ChangeVolume, &AudioMediatorBase::OnVolumeChanged);
    }

    void OnRegister() override {
        Mediator::OnRegister();
        _sounds.clear();
        if (auto* engine = Platform::GameEngine::Current())
            ViewComponent = engine->CreateObject(ContainerName);
        else
            Utils::Log::Error("There is no engine to hold the {0} container", ContainerName,
                              "AudioMediatorBase.h", "OnRegister");
    }

    void OnRemove() override {
        AttemptToDestroySounds(true);
        AttemptToDestroyVoice();
        AttemptToDestroyMusic();
        if (ViewComponent && ViewComponent->IsAlive()) ViewComponent->Destroy();
        ViewComponent = nullptr;
        Mediator::OnRemove();
    }

    // The three callbacks of a config's group; false (nothing plays) for a group that is none of
    // Sound, Voice and Music.
    bool AssignActionsByGroup(AudioGroup group, AddAction& addAction, RemoveAction& removeAction,
                              ValidateAction& validateAction) {
        std::weak_ptr<AudioMediatorBase> weak =
            std::static_pointer_cast<AudioMediatorBase>(this->shared_from_this());
        switch (group) {
            case AudioGroup::Sound:
                validateAction = nullptr;
                addAction = [weak](const BehaviourPtr& sound) {
                    if (auto self = weak.lock()) self->_sounds.push_back(sound);
                };
                removeAction = [weak](TAudioBehaviour& sound) {
                    if (auto self = weak.lock())
                        std::erase_if(self->_sounds,
                                      [&](const BehaviourPtr& s) { return s.get() == &sound; });
                };
                return true;
            case AudioGroup::Voice:
                validateAction = [weak] {
                    if (auto self = weak.lock()) self->AttemptToDestroyVoice();
                };
                addAction = [weak](const BehaviourPtr& voice) {
                    if (auto self = weak.lock()) self->_voice = voice;
                };
                removeAction = [weak](TAudioBehaviour&) {
                    if (auto self = weak.lock()) self->_voice = nullptr;
                };
                return true;
            case AudioGroup::Music:
                validateAction = [weak] {
                    if (auto self = weak.lock()) self->AttemptToDestroyMusic();
                };
                addAction = [weak](const BehaviourPtr& music) {
                    if (auto self = weak.lock()) self->_music = music;
                };
                removeAction = [weak](TAudioBehaviour&) {
                    auto self = weak.lock();
                    if (!self) return;
                    self->_music = nullptr;
                    // A removed mediator has no facade: its music leads nowhere.
                    if (self->Facade()) self->SendNotice(AudioNoticeKey::NextSoundtrack);
                };
                return true;
            default:
                Utils::Log::Error("Invalid audio group with value \"{0}\"", static_cast<int>(group),
                                  "AudioMediatorBase.h", "AssignActionsByGroup");
                addAction = nullptr;
                removeAction = nullptr;
                validateAction = nullptr;
                return false;
        }
    }

    // A new playing-sound object under the container, named after the config; null without one.
    std::shared_ptr<Platform::SceneObject> CreateSoundObject(const std::string& name) {
        if (!ViewComponent || !ViewComponent->IsAlive()) return nullptr;
        return ViewComponent->CreateChild(name);
    }

    void AttemptToStopAudio(const AudioConfigBase* config) {
        if (!config) {
            AttemptToDestroySounds(false);
            AttemptToDestroyVoice();
            AttemptToDestroyMusic();
            return;
        }
        switch (config->Group()) {
            case AudioGroup::Sound:
                AttemptToDestroySounds(config->Name());
                break;
            case AudioGroup::Voice:
                AttemptToDestroyVoice(config->Name());
                break;
            case AudioGroup::Music:
                AttemptToDestroyMusic(config->Name());
                break;
            default:
                break;
        }
    }

    void AttemptToChangeVolume(AudioGroup group, int volume) {
        if (HasGroup(group, AudioGroup::Sound)) {
            if (volume > 0) {
                for (const auto& sound : std::vector<BehaviourPtr>(_sounds)) sound->SetVolume(volume);
            } else {
                AttemptToDestroySounds(false);
            }
        }
        if (HasGroup(group, AudioGroup::Voice)) {
            if (volume <= 0)
                AttemptToDestroyVoice();
            else if (_voice)
                _voice->SetVolume(volume);
        }
        if (HasGroup(group, AudioGroup::Music)) {
            if (volume <= 0)
                AttemptToDestroyMusic();
            else if (_music)
                _music->SetVolume(volume);
            else
                SendNotice(AudioNoticeKey::CurrentSoundtrack);
        }
    }

    // Slots are emptied before the sounds are destroyed, so nothing sees a half-removed slot.
    void AttemptToDestroySounds(bool completely) {
        auto sounds = std::move(_sounds);
        _sounds.clear();
        for (const auto& sound : sounds) sound->AttemptToDestroy();
        if (completely) _sounds.shrink_to_fit();
    }
    void AttemptToDestroySounds(const std::string& name) {
        std::vector<BehaviourPtr> matching;
        std::erase_if(_sounds, [&](const BehaviourPtr& sound) {
            if (!sound->IsNameEqualTo(name)) return false;
            matching.push_back(sound);
            return true;
        });
        for (const auto& sound : matching) sound->AttemptToDestroy();
    }
    void AttemptToDestroyVoice() {
        if (auto voice = std::exchange(_voice, nullptr)) voice->AttemptToDestroy();
    }
    void AttemptToDestroyVoice(const std::string& name) {
        if (_voice && _voice->IsNameEqualTo(name)) AttemptToDestroyVoice();
    }
    void AttemptToDestroyMusic() {
        if (auto music = std::exchange(_music, nullptr)) music->AttemptToDestroy();
    }
    void AttemptToDestroyMusic(const std::string& name) {
        if (_music && _music->IsNameEqualTo(name)) AttemptToDestroyMusic();
    }

    std::vector<BehaviourPtr> _sounds;
    BehaviourPtr _voice;
    BehaviourPtr _music;
};

}  // namespace Engine::Audio

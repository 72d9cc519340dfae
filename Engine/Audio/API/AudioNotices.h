#pragma once
// The audio feature's notice keys and payloads. A feature plays a sound by sending Request with a
// RequestAudioNotice; a volume change goes out as ChangeVolume with a VolumeNotice. All payloads
// here are value records; the configs they name are shared catalogue entries.
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Audio/API/AudioConfigs.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <any>
#include <optional>
#include <string>

namespace Engine::Audio {

enum class AudioNoticeKey {
    TryValidate = 0,        // no payload: may the music start now?
    Request = 1,            // RequestAudioNotice
    TryGetAsset = 2,        // RequestAudioNotice: the clip is loaded
    Play = 3,               // PlayAudioNotice (WebGLPlayAudioNotice in the browser build)
    Stop = 4,               // const AudioConfigBase* (null: everything)
    CurrentSoundtrack = 5,  // no payload
    NextSoundtrack = 6,     // no payload
    ChangeVolume = 7,       // VolumeNotice
};
BOOST_DESCRIBE_ENUM(AudioNoticeKey, TryValidate, Request, TryGetAsset, Play, Stop, CurrentSoundtrack,
                    NextSoundtrack, ChangeVolume)

// RepeatCount 0 plays once, N > 0 plays N + 1 times, a negative count loops until stopped.
struct RequestAudioNotice {
    RequestAudioNotice() = default;
    explicit RequestAudioNotice(const AudioConfigBase* config, int repeatCount = 0)
        : Config(config), RepeatCount(repeatCount) {}

    const AudioConfigBase* Config = nullptr;
    int RepeatCount = 0;
};
BOOST_DESCRIBE_STRUCT(RequestAudioNotice, (), (Config, RepeatCount))

// Asset: the loaded clip (std::shared_ptr<const Platform::Audio::AudioClip>); Volume in percent.
struct PlayAudioNotice {
    const AudioConfigBase* Config = nullptr;
    std::any Asset;
    int Volume = 0;
    int RepeatCount = 0;
};
BOOST_DESCRIBE_STRUCT(PlayAudioNotice, (), (Config, Asset, Volume, RepeatCount))

// The browser build plays from the clip's address instead of a loaded clip.
struct WebGLPlayAudioNotice {
    const AudioConfigBase* Config = nullptr;
    std::optional<std::string> Url;
    int Volume = 0;
    int RepeatCount = 0;
};
BOOST_DESCRIBE_STRUCT(WebGLPlayAudioNotice, (), (Config, Url, Volume, RepeatCount))

// Group: any combination of flags; Volume in percent 0..100.
struct VolumeNotice {
    AudioGroup Group = AudioGroup::All;
    int Volume = 0;
};
BOOST_DESCRIBE_STRUCT(VolumeNotice, (), (Group, Volume))

}  // namespace Engine::Audio

ENGINE_TRACKED(Engine::Audio::RequestAudioNotice)
ENGINE_TRACKED(Engine::Audio::PlayAudioNotice)
ENGINE_TRACKED(Engine::Audio::WebGLPlayAudioNotice)
ENGINE_TRACKED(Engine::Audio::VolumeNotice)

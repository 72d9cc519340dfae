#pragma once
// What plays: an audio config names one clip's asset, the group it plays in (sounds, the one
// voice, the one music track) and the priority the audio output gets. Configs are catalogue
// entries made once and shared for the whole run; they are compared by identity.
#include "Engine/Assets/API/AssetConfigs.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace Engine::Audio {

// Flags: a config carries exactly one of Sound, Voice or Music; a volume change any combination.
enum class AudioGroup : std::uint8_t { Sound = 1, Voice = 2, Music = 4, All = 7 };
BOOST_DESCRIBE_ENUM(AudioGroup, Sound, Voice, Music, All)

constexpr bool HasGroup(AudioGroup flags, AudioGroup group) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(group)) != 0;
}

class AudioConfigBase {
public:
    virtual ~AudioConfigBase() = default;
    AudioConfigBase(const AudioConfigBase&) = delete;
    AudioConfigBase& operator=(const AudioConfigBase&) = delete;

    AudioGroup Group() const { return _group; }
    // The clip's asset; shared with the asset catalogue.
    Assets::AssetConfigBase* Asset() const { return _asset; }
    int Priority() const { return _priority; }
    // The asset's name: it names the playing sound and is what a stop matches.
    const std::string& Name() const { return _asset->Name; }

protected:
    AudioConfigBase(AudioGroup group, Assets::AssetConfigBase& asset, int priority)
        : _group(group), _asset(&asset), _priority(priority) {}

private:
    AudioGroup _group;
    Assets::AssetConfigBase* _asset;
    int _priority;
};

// Music plays with the lowest priority value, sounds with the highest.
class MusicConfigBase : public AudioConfigBase {
public:
    explicit MusicConfigBase(Assets::AssetConfigBase& asset) : AudioConfigBase(AudioGroup::Music, asset, 0) {}
};

class VoiceConfigBase : public AudioConfigBase {
public:
    explicit VoiceConfigBase(Assets::AssetConfigBase& asset) : AudioConfigBase(AudioGroup::Voice, asset, 1) {}
};

class SoundConfigBase : public AudioConfigBase {
public:
    explicit SoundConfigBase(Assets::AssetConfigBase& asset) : AudioConfigBase(AudioGroup::Sound, asset, 2) {}
};

}  // namespace Engine::Audio

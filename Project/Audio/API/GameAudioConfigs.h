#pragma once
// The game's sound catalogue: every sound, voice and music config it plays, each over the audio
// asset of the same name. Made once, on first use; features send Request of AudioNoticeKey with
// one of these (Click before every button's action, a ball's voice when it is called, ...).
#include "Engine/Audio/API/AudioConfigs.h"
#include "Project/Assets/API/AudioAssetConfigs.h"
#include "Project/Assets/API/SoundList.h"

#include <map>
#include <vector>

namespace Project::Audio {

class SoundConfig : public Engine::Audio::SoundConfigBase {
public:
    explicit SoundConfig(Assets::SoundAssetConfig& asset) : SoundConfigBase(asset) {}

    // One accessor per row of PROJECT_SOUNDS (Project/Assets/API/SoundList.h): SoundConfig::Click(), ...
#define PROJECT_SOUND_ACCESSOR(Entry, file) static SoundConfig& Entry();
    PROJECT_SOUNDS(PROJECT_SOUND_ACCESSOR)
#undef PROJECT_SOUND_ACCESSOR

    // The 26 in row order.
    static const std::vector<SoundConfig*>& List();
    static std::vector<SoundConfig*> GetList() { return List(); }
};

// The playlist's tracks: 1 Music1, 2 Music2, 3 Music3.
class MusicConfig : public Engine::Audio::MusicConfigBase {
public:
    explicit MusicConfig(Assets::MusicAssetConfig& asset) : MusicConfigBase(asset) {}

    static MusicConfig& Music1();
    static MusicConfig& Music2();
    static MusicConfig& Music3();
    static const std::map<int, MusicConfig*>& Map();
    static std::map<int, MusicConfig*> GetMap() { return Map(); }
};

// One voice per ball number 1 to 75.
class BallVoiceConfig : public Engine::Audio::VoiceConfigBase {
public:
    explicit BallVoiceConfig(Assets::BallAssetConfig& asset) : VoiceConfigBase(asset) {}

    static const std::map<int, BallVoiceConfig*>& Map();
    static std::map<int, BallVoiceConfig*> GetMap() { return Map(); }
    // Null for a number outside 1..75.
    static BallVoiceConfig* Get(int id);
};

// One voice per countdown number 0 to 10.
class CountdownVoiceConfig : public Engine::Audio::VoiceConfigBase {
public:
    explicit CountdownVoiceConfig(Assets::CountdownAssetConfig& asset) : VoiceConfigBase(asset) {}

    static const std::map<int, CountdownVoiceConfig*>& Map();
    static std::map<int, CountdownVoiceConfig*> GetMap() { return Map(); }
    // Null for a number outside 0..10.
    static CountdownVoiceConfig* Get(int id);
};

}  // namespace Project::Audio

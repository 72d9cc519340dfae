#pragma once
// The game's audio clips on the content server: three music tracks, 26 sounds, a voice per ball
// number (1 to 75) and per countdown number (0 to 10). Every entry is made once, on first use, and
// lives for the whole run; callers hold references, and every map of the asset feature keys by the
// entry's identity. Voices exist once per language; sounds and music do not. The default extension
// ".mp3" becomes ".ogg" once audio playback is marked as not valid.
#include <map>
#include <string>
#include <vector>

#include "Engine/Assets/API/AssetConfigs.h"
#include "Project/Assets/API/SoundList.h"

namespace Project::Assets {

class AudioAssetConfigBase : public Engine::Assets::AssetConfigBase {
protected:
    AudioAssetConfigBase(std::string name, std::string folder, std::string fileName, bool localized);
};

class MusicAssetConfig : public AudioAssetConfigBase {
public:
    MusicAssetConfig(std::string name, std::string fileName);

    static MusicAssetConfig& Music1();
    static MusicAssetConfig& Music2();
    static MusicAssetConfig& Music3();
};

class SoundAssetConfig : public AudioAssetConfigBase {
public:
    SoundAssetConfig(std::string name, std::string fileName);

    // One accessor per row of PROJECT_SOUNDS (SoundList.h): SoundAssetConfig::Click(), ...
#define PROJECT_SOUND_ASSET_ACCESSOR(Entry, file) static SoundAssetConfig& Entry();
    PROJECT_SOUNDS(PROJECT_SOUND_ASSET_ACCESSOR)
#undef PROJECT_SOUND_ASSET_ACCESSOR
    // The 26 in row order.
    static const std::vector<SoundAssetConfig*>& List();
};

class VoiceAssetConfig : public AudioAssetConfigBase {
protected:
    VoiceAssetConfig(std::string name, std::string fileName);
};

// "Ball{n}" with file "ball_{n}" for every ball number n from 1 to 75.
class BallAssetConfig : public VoiceAssetConfig {
public:
    BallAssetConfig(std::string name, std::string fileName);

    static const std::map<int, BallAssetConfig*>& Map();
    static std::map<int, BallAssetConfig*> GetMap() { return Map(); }
    // The entry of a ball number, or null outside 1..75.
    static BallAssetConfig* Get(int id);
};

// "Countdown{n}" with file "countdown_{n}" for n from 0 to 10.
class CountdownAssetConfig : public VoiceAssetConfig {
public:
    CountdownAssetConfig(std::string name, std::string fileName);

    static const std::map<int, CountdownAssetConfig*>& Map();
    static std::map<int, CountdownAssetConfig*> GetMap() { return Map(); }
    // The entry of a countdown number, or null outside 0..10.
    static CountdownAssetConfig* Get(int id);
};

// "Balls" (the 75 ball voices in number order) and "Countdowns" (0 to 10). Nothing requests them
// as groups: each voice loads when it is first played.
class VoiceAssetGroupConfig : public Engine::Assets::AssetGroupConfigBase {
public:
    VoiceAssetGroupConfig(std::string name,
                          const std::vector<const Engine::Assets::INamedAssetConfig*>& members);

    static VoiceAssetGroupConfig& Balls();
    static VoiceAssetGroupConfig& Countdowns();
    static const std::vector<VoiceAssetGroupConfig*>& List();
    static std::vector<VoiceAssetGroupConfig*> GetList() { return List(); }
};

}  // namespace Project::Assets

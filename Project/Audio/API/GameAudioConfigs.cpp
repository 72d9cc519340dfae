/*
 * Puts playable sound, music and voice configs over the audio assets, each built on first use and
 * shared from then on. Sounds are generated from the rows of PROJECT_SOUNDS, the three music
 * tracks are written out, and voices are made by walking the assets' numbered maps, which decide
 * the numbers that exist.
 */
#include "Project/Audio/API/GameAudioConfigs.h"

#include <memory>

namespace Project::Audio {

using Assets::MusicAssetConfig;
using Assets::SoundAssetConfig;

#define PROJECT_SOUND(Entry, file)                            \
    SoundConfig& SoundConfig::Entry() {                       \
        static SoundConfig config{SoundAssetConfig::Entry()}; \
        return config;                                        \
    }
PROJECT_SOUNDS(PROJECT_SOUND)
#undef PROJECT_SOUND

const std::vector<SoundConfig*>& SoundConfig::List() {
// Each row becomes an address followed by a comma; a braced list allows the last comma.
#define PROJECT_SOUND_POINTER(Entry, file) &Entry(),
    static const std::vector<SoundConfig*> list{PROJECT_SOUNDS(PROJECT_SOUND_POINTER)};
#undef PROJECT_SOUND_POINTER
    return list;
}

MusicConfig& MusicConfig::Music1() {
    static MusicConfig config{MusicAssetConfig::Music1()};
    return config;
}
MusicConfig& MusicConfig::Music2() {
    static MusicConfig config{MusicAssetConfig::Music2()};
    return config;
}
MusicConfig& MusicConfig::Music3() {
    static MusicConfig config{MusicAssetConfig::Music3()};
    return config;
}

const std::map<int, MusicConfig*>& MusicConfig::Map() {
    static const std::map<int, MusicConfig*> map{{1, &Music1()}, {2, &Music2()}, {3, &Music3()}};
    return map;
}

namespace {

// The configs of a numbered voice table, one per asset entry, under the asset's number.
template <class Config, class Asset>
struct NumberedConfigs {
    // Owns the configs that the map points to. Because the vector holds unique_ptrs, its growth
    // moves only those, and the addresses in the map stay valid.
    std::vector<std::unique_ptr<Config>> entries;
    std::map<int, Config*> map;

    explicit NumberedConfigs(const std::map<int, Asset*>& assets) {
        for (const auto& [number, asset] : assets) {
            entries.push_back(std::make_unique<Config>(*asset));
            map.emplace(number, entries.back().get());
        }
    }
};

template <class Config>
Config* Lookup(const std::map<int, Config*>& map, int id) {
    // find leaves the map unchanged, and an unknown number gives null, so callers of Get must test
    // the result.
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

const std::map<int, BallVoiceConfig*>& BallVoiceConfig::Map() {
    // The static keeps the owning table alive, so the returned map and its pointers stay usable.
    static const NumberedConfigs<BallVoiceConfig, Assets::BallAssetConfig> configs(
        Assets::BallAssetConfig::Map());
    return configs.map;
}
BallVoiceConfig* BallVoiceConfig::Get(int id) {
    return Lookup(Map(), id);
}

const std::map<int, CountdownVoiceConfig*>& CountdownVoiceConfig::Map() {
    static const NumberedConfigs<CountdownVoiceConfig, Assets::CountdownAssetConfig> configs(
        Assets::CountdownAssetConfig::Map());
    return configs.map;
}
CountdownVoiceConfig* CountdownVoiceConfig::Get(int id) {
    return Lookup(Map(), id);
}

}  // namespace Project::Audio

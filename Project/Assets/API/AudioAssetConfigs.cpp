/*
 * Builds the audio entries lazily and wires them into lists, number maps and groups. Music and
 * sounds come from macros that give each accessor its own static object, while balls and
 * countdowns are generated from number ranges. The groups are built from the voice maps, so asking
 * for a group creates its voices first. Since other code compares entries by address, none of them
 * may be copied or moved once handed out.
 */
#include "Project/Assets/API/AudioAssetConfigs.h"

#include <memory>

#include <fmt/format.h>

namespace Project::Assets {

using Engine::Assets::AssetConfigBase;
using Engine::Assets::AssetFileExtension;
using Engine::Assets::AssetTypeConfig;

AudioAssetConfigBase::AudioAssetConfigBase(std::string name, std::string folder, std::string fileName,
                                           bool localized)
    : AssetConfigBase(std::move(name), AssetTypeConfig::Audio(), std::vector<std::string>{std::move(folder)},
                      std::move(fileName), AssetFileExtension::Mp3, localized, false) {}

MusicAssetConfig::MusicAssetConfig(std::string name, std::string fileName)
    : AudioAssetConfigBase(std::move(name), "music", std::move(fileName), false) {}

// The accessor's name doubles as the entry's name, so Music1 yields the name "Music1" with file
// "01". Renaming an accessor therefore renames the asset too. The local static is built once, even
// when several threads call first.
#define PROJECT_AUDIO_ENTRY(Kind, Entry, file) \
    Kind& Kind::Entry() {                      \
        static Kind entry{#Entry, file};       \
        return entry;                          \
    }

PROJECT_AUDIO_ENTRY(MusicAssetConfig, Music1, "01")
PROJECT_AUDIO_ENTRY(MusicAssetConfig, Music2, "02")
PROJECT_AUDIO_ENTRY(MusicAssetConfig, Music3, "03")

SoundAssetConfig::SoundAssetConfig(std::string name, std::string fileName)
    : AudioAssetConfigBase(std::move(name), "sounds", std::move(fileName), false) {}

// The rows of PROJECT_SOUNDS are expanded here into accessor definitions and again in List, so a
// new row reaches both without further edits.
#define PROJECT_SOUND_ASSET(Entry, file) PROJECT_AUDIO_ENTRY(SoundAssetConfig, Entry, file)
PROJECT_SOUNDS(PROJECT_SOUND_ASSET)
#undef PROJECT_SOUND_ASSET

#undef PROJECT_AUDIO_ENTRY

const std::vector<SoundAssetConfig*>& SoundAssetConfig::List() {
#define PROJECT_SOUND_ASSET_POINTER(Entry, file) &Entry(),
    // Taking the addresses calls each accessor, so the first use of List creates all sounds. The
    // comma left by the last row is allowed in a braced list.
    static const std::vector<SoundAssetConfig*> list{PROJECT_SOUNDS(PROJECT_SOUND_ASSET_POINTER)};
#undef PROJECT_SOUND_ASSET_POINTER
    return list;
}

// The true marks voices as localized, unlike music and sounds.
VoiceAssetConfig::VoiceAssetConfig(std::string name, std::string fileName)
    : AudioAssetConfigBase(std::move(name), "voices", std::move(fileName), true) {}

namespace {

// Owns the entries of a numbered voice table; the map hands out stable pointers into it.
template <class Kind>
struct NumberedVoices {
    // Each entry has its own allocation, so the pointers in the map stay valid when this vector
    // grows.
    std::vector<std::unique_ptr<Kind>> entries;
    std::map<int, Kind*> map;

    // Both bounds are included: 0 to 10 makes eleven entries, from "Countdown0" to "Countdown10".
    // A first above last makes none.
    NumberedVoices(int first, int last, const char* namePrefix, const char* filePrefix) {
        for (int n = first; n <= last; ++n) {
            entries.push_back(std::make_unique<Kind>(fmt::format("{0}{1}", namePrefix, n),
                                                     fmt::format("{0}{1}", filePrefix, n)));
            map.emplace(n, entries.back().get());
        }
    }
};

// Five bingo letters of fifteen numbers each.
constexpr int BingoLetters = 5;
// Five times fifteen gives 75, the last ball number.
constexpr int NumbersPerLetter = 15;

}  // namespace

BallAssetConfig::BallAssetConfig(std::string name, std::string fileName)
    : VoiceAssetConfig(std::move(name), std::move(fileName)) {}

const std::map<int, BallAssetConfig*>& BallAssetConfig::Map() {
    static const NumberedVoices<BallAssetConfig> voices(1, BingoLetters * NumbersPerLetter, "Ball", "ball_");
    return voices.map;
}

BallAssetConfig* BallAssetConfig::Get(int id) {
    // The search uses find, so an unknown number such as 0 or 76 gives null and adds nothing to
    // the map.
    const auto& map = Map();
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

CountdownAssetConfig::CountdownAssetConfig(std::string name, std::string fileName)
    : VoiceAssetConfig(std::move(name), std::move(fileName)) {}

const std::map<int, CountdownAssetConfig*>& CountdownAssetConfig::Map() {
    static const NumberedVoices<CountdownAssetConfig> voices(0, 10, "Countdown", "countdown_");
    return voices.map;
}

CountdownAssetConfig* CountdownAssetConfig::Get(int id) {
    const auto& map = Map();
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

VoiceAssetGroupConfig::VoiceAssetGroupConfig(
    std::string name, const std::vector<const Engine::Assets::INamedAssetConfig*>& members)
    : AssetGroupConfigBase(std::move(name), members) {}

namespace {

// The map iterates in ascending key order, which gives the group its number order. The group
// receives pointers only; the voice tables keep ownership.
template <class Kind>
std::vector<const Engine::Assets::INamedAssetConfig*> MembersOf(const std::map<int, Kind*>& map) {
    std::vector<const Engine::Assets::INamedAssetConfig*> members;
    members.reserve(map.size());
    for (const auto& [number, entry] : map) members.push_back(entry);
    return members;
}

}  // namespace

VoiceAssetGroupConfig& VoiceAssetGroupConfig::Balls() {
    // The voice table is finished before the group, so at exit the group is destroyed first and
    // its members outlive it.
    static VoiceAssetGroupConfig group{"Balls", MembersOf(BallAssetConfig::Map())};
    return group;
}

VoiceAssetGroupConfig& VoiceAssetGroupConfig::Countdowns() {
    static VoiceAssetGroupConfig group{"Countdowns", MembersOf(CountdownAssetConfig::Map())};
    return group;
}

const std::vector<VoiceAssetGroupConfig*>& VoiceAssetGroupConfig::List() {
    static const std::vector<VoiceAssetGroupConfig*> list{&Balls(), &Countdowns()};
    return list;
}

}  // namespace Project::Assets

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

PROJECT_AUDIO_ENTRY(SoundAssetConfig, AddCounter, "add_counter")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, Applause, "applause")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, BadBingo, "bad_bingo")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, Bingo1, "bingo1")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, Bingo2, "bingo2")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, Bingo3, "bingo3")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, Bingo4, "bingo4")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, Bingo5, "bingo5")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, BingosLeft, "bingos_left")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, BoosterAppear, "booster_appear")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, BoosterAppearOnCard, "booster_appearoncard")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, BoosterCharging, "booster_charging")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, BoosterCharging3, "booster_charging_3")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, BoosterReady, "booster_ready")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, BuyCardClick, "buy_card_click")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, Click, "click")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, DaubClick, "daub_click")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, LevelUp, "levelup")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, PopupNewLevel, "popup_new_level")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, RewardsFanfare, "rewards_fanfare")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, RewardsLevelup, "rewards_level_up")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, Tick, "tick")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, WrongDaub, "wrong_daub")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, UsualPopupOpen, "usual_popup_open")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, Jackpot, "jackpot")
PROJECT_AUDIO_ENTRY(SoundAssetConfig, RubyPick, "ruby_pick")

#undef PROJECT_AUDIO_ENTRY

const std::vector<SoundAssetConfig*>& SoundAssetConfig::List() {
    static const std::vector<SoundAssetConfig*> list{&AddCounter(),
                                                     &Applause(),
                                                     &BadBingo(),
                                                     &Bingo1(),
                                                     &Bingo2(),
                                                     &Bingo3(),
                                                     &Bingo4(),
                                                     &Bingo5(),
                                                     &BingosLeft(),
                                                     &BoosterAppear(),
                                                     &BoosterAppearOnCard(),
                                                     &BoosterCharging(),
                                                     &BoosterCharging3(),
                                                     &BoosterReady(),
                                                     &BuyCardClick(),
                                                     &Click(),
                                                     &DaubClick(),
                                                     &LevelUp(),
                                                     &PopupNewLevel(),
                                                     &RewardsFanfare(),
                                                     &RewardsLevelup(),
                                                     &Tick(),
                                                     &WrongDaub(),
                                                     &UsualPopupOpen(),
                                                     &Jackpot(),
                                                     &RubyPick()};
    return list;
}

VoiceAssetConfig::VoiceAssetConfig(std::string name, std::string fileName)
    : AudioAssetConfigBase(std::move(name), "voices", std::move(fileName), true) {}

namespace {

// Owns the entries of a numbered voice table; the map hands out stable pointers into it.
template <class Kind>
struct NumberedVoices {
    std::vector<std::unique_ptr<Kind>> entries;
    std::map<int, Kind*> map;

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
constexpr int NumbersPerLetter = 15;

}  // namespace

BallAssetConfig::BallAssetConfig(std::string name, std::string fileName)
    : VoiceAssetConfig(std::move(name), std::move(fileName)) {}

const std::map<int, BallAssetConfig*>& BallAssetConfig::Map() {
    static const NumberedVoices<BallAssetConfig> voices(1, BingoLetters * NumbersPerLetter, "Ball", "ball_");
    return voices.map;
}

BallAssetConfig* BallAssetConfig::Get(int id) {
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

template <class Kind>
std::vector<const Engine::Assets::INamedAssetConfig*> MembersOf(const std::map<int, Kind*>& map) {
    std::vector<const Engine::Assets::INamedAssetConfig*> members;
    members.reserve(map.size());
    for (const auto& [number, entry] : map) members.push_back(entry);
    return members;
}

}  // namespace

VoiceAssetGroupConfig& VoiceAssetGroupConfig::Balls() {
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

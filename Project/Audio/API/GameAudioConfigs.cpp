#include "Project/Audio/API/GameAudioConfigs.h"

#include <memory>

namespace Project::Audio {

using Assets::MusicAssetConfig;
using Assets::SoundAssetConfig;

#define PROJECT_SOUND(Entry)                                  \
    SoundConfig& SoundConfig::Entry() {                       \
        static SoundConfig config{SoundAssetConfig::Entry()}; \
        return config;                                        \
    }
PROJECT_SOUND(AddCounter)
PROJECT_SOUND(Applause)
PROJECT_SOUND(BadBingo)
PROJECT_SOUND(Bingo1)
PROJECT_SOUND(Bingo2)
PROJECT_SOUND(Bingo3)
PROJECT_SOUND(Bingo4)
PROJECT_SOUND(Bingo5)
PROJECT_SOUND(BingosLeft)
PROJECT_SOUND(BoosterAppear)
PROJECT_SOUND(BoosterAppearOnCard)
PROJECT_SOUND(BoosterCharging)
PROJECT_SOUND(BoosterCharging3)
PROJECT_SOUND(BoosterReady)
PROJECT_SOUND(BuyCardClick)
PROJECT_SOUND(Click)
PROJECT_SOUND(DaubClick)
PROJECT_SOUND(LevelUp)
PROJECT_SOUND(PopupNewLevel)
PROJECT_SOUND(RewardsFanfare)
PROJECT_SOUND(RewardsLevelup)
PROJECT_SOUND(Tick)
PROJECT_SOUND(WrongDaub)
PROJECT_SOUND(UsualPopupOpen)
PROJECT_SOUND(Jackpot)
PROJECT_SOUND(RubyPick)
#undef PROJECT_SOUND

const std::vector<SoundConfig*>& SoundConfig::List() {
    static const std::vector<SoundConfig*> list{&AddCounter(),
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
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

const std::map<int, BallVoiceConfig*>& BallVoiceConfig::Map() {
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

// The game's sound catalogue: order, groups and priorities, identity with the asset entries, and
// the voice lookups at their edges.
#include "Project/Audio/API/GameAudioConfigs.h"

#include "Engine/Audio/API/AudioNotices.h"

#include <gtest/gtest.h>

namespace {

using namespace Project::Audio;
using Engine::Audio::AudioGroup;

// Reads the static catalogues directly, with no facade, mixer or loaded asset. Most comparisons go
// by address: a config has to be the object its named accessor returns, and has to point at the
// very asset entry of the asset lists, because loading progress is kept on that entry.
TEST(GameAudioConfigsTest, SoundsInListOrderOverTheirAssets) {
    const auto sounds = SoundConfig::GetList();
    // Fatal, because the fixed index 15 and back() below need a filled list.
    ASSERT_EQ(sounds.size(), 26u);
    const auto& assets = Project::Assets::SoundAssetConfig::List();
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i]->Asset(), assets[i]) << i;
        EXPECT_EQ(sounds[i]->Group(), AudioGroup::Sound);
        // A sound carries 2, a ball voice 1 and music 0.
        EXPECT_EQ(sounds[i]->Priority(), 2);
    }
    EXPECT_EQ(sounds[15], &SoundConfig::Click());
    EXPECT_EQ(SoundConfig::Click().Name(), "Click");
    EXPECT_EQ(sounds.back()->Name(), "RubyPick");
}

TEST(GameAudioConfigsTest, MusicAndVoices) {
    const auto music = MusicConfig::GetMap();
    ASSERT_EQ(music.size(), 3u);
    EXPECT_EQ(music.at(1), &MusicConfig::Music1());
    EXPECT_EQ(music.at(3)->Asset(), &Project::Assets::MusicAssetConfig::Music3());
    EXPECT_EQ(MusicConfig::Music2().Group(), AudioGroup::Music);
    EXPECT_EQ(MusicConfig::Music2().Priority(), 0);

    EXPECT_EQ(BallVoiceConfig::Map().size(), 75u);
    // Ball numbers run from 1 to 75, so 0 and 76 are the nearest misses and give null instead of
    // throwing.
    EXPECT_EQ(BallVoiceConfig::Get(0), nullptr);
    EXPECT_EQ(BallVoiceConfig::Get(76), nullptr);
    ASSERT_NE(BallVoiceConfig::Get(75), nullptr);
    EXPECT_EQ(BallVoiceConfig::Get(75)->Name(), "Ball75");
    EXPECT_EQ(BallVoiceConfig::Get(75)->Asset(), Project::Assets::BallAssetConfig::Get(75));
    EXPECT_EQ(BallVoiceConfig::Get(1)->Priority(), 1);
    EXPECT_EQ(BallVoiceConfig::Get(1)->Group(), AudioGroup::Voice);

    // Eleven entries because zero is counted too: 0 to 10 exist, 11 and -1 give null.
    EXPECT_EQ(CountdownVoiceConfig::GetMap().size(), 11u);
    EXPECT_EQ(CountdownVoiceConfig::Get(0)->Name(), "Countdown0");
    EXPECT_EQ(CountdownVoiceConfig::Get(11), nullptr);
    EXPECT_EQ(CountdownVoiceConfig::Get(-1), nullptr);
}

}  // namespace

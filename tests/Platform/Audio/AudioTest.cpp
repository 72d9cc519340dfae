/*
 * Exercises StandInAudioOutput directly, without sources or an engine. Play returns an id that
 * Stop and SetVolume take, while StopClip and IsPlaying go by clip name; Playing lists what sounds
 * now and Played what was ever started.
 */
#include "Platform/Audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Platform::Audio;

TEST(AudioOutputTest, PlaysAndStopsByPlaybackByClipAndAll) {
    StandInAudioOutput audio;
    const auto music = audio.Play("lobby_music", 0.5f, true);
    const auto click1 = audio.Play("click", 1.0f);
    audio.Play("click", 1.0f);
    EXPECT_NE(music, 0u);
    EXPECT_TRUE(audio.IsPlaying("click"));
    // Ends one of the two clicks by its id, so the name still counts as playing until StopClip
    // ends the other.
    audio.Stop(click1);
    EXPECT_TRUE(audio.IsPlaying("click"));
    audio.StopClip("click");
    EXPECT_FALSE(audio.IsPlaying("click"));
    audio.SetVolume(music, 0.25f);
    EXPECT_EQ(audio.Playing(), (std::vector<Playback>{{music, "lobby_music", 0.25f, true}}));
    audio.StopAll();
    EXPECT_TRUE(audio.Playing().empty());
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"lobby_music", "click", "click"}));
    // The volume is recorded with two decimals, and 128 is the priority used when the caller gives
    // none.
    EXPECT_EQ(audio.Record().CallsOf("Play")[0].arguments,
              (std::vector<std::string>{"lobby_music", "0.50", "loop", "128"}));
}

TEST(AudioOutputTest, VolumesAreClampedAndANamelessClipPlaysNothing) {
    StandInAudioOutput audio;
    // NaN compares false with every number, so a plain range check could let it through; it has to
    // become 0.
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f}, {0.3f, 0.3f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [given, kept] : cases) {
        audio.Play("clip", given);
        EXPECT_EQ(audio.Played().back().volume, kept) << given;
    }
    EXPECT_EQ(audio.Play("", 1.0f), 0u);
    EXPECT_EQ(audio.Played().size(), 4u);
}

TEST(AudioOutputTest, ANewSoundTakesTheVoiceOfTheOldestOneShotAndLoopsKeepTheirs) {
    StandInAudioOutput audio;
    audio.Play("music", 1.0f, true);
    // The music and these sounds are one more than the voices. The music is the oldest but loops,
    // so ball_0 gives way.
    for (std::size_t i = 0; i < StandInAudioOutput::kVoices; ++i)
        audio.Play("ball_" + std::to_string(i), 1.0f);
    const auto playing = audio.Playing();
    ASSERT_EQ(playing.size(), StandInAudioOutput::kVoices);
    EXPECT_EQ(playing.front().clip, "music");
    EXPECT_FALSE(audio.IsPlaying("ball_0"));
    EXPECT_TRUE(audio.IsPlaying("ball_1"));
}

}  // namespace

// Playback: a request loads the clip and plays it at its group's level; the three groups; repeat
// counts; stopping; volume changes; the playlist; the error lines; and the lifetime of playing
// sounds that end, are replaced, or outlive their mediator.
#include "AudioTestSupport.h"

#include "Engine/Audio/Impl/View/AudioMediator.h"

#include <gtest/gtest.h>

namespace {

using namespace AudioTesting;
using TestSupport::CountLines;
using TestSupport::HasLine;

class AudioPlaybackTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Install<TestAudioExtension>();
    }
    std::vector<Platform::Audio::Playback> Mixer() const { return mixer->Playing(); }
    std::size_t Count(const Quillon::NoticeKey& key) const { return facade->Count(key); }
};

TEST_F(AudioPlaybackTest, ARequestLoadsTheClipAndPlaysItAtItsGroupsLevel) {
    player->SetSoundLevels({30, 80, 50});
    Request(catalogue.click);
    ASSERT_EQ(scheduler->asked.size(), 1u);
    EXPECT_EQ(scheduler->asked[0].asset, &catalogue.clickAsset);
    EXPECT_EQ(scheduler->asked[0].pending.Key(), Quillon::NoticeKey(AudioNoticeKey::TryGetAsset));
    EXPECT_TRUE(Playing().empty());

    Load(catalogue.clickAsset, 0.5);
    scheduler->Complete(&catalogue.clickAsset);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Click"}));
    ASSERT_EQ(Mixer().size(), 1u);
    EXPECT_FLOAT_EQ(Mixer()[0].volume, 0.8f);
    EXPECT_EQ(Mixer()[0].priority, 2);

    Load(catalogue.ballAsset, 0.5);
    Request(catalogue.ball);
    EXPECT_FLOAT_EQ(Mixer().back().volume, 0.5f);
    EXPECT_EQ(Mixer().back().priority, 1);

    // A muted group still loads its clip, plays nothing and says nothing.
    player->SetSoundLevels({0, 80, 50});
    const auto linesBefore = Lines().size();
    Request(catalogue.music1);
    EXPECT_EQ(scheduler->asked.back().asset, &catalogue.music1Asset);
    Load(catalogue.music1Asset, 1);
    scheduler->Complete(&catalogue.music1Asset);
    EXPECT_EQ(Count(AudioNoticeKey::Play), 3u);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Click", "Ball7"}));
    EXPECT_EQ(Lines().size(), linesBefore);
}

TEST_F(AudioPlaybackTest, SoundsOverlapWhileANewVoiceOrTrackReplacesTheCurrentOne) {
    LoadAll(5);
    Request(catalogue.click);
    Request(catalogue.click);
    Request(catalogue.daub);
    Request(catalogue.ball);
    Request(catalogue.ball8);
    Request(catalogue.music1);
    Request(catalogue.music2);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Click", "Click", "Daub", "Ball8", "Music2"}));
    EXPECT_EQ(Mixer().size(), 5u);
    EXPECT_EQ(Count(AudioNoticeKey::NextSoundtrack), 0u);  // a replaced track does not advance

    Stop(&catalogue.click);  // both copies
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Daub", "Ball8", "Music2"}));
    Stop(&catalogue.ball);  // not the voice that plays
    Stop(&catalogue.music2);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Daub", "Ball8"}));
    Stop(nullptr);
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(Mixer().empty());
    Request(catalogue.daub);  // the sounds list still takes new sounds
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Daub"}));
    Step(60);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(Count(AudioNoticeKey::NextSoundtrack), 0u);
}

TEST_F(AudioPlaybackTest, RepeatCountsPlayOnceNPlusOneTimesOrLoop) {
    struct Row {
        int repeat;
        std::size_t plays;  // after the frames below
        bool ended;
    };
    const Row rows[] = {{0, 1, true}, {2, 3, true}, {-1, 1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.repeat);
        mixer->ClearRecord();
        Load(catalogue.daubAsset, 0.3);
        Request(catalogue.daub, row.repeat);
        EXPECT_EQ(Playing().size(), 1u);
        Step(3 * static_cast<int>(row.plays) + 2);
        EXPECT_EQ(mixer->Played().size(), row.plays);
        EXPECT_EQ(Playing().empty(), row.ended);
        EXPECT_EQ(Mixer().empty(), row.ended);
        Stop(nullptr);
        store->TryRemoveAsset(&catalogue.daubAsset);
    }
    // The loop goes on for as long as it lives, and only a stop ends it.
    Load(catalogue.daubAsset, 0.3);
    Request(catalogue.daub, -5);
    Step(100);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Daub"}));
    EXPECT_TRUE(Mixer().front().loop);
}

TEST_F(AudioPlaybackTest, TracksEndIntoTheNextAndTheLastIntoTheFirst) {
    Load(catalogue.music1Asset, 0.5);
    Load(catalogue.music2Asset, 0.3);
    Load(catalogue.music3Asset, 0.2);
    facade->SendNotice(AudioNoticeKey::CurrentSoundtrack);
    std::vector<std::string> heard = Playing();
    for (int frame = 0; frame < 18; ++frame) {
        Step();
        const auto now = Playing();
        if (!now.empty() && now != std::vector<std::string>{heard.back()}) heard.push_back(now.back());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Music1", "Music2", "Music3", "Music1", "Music2", "Music3"}));
    EXPECT_EQ(Playing().size(), 1u);  // one track at a time, also across the hand-over
}

TEST_F(AudioPlaybackTest, VolumeChangesWriteTheLevelsAndReachWhatPlays) {
    LoadAll(5);
    Request(catalogue.click);
    Request(catalogue.ball);
    facade->SendNotice(AudioNoticeKey::CurrentSoundtrack);
    facade->SendNotice(AudioNoticeKey::NextSoundtrack);  // Music2 is the current track now
    ASSERT_EQ(Playing(), (std::vector<std::string>{"Click", "Ball7", "Music2"}));

    const auto before = facade->sent.size();
    ChangeVolume(AudioGroup::Sound, 40);
    EXPECT_EQ(player->GetSoundLevels(), (Engine::Users::SoundLevelsData{100, 40, 100}));
    EXPECT_EQ(facade->sent.size(), before + 1);  // the levels are written without a change notice
    EXPECT_FLOAT_EQ(Mixer()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(Mixer()[1].volume, 1.0f);

    // Music at 0 destroys the track without advancing; raised again, the current one restarts.
    ChangeVolume(AudioGroup::Music, 0);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Click", "Ball7"}));
    Step(3);
    ChangeVolume(AudioGroup::Music, 60);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Click", "Ball7", "Music2"}));
    EXPECT_FLOAT_EQ(Mixer().back().volume, 0.6f);
    EXPECT_EQ(mixer->PlayedClips().back(), "Music2");

    ChangeVolume(AudioGroup::All, 0);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(player->GetSoundLevels(), (Engine::Users::SoundLevelsData{0, 0, 0}));
    ChangeVolume(AudioGroup::All, 100);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Music2"}));  // nothing else was asked for again
    ChangeVolume(
        static_cast<AudioGroup>(static_cast<int>(AudioGroup::Sound) | static_cast<int>(AudioGroup::Voice)),
        20);
    EXPECT_EQ(player->GetSoundLevels(), (Engine::Users::SoundLevelsData{100, 20, 20}));
    EXPECT_FLOAT_EQ(Mixer().back().volume, 1.0f);
}

TEST_F(AudioPlaybackTest, EveryFailureIsOneExactLineAndPlaysNothing) {
    const RequestAudioNotice none(nullptr);
    facade->SendNotice(AudioNoticeKey::Request, none);
    facade->SendNotice(AudioNoticeKey::TryGetAsset, none);
    EXPECT_EQ(CountLines(Lines(), "The config of the audio is null", "E"), 2u);

    facade->SendNotice(AudioNoticeKey::TryGetAsset, RequestAudioNotice(&catalogue.daub));
    EXPECT_TRUE(HasLine(Lines(), "The asset with name \"Daub\" is not available", "E"));

    Load(catalogue.clickAsset, 1);
    Request(catalogue.noGroup);
    EXPECT_TRUE(HasLine(Lines(), "Invalid audio group with value \"3\"", "E"));
    facade->SendNotice(AudioNoticeKey::Play,
                       PlayAudioNotice{&catalogue.noGroup, store->TryGetAsset(&catalogue.clickAsset), 50, 0});
    EXPECT_EQ(CountLines(Lines(), "Invalid audio group with value \"3\"", "E"), 2u);
    facade->SendNotice(AudioNoticeKey::Play,
                       PlayAudioNotice{&catalogue.click, std::any(std::string("not a clip")), 50, 0});
    EXPECT_TRUE(HasLine(Lines(), "The asset of the audio \"Click\" is missing or is not an audio clip", "E"));
    EXPECT_TRUE(Playing().empty());

    // A playing sound refuses a second initialisation.
    Request(catalogue.click);
    auto sound = engine.Find("Audio/Click")->GetComponent<AudioBehaviour>();
    sound->Initialize(nullptr, 10, 0, 0, nullptr);
    EXPECT_TRUE(HasLine(Lines(), "The AudioBeviour has already been initialized", "E"));
    EXPECT_FLOAT_EQ(sound->VolumeFraction(), 1.0f);

    // Without a scheduler a request is silently dropped.
    const auto lines = Lines().size();
    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::Assets::IAssetsProviderService>());
    Request(catalogue.daub);
    facade->SendNotice(AudioNoticeKey::CurrentSoundtrack);
    EXPECT_EQ(Lines().size(), lines);
}

TEST_F(AudioPlaybackTest, AnEmptyPlaylistLogsForCurrentAndNext) {
    Uninstall();
    currentCatalogue = nullptr;  // the playlist registers with no tracks
    Install<TestAudioExtension>();
    facade->SendNotice(AudioNoticeKey::CurrentSoundtrack);
    facade->SendNotice(AudioNoticeKey::NextSoundtrack);
    EXPECT_TRUE(HasLine(Lines(), "The config of the current soundtrack is null", "E"));
    EXPECT_TRUE(HasLine(Lines(), "The config of the next track is null", "E"));
    EXPECT_TRUE(scheduler->asked.empty());
}

TEST(PlaylistProxyTest, PlaysInNumberOrderAndForgetsItsPlaceOnRemoval) {
    TestCatalogue catalogue;
    PlaylistProxy playlist(catalogue.Tracks());
    EXPECT_EQ(playlist.Current(), &catalogue.music1);  // the first choice
    EXPECT_EQ(playlist.Current(), &catalogue.music1);
    EXPECT_EQ(playlist.Next(), &catalogue.music2);
    EXPECT_EQ(playlist.Next(), &catalogue.music3);
    EXPECT_EQ(playlist.Next(), &catalogue.music1);
    EXPECT_EQ(playlist.CurrentId(), 1);

    PlaylistProxy gap(Playlist{{1, &catalogue.music1}, {3, &catalogue.music3}});
    EXPECT_EQ(gap.Next(), &catalogue.music1);
    EXPECT_EQ(gap.Next(), nullptr);  // no track 2
    EXPECT_EQ(gap.Next(), &catalogue.music1);
}

TEST_F(AudioPlaybackTest, ASoundEndingOrReplacedInItsOwnRoutineAndARemovedMediatorLeaveNothingRunning) {
    // The last track's routine sends NextSoundtrack, which starts and replaces synchronously.
    Load(catalogue.music1Asset, 0.2);
    Load(catalogue.music2Asset, 0.2);
    Load(catalogue.music3Asset, 0.2);
    LoadAll(0.2);
    facade->SendNotice(AudioNoticeKey::CurrentSoundtrack);
    for (int i = 0; i < 4; ++i) Request(catalogue.click, 3);
    Request(catalogue.ball, -1);
    Step(7);
    EXPECT_EQ(Playing().size(), 6u);
    EXPECT_GT(engine.RunningRoutineCount(), 0u);

    // Removed in the middle of a frame, just before the routines of that frame resume: the
    // objects go at the frame's end, their routines and callbacks at once.
    const auto hook =
        engine.AddFrameHook(Platform::GameEngine::HookPhase::AfterUpdate, [this] { Uninstall(); });
    engine.Step(0.1);
    engine.RemoveFrameHook(hook);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(engine.Find("Audio"), nullptr);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
    Step(20);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
    EXPECT_TRUE(Mixer().empty());
}

}  // namespace

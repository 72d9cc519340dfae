// One audio output per playing sound: time advancing with the frames, the end of a clip, looping,
// pause and restart, what the mixer hears; and the hidden outputs of the streaming page.
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/HiddenAudioOutputs.h"
#include "Platform/Engine/GameEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace Platform::Audio;

// Fills in only the name, length and format. The clip has no bytes, so the timing tests need no
// audio files.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double length) {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = name;
    clip->Length = length;
    clip->Format = AudioClipFormat::OggVorbis;
    return clip;
}

// Puts a fresh mixer in the process-wide output slot before each test and clears the slot
// afterwards, so no sound carries over. The engine is declared above object because object's
// initializer calls it, and members are initialized in declaration order.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { AudioOutputSlot::Set(mixer); }
    void TearDown() override { AudioOutputSlot::Reset(); }
    // Each frame lasts 0.1 s, so the expected times below are frame counts divided by ten.
    void Frames(int count) { engine.StepFrames(count, 0.1); }

    std::shared_ptr<StandInAudioOutput> mixer = std::make_shared<StandInAudioOutput>();
    Platform::GameEngine engine;
    std::shared_ptr<Platform::SceneObject> object = engine.CreateObject("Sound");
};

TEST_F(AudioSourceTest, TimeAdvancesWhilePlayingAndStopsAtTheEnd) {
    auto source = object->AddComponent<AudioSource>();
    source->SetClip(Clip("tick", 0.35));
    source->SetVolume(0.5f);
    source->SetPriority(2);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The fields are playback id, clip, volume, loop and priority. The id is 1 because this is the
    // new mixer's first playback.
    EXPECT_EQ(mixer->Playing(), (std::vector<Playback>{{1, "tick", 0.5f, false, 2}}));
    Frames(2);
    EXPECT_NEAR(source->CurrentTime(), 0.2, 1e-9);
    // Four frames make 0.4 s, past the clip's 0.35 s, so the source stops by itself and its time
    // is held at the length.
    Frames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->CurrentTime(), 0.35);  // left at the end, for a poller
    EXPECT_TRUE(mixer->Playing().empty());

    // Play again starts over; Pause keeps the place and Play goes on from there; Stop rewinds.
    source->Play();
    Frames(1);
    source->Pause();
    // These three frames pass while paused and add nothing, so the time is still 0.1 and one more
    // frame after Play makes 0.2.
    Frames(3);
    EXPECT_NEAR(source->CurrentTime(), 0.1, 1e-9);
    source->Play();
    Frames(1);
    EXPECT_NEAR(source->CurrentTime(), 0.2, 1e-9);
    source->Stop();
    EXPECT_EQ(source->CurrentTime(), 0.0);
    // Resuming after Pause also reaches the mixer as a new playback, which is why there are three
    // entries and not two.
    EXPECT_EQ(mixer->PlayedClips(), (std::vector<std::string>{"tick", "tick", "tick"}));
    EXPECT_EQ(source->Record().Count("Play"), 3u);
}

TEST_F(AudioSourceTest, LoopsWrapAndDestructionStopsTheSound) {
    auto source = object->AddComponent<AudioSource>();
    source->SetClip(Clip("music", 0.25));
    source->SetLoop(true);
    source->Play();
    // Three frames make 0.3 s; with the 0.25 s clip wrapped once, 0.05 s remains. The overshoot is
    // kept, so a loop does not drift.
    Frames(3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->CurrentTime(), 0.05, 1e-9);
    EXPECT_EQ(mixer->Playing().front().loop, true);
    // Nobody calls Stop here: destroying the object alone has to take its playback out of the
    // mixer.
    object->Destroy();
    EXPECT_TRUE(mixer->Playing().empty());

    // Without a clip nothing plays; a time beyond the clip is clamped.
    auto other = engine.CreateObject("Other")->AddComponent<AudioSource>();
    other->Play();
    EXPECT_FALSE(other->IsPlaying());
    other->SetClip(Clip("x", 1.0));
    other->SetCurrentTime(5.0);
    EXPECT_EQ(other->CurrentTime(), 1.0);
}

TEST_F(AudioSourceTest, TheMixerTakesTheVoiceOfTheLeastImportantSound) {
    std::vector<std::shared_ptr<AudioSource>> sounds;
    auto music = object->AddComponent<AudioSource>();
    music->SetClip(Clip("music", 10));
    music->SetPriority(0);
    music->Play();
    // With the music already playing, this loop asks for one voice more than the mixer has. A
    // lower number is more important: the music has 0, the first sound 1 and the others 2. The
    // last request therefore displaces sounds[1], the oldest with priority 2, although the music
    // and sounds[0] are older.
    for (std::size_t i = 0; i < StandInAudioOutput::kVoices; ++i) {
        auto sound = engine.CreateObject("s")->AddComponent<AudioSource>();
        sound->SetClip(Clip("sound" + std::to_string(i), 10));
        sound->SetPriority(i == 0 ? 1 : 2);
        sound->Play();
        sounds.push_back(sound);
    }
    // The oldest sound of the least important priority gave its voice up; the music plays on.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(sounds[0]->IsPlaying());
    // The source whose voice was taken must notice it and report that it no longer plays.
    EXPECT_FALSE(sounds[1]->IsPlaying());
    EXPECT_TRUE(sounds[2]->IsPlaying());
}

TEST_F(AudioSourceTest, HiddenOutputsServeTheStreamingPage) {
    HiddenAudioOutputs page;
    const std::string file = std::string(HEATHMOOR_SOURCE_DIR) + "/Server/content/audio/music/03.ogg";
    const int loaded = page.WebGLStreamingAudioCreate("file://" + file, nullptr, object.get());
    const int empty = page.WebGLStreamingAudioCreate("", nullptr, object.get());
    const int remote = page.WebGLStreamingAudioCreate("http://content.test/a.ogg", nullptr, object.get());
    // Without an owning object no output is made: the handle is 0 and the count below stays at
    // three.
    EXPECT_EQ(page.WebGLStreamingAudioCreate("", nullptr, nullptr), 0);
    ASSERT_NE(loaded, 0);
    EXPECT_NE(loaded, empty);
    EXPECT_EQ(page.Count(), 3u);
    // 945000 samples at 22050 Hz are about 42.857 s. The duration comes back as a float, hence the
    // wider tolerance. It is known as soon as the output is created, while the empty and the http
    // addresses report 0 here.
    EXPECT_NEAR(page.WebGLStreamingAudioDuration(loaded), 945000 / 22050.0, 1e-4);
    EXPECT_EQ(page.WebGLStreamingAudioDuration(empty), 0.0f);
    EXPECT_EQ(page.WebGLStreamingAudioDuration(remote), 0.0f);
    EXPECT_TRUE(page.Output(loaded)->BypassReverbZones);

    page.WebGLStreamingAudioSetVolume(loaded, 0.4f);
    page.WebGLStreamingAudioPlay(loaded);
    Frames(3);
    EXPECT_FLOAT_EQ(page.WebGLStreamingAudioGetVolume(loaded), 0.4f);
    EXPECT_NEAR(page.WebGLStreamingAudioGetCurrentTime(loaded), 0.3f, 1e-5);
    page.WebGLStreamingAudioSetCurrentTime(loaded, 0.0f);
    EXPECT_EQ(page.WebGLStreamingAudioGetCurrentTime(loaded), 0.0f);

    page.WebGLStreamingAudioSet3DPosition(loaded, 1, 2, 3);
    const auto output = page.Output(loaded);
    EXPECT_EQ(output->Position, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(output->SpatialBlend, 1.0f);
    EXPECT_EQ(output->DopplerLevel, 0.0f);
    EXPECT_EQ(output->MaxDistance, 500.0f);
    ASSERT_EQ(output->RolloffCurve.size(), 105u);
    EXPECT_EQ(output->RolloffCurve.front(), (std::pair<float, float>{0.0f, 1.0f}));
    // At t 0.9 of 500 the distance is 450, so with a reference of 1 the last point of the curve is
    // 1/450, about 0.0022, and not zero.
    EXPECT_FLOAT_EQ(output->RolloffCurve.back().second, Rolloff::Inverse(0.9f, 1, 1, 500));

    page.WebGLStreamingAudioDestroy(loaded);
    // A destroyed handle stays harmless to query: the lookup gives null and the duration gives 0.
    EXPECT_EQ(page.Output(loaded), nullptr);
    EXPECT_EQ(page.WebGLStreamingAudioDuration(loaded), 0.0f);
    EXPECT_TRUE(mixer->Playing().empty());
}

TEST(RolloffTest, TheThreeFormulas) {
    // d = max(ref, t * max): at t 0.5 of 500 with ref 10, d = 250.
    EXPECT_FLOAT_EQ(Rolloff::Linear(0.5f, 10, 1, 500), 1 - 240.0f / 490.0f);
    // The inverse curve gives 10 / (10 + 1 * (250 - 10)) = 0.04.
    EXPECT_FLOAT_EQ(Rolloff::Inverse(0.5f, 10, 1, 500), 10.0f / 250.0f);
    EXPECT_FLOAT_EQ(Rolloff::Exponential(0.5f, 10, 1, 500), 10.0f / 250.0f);
    // Inside the reference distance there is no attenuation.
    EXPECT_FLOAT_EQ(Rolloff::Linear(0.0f, 10, 1, 500), 1.0f);
    EXPECT_FLOAT_EQ(Rolloff::Inverse(0.001f, 10, 1, 500), 1.0f);
    EXPECT_FLOAT_EQ(Rolloff::Exponential(0.01f, 10, 2, 500), 1.0f);
    // At full distance d is 500, which gives 1 - 490/490 = 0.
    EXPECT_FLOAT_EQ(Rolloff::Linear(1.0f, 10, 1, 500), 0.0f);
}

}  // namespace

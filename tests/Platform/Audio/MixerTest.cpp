// The real output's mixing, decoding and device, without a sound card: the mixer on buffers, the
// decoder on the served clips and on broken ones, the device on SDL's "dummy" driver.
#include "Platform/Audio/ClipDecoder.h"
#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/SdlAudioOutput.h"
#include "Platform/Console/Console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform::Audio;

// Builds a clip whose samples all have one value, so a mixed frame is a sum that can be worked out
// by hand.
Mixer::Samples Constant(float value, std::size_t frames) {
    return std::make_shared<const std::vector<float>>(frames, value);
}

// The buffer starts at 99, a value no mix can give, so a frame that Mix leaves unwritten or merely
// adds to shows up in the comparison.
std::vector<float> MixFrames(Mixer& mixer, std::size_t frames, int channels = 1) {
    std::vector<float> out(frames * static_cast<std::size_t>(channels), 99.0f);
    mixer.Mix(out.data(), frames, channels);
    return out;
}

// A file that cannot be opened gives an empty string and no error, so it is for the caller to
// notice.
std::string Served(const std::string& path) {
    std::ifstream in(std::string(HEATHMOOR_SOURCE_DIR) + "/Server/content/audio/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the largest absolute sample, and 0 for an empty buffer; a peak of 0 therefore means
// silence.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(MixerTest, AddsThePlayingClipsAtTheirVolumesAndLimitsTheSum) {
    Mixer mixer(100);
    const auto music = mixer.Start("music", Constant(0.5f, 10), 0.5f, true, 0);
    mixer.Start("voice", Constant(0.25f, 3), 1.0f, false, 1);
    // Nothing playing is true silence; then music 0.25 everywhere and the voice on its first 3 frames,
    // written to both channels.
    const auto mixed = MixFrames(mixer, 4, 2);
    EXPECT_EQ(mixed, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f}));
    // The ended voice stays a playback (its owner stops it in game time) but adds nothing.
    EXPECT_TRUE(mixer.IsPlaying("voice"));
    mixer.SetVolume(music, 0.0f);
    EXPECT_EQ(MixFrames(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    // The looping music wraps round its 10 frames; loud clips together are limited to 1.
    mixer.SetVolume(music, 1.0f);
    mixer.Start("loud", Constant(0.9f, 100), 1.0f, false, 2);
    // Music at 0.5 and the loud clip at 0.9 add up to 1.4, which is held at 1 in all six frames.
    EXPECT_EQ(MixFrames(mixer, 6), std::vector<float>(6, 1.0f));
    // The three calls mixed 4, 2 and 6 frames. The first wrote two channels but counts as 4, so
    // the counter is in frames, not samples.
    EXPECT_EQ(mixer.FramesMixed(), 12u);

    mixer.StopClip("loud");
    mixer.Stop(music);
    EXPECT_FALSE(mixer.IsActive(music));
    EXPECT_EQ(Peak(MixFrames(mixer, 4)), 0.0f);
    EXPECT_EQ(mixer.Start("", Constant(1, 1), 1, false, 0), 0u);
}

TEST(MixerTest, ClipsThatDidNotDecodePlayAsSilenceAndEndedOnesGiveTheirVoiceFirst) {
    Mixer mixer(100);
    // Null samples stand for a clip that failed to decode. It still gets an id and stays active,
    // so its owner can treat it like any other playback.
    const auto broken = mixer.Start("broken", nullptr, 1.0f, false, 2);
    EXPECT_TRUE(mixer.IsActive(broken));
    EXPECT_EQ(Peak(MixFrames(mixer, 8)), 0.0f);
    // Frees the voice of the broken clip, so the filling below starts from an empty mixer.
    mixer.StopAll();

    // One frame long, and two frames are mixed next, so it has ended but still holds its voice.
    // Priority 0 would protect it if it were still sounding.
    const auto ended = mixer.Start("short", Constant(0.1f, 1), 1.0f, false, 0);
    MixFrames(mixer, 2);
    std::vector<PlaybackId> sounds;
    // Starts at 1 because the ended clip holds one voice; with these the mixer is exactly full.
    for (std::size_t i = 1; i < Mixer::kVoices; ++i)
        sounds.push_back(mixer.Start("sound", Constant(0.01f, 100), 1.0f, false, 2));
    // Full: the ended clip goes first, whatever its priority; then the oldest least important sound.
    mixer.Start("voice", Constant(0.01f, 100), 1.0f, false, 1);
    EXPECT_FALSE(mixer.IsActive(ended));
    EXPECT_TRUE(mixer.IsActive(sounds.front()));
    // No ended clip is left now, so the choice falls on priority: the oldest sound with 2 goes,
    // and the voice started just before, with 1, stays.
    mixer.Start("voice", Constant(0.01f, 100), 1.0f, false, 1);
    EXPECT_FALSE(mixer.IsActive(sounds.front()));
    EXPECT_EQ(mixer.Count(), Mixer::kVoices);
}

TEST(ClipDecoderTest, ServedClipsDecodeToTheirLengthAtTheMixersRate) {
    for (const char* file : {"sounds/click.ogg", "sounds/click.mp3", "voices/jp/ball_12.ogg", "voices/en/ball_12.mp3"}) {
        const auto clip = MakeClip(file, Served(file));
        ASSERT_TRUE(clip) << file;
        std::string why;
        // The second argument is the rate wanted, not the file's own. The result holds one sample
        // per frame, so its size divided by 44100 is the length in seconds.
        const auto samples = DecodeClip(*clip, 44100, why);
        ASSERT_TRUE(samples) << file << ": " << why;
        // MP3 adds the encoder's padding at most (a frame or two).
        EXPECT_NEAR(static_cast<double>(samples->size()) / 44100, clip->Length, 0.06) << file;
        // A decode of the right length but all zeros would pass the check above; this one catches
        // it.
        EXPECT_GT(Peak(*samples), 0.1f) << file;
        EXPECT_LE(Peak(*samples), 1.0f) << file;
    }
}

TEST(ClipDecoderTest, BytesThatDoNotDecodeGiveAReasonAndNoSamples) {
    const auto ogg = Served("sounds/click.ogg");
    // With an empty file the search below would find nothing, and replace would throw instead of
    // giving a clear failure.
    ASSERT_FALSE(ogg.empty());
    struct Row {
        const char* name;
        AudioClipFormat format;
        std::string bytes;
    };
    std::string noSetup = ogg;
    // Swaps seven bytes for seven, so every offset in the file stays put and only the setup header
    // becomes unrecognizable.
    noSetup.replace(noSetup.find("\x05vorbis"), 7, "\x05xxxxxx");
    const Row rows[] = {
        {"no bytes", AudioClipFormat::OggVorbis, ""},
        {"text as Ogg", AudioClipFormat::OggVorbis, "OggS but nothing after it"},
        {"Ogg without its setup header", AudioClipFormat::OggVorbis, noSetup},
        {"text as MP3", AudioClipFormat::Mpeg, std::string(4096, 'x')},
        {"unknown format", AudioClipFormat::Unknown, ogg},
    };
    // The clips are filled in by hand because MakeClip would refuse some of these bytes before the
    // decoder saw them.
    for (const auto& row : rows) {
        AudioClip clip;
        clip.Name = row.name;
        clip.Format = row.format;
        clip.Bytes = row.bytes;
        std::string why;
        EXPECT_FALSE(DecodeClip(clip, 44100, why)) << row.name;
        EXPECT_FALSE(why.empty()) << row.name;
    }
}

TEST(ClipDecoderTest, ResamplingKeepsTheLengthAndTheShape) {
    const std::vector<float> ramp{0.0f, 0.5f, 1.0f, 0.5f};
    EXPECT_EQ(Resample(ramp, 100, 100), ramp);
    // Doubling the rate puts output i at input position i / 2, with values between neighbours
    // interpolated: position 2.5 gives 0.75. Position 3.5 has no right neighbour, so the last
    // sample is repeated.
    EXPECT_EQ(Resample(ramp, 100, 200), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.5f}));
    // Halving the rate reads positions 0 and 2, which hold 0 and 1.
    EXPECT_EQ(Resample(ramp, 200, 100), (std::vector<float>{0.0f, 1.0f}));
}

// Opens the output on the dummy driver for each test. A failed open ends SetUp with a fatal
// failure, so the test body never runs with a null output. The console is cleared on both sides
// because Warnings counts everything recorded in it.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Console::Reset();
        std::string why;
        output = SdlAudioOutput::Open("dummy", why);
        ASSERT_TRUE(output) << why;
    }
    void TearDown() override { Platform::Console::Reset(); }
    std::size_t Warnings() const {
        std::size_t count = 0;
        for (const auto& line : Platform::Console::Recorded())
            count += line.kind == Platform::ConsoleKind::Warning;
        return count;
    }
    std::shared_ptr<SdlAudioOutput> output;
};

TEST_F(SdlAudioOutputTest, PlaysLoadedClipsAndABrokenOneIsOneWarningAndSilence) {
    // SDL reads this variable to choose its driver, so the name is compared only when it is not
    // set.
    if (!std::getenv("SDL_AUDIODRIVER")) {
        EXPECT_EQ(output->Driver(), "dummy");
    }
    const std::shared_ptr<const AudioClip> click = MakeClip("click.ogg", Served("sounds/click.ogg"));
    ASSERT_TRUE(click);
    const auto id = output->PlayClip(click, 0.5f, false, 2);
    EXPECT_TRUE(output->IsPlaybackActive(id));
    EXPECT_TRUE(output->IsPlaying("click.ogg"));
    output->Stop(id);
    EXPECT_FALSE(output->IsPlaybackActive(id));
    // By name, a clip decoded before.
    EXPECT_NE(output->Play("click.ogg", 1.0f), 0u);
    output->StopAll();
    EXPECT_EQ(Warnings(), 0u);

    // Good headers over audio that does not decode: a playback all the same, one warning for the clip.
    auto broken = std::make_shared<AudioClip>(*click);
    // Works on a copy, so click stays intact. The copy keeps its length and first header, and the
    // damage shows only when the audio is decoded.
    broken->Name = "broken.ogg";
    broken->Bytes.replace(broken->Bytes.find("\x05vorbis"), 7, "\x05xxxxxx");
    const std::shared_ptr<const AudioClip> clip = broken;
    const auto first = output->PlayClip(clip, 1.0f, false, 2);
    // The second start of the same broken clip must not add a warning, or a looping or repeated
    // sound would flood the console.
    output->PlayClip(clip, 1.0f, true, 2);
    EXPECT_TRUE(output->IsPlaybackActive(first));
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_EQ(output->PlayClip(nullptr, 1.0f, false, 2), 0u);
}

}  // namespace

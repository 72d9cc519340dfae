// Clip lengths from the headers of real Ogg Vorbis and MP3 files (the content server's samples,
// written by Server/content/audio/make_audio.py), and bytes that are cut, forged or neither.
#include "Platform/Audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace Platform::Audio;

std::string Sample(const std::string& path) {
    std::ifstream in(std::string(HEATHMOOR_SOURCE_DIR) + "/Server/content/audio/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioClipTest, LengthsOfTheSampleFiles) {
    struct Row {
        const char* file;
        AudioClipFormat format;
        double seconds;
        double tolerance;
    };
    // Vorbis counts samples exactly (the click is 1323 of them, 60 ms); MP3 frames are 576 samples at
    // 22050 Hz (26 ms), and the encoder's delay and padding are taken off.
    const Row rows[] = {
        {"music/01.ogg", AudioClipFormat::OggVorbis, 846720 / 22050.0, 1e-9},
        {"music/02.ogg", AudioClipFormat::OggVorbis, 962176 / 22050.0, 1e-9},
        {"music/03.ogg", AudioClipFormat::OggVorbis, 945000 / 22050.0, 1e-9},
        {"sounds/click.ogg", AudioClipFormat::OggVorbis, 1323 / 22050.0, 1e-9},
        {"music/01.mp3", AudioClipFormat::Mpeg, 846720 / 22050.0, 0.03},
        {"music/03.mp3", AudioClipFormat::Mpeg, 945000 / 22050.0, 0.03},
        {"sounds/click.mp3", AudioClipFormat::Mpeg, 1323 / 22050.0, 0.03},
    };
    for (const auto& row : rows) {
        const auto bytes = Sample(row.file);
        ASSERT_FALSE(bytes.empty()) << row.file;
        const auto header = ReadClipHeader(bytes);
        ASSERT_TRUE(header) << row.file;
        EXPECT_EQ(header->Format, row.format) << row.file;
        EXPECT_NEAR(header->Length, row.seconds, row.tolerance) << row.file;
        EXPECT_EQ(header->SampleRate, 22050) << row.file;
        EXPECT_EQ(header->Channels, 1) << row.file;
    }
    const auto clip = MakeClip("click.ogg", Sample("sounds/click.ogg"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name, "click.ogg");
    EXPECT_NEAR(clip->Length, 1323 / 22050.0, 1e-9);
}

TEST(AudioClipTest, BytesThatAreNoClipGiveNoHeader) {
    const auto ogg = Sample("sounds/click.ogg");
    const auto mp3 = Sample("sounds/click.mp3");
    std::string reason;
    EXPECT_EQ(MakeClip("x", "", &reason), nullptr);
    EXPECT_EQ(reason, "the clip has no bytes");
    EXPECT_EQ(MakeClip("x", "just some text, not audio", &reason), nullptr);
    EXPECT_EQ(reason, "the bytes are neither an Ogg Vorbis stream nor MPEG audio frames");
    // A page header cut short, and an Ogg stream of another codec.
    EXPECT_FALSE(ReadClipHeader(ogg.substr(0, 20)));
    std::string opus = ogg;
    opus.replace(opus.find("\x01vorbis"), 7, "OpusHea");
    EXPECT_FALSE(ReadClipHeader(opus));
    // A sample rate of zero would divide by zero.
    std::string zeroRate = ogg;
    const auto id = zeroRate.find("\x01vorbis");
    zeroRate.replace(id + 12, 4, std::string(4, '\0'));
    EXPECT_FALSE(ReadClipHeader(zeroRate));
    // Only the first page survives: the length is what that page has decoded (none yet).
    const auto first = ReadClipHeader(ogg.substr(0, 58));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Length, 0.0);
    // An ID3 tag claiming more bytes than there are, and a lone sync word.
    EXPECT_FALSE(ReadClipHeader(std::string("ID3\x04\x00\x00\x7f\x7f\x7f\x7f", 10)));
    EXPECT_FALSE(ReadClipHeader(std::string("\xff\xfb", 2)));
    // A cut MP3 still reads from its first frame.
    const auto cut = ReadClipHeader(mp3.substr(0, 300));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Format, AudioClipFormat::Mpeg);
}

// The first frame boundary at or past `at` of a variable-rate MPEG-2 layer III stream (the served
// clips, frames of 576 samples at 22050 Hz from the file's start).
std::size_t FrameBoundaryPast(const std::string& mp3, std::size_t at) {
    constexpr int kKbps[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    std::size_t frame = 0;
    while (frame < at && frame + 4 <= mp3.size()) {
        const auto b2 = static_cast<unsigned char>(mp3[frame + 2]);
        const int kbps = kKbps[std::min(b2 >> 4, 14)];
        frame += static_cast<std::size_t>(72 * kbps * 1000 / 22050 + ((b2 >> 1) & 1));
        if (kbps == 0) break;
    }
    return frame;
}

// The headers of a cut file still read, so a clip is taken only when its whole stream is there:
// every Ogg page complete, numbered without a gap, the last one ending the stream; every MPEG
// frame complete up to the end of the file.
TEST(AudioClipTest, AClipIsMadeOnlyFromAWholeStream) {
    for (const char* file : {"music/01.ogg", "music/02.ogg", "music/03.ogg", "sounds/click.ogg",
                             "music/01.mp3", "music/02.mp3", "music/03.mp3", "sounds/click.mp3"}) {
        std::string reason;
        EXPECT_TRUE(MakeClip(file, Sample(file), &reason)) << file << ": " << reason;
    }
    const auto ogg = Sample("music/01.ogg");
    const auto mp3 = Sample("music/01.mp3");
    ASSERT_FALSE(ogg.empty());
    ASSERT_FALSE(mp3.empty());
    // The pages: where each starts.
    std::vector<std::size_t> pages;
    for (auto at = ogg.find("OggS"); at != std::string::npos; at = ogg.find("OggS", at + 1))
        pages.push_back(at);
    ASSERT_GE(pages.size(), 3u);
    std::string withoutEnd = ogg;
    withoutEnd[pages.back() + 5] = static_cast<char>(withoutEnd[pages.back() + 5] & ~0x04);
    const std::string gap = ogg.substr(0, pages[1]) + ogg.substr(pages[2]);

    struct Row {
        const char* name;
        std::string bytes;
        const char* reason;  // the start of it
    };
    const Row rows[] = {
        {"ogg cut in half", ogg.substr(0, ogg.size() / 2), "the Ogg page at byte "},
        {"ogg cut at a page boundary", ogg.substr(0, pages.back()),
         "the Ogg stream's last page does not end"},
        {"ogg without the end-of-stream flag", withoutEnd, "the Ogg stream's last page does not end"},
        {"ogg with a page missing", gap, "the Ogg page at byte "},
        {"ogg with trailing bytes", ogg + "Og", "the Ogg stream has no whole page header at byte "},
        {"mp3 cut inside a frame", mp3.substr(0, mp3.size() / 2 + 5), "the MPEG frame at byte "},
        {"mp3 cut between frames", mp3.substr(0, FrameBoundaryPast(mp3, mp3.size() / 2)), "the MPEG stream has "},
        {"mp3 with junk after its frames", mp3 + std::string(200, 'z'), "the MPEG frames stop at byte "},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(ReadClipHeader(row.bytes)) << row.name;  // the headers alone do not tell
        std::string reason;
        EXPECT_EQ(MakeClip("x", row.bytes, &reason), nullptr) << row.name;
        EXPECT_EQ(reason.rfind(row.reason, 0), 0u) << row.name << ": " << reason;
    }
}

TEST(AudioClipTest, ConstantBitRateMp3WithoutAFrameCountIsTimedByItsSize) {
    // Ten MPEG-1 layer III frames, 128 kbit/s at 44.1 kHz, stereo: 417 bytes each, 26.1 ms.
    std::string frame(417, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    frame[2] = '\x90';
    frame[3] = '\x00';
    std::string bytes;
    for (int i = 0; i < 10; ++i) bytes += frame;
    const auto header = ReadClipHeader(std::string("ID3\x03\x00\x00\x00\x00\x00\x02zz", 12) + bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->SampleRate, 44100);
    EXPECT_EQ(header->Channels, 2);
    EXPECT_NEAR(header->Length, 10 * 417 * 8 / 128000.0, 1e-9);
}

}  // namespace

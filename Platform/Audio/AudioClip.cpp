#include "Platform/Audio/AudioClip.h"

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <utility>

namespace Platform::Audio {
namespace {

std::uint32_t Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t Le32(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8 | Byte(bytes, at + 2) << 16 | Byte(bytes, at + 3) << 24;
}
std::uint32_t Be32(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) << 24 | Byte(bytes, at + 1) << 16 | Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
}
std::uint64_t Le64(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint64_t>(Le32(bytes, at)) | static_cast<std::uint64_t>(Le32(bytes, at + 4))
                                                             << 32;
}
bool Has(std::string_view bytes, std::size_t at, std::string_view text) {
    return at <= bytes.size() && bytes.size() - at >= text.size() && bytes.substr(at, text.size()) == text;
}

// ---- Ogg Vorbis

constexpr std::size_t kOggPageHeader = 27;

// The offset of the first packet's data of the page at `at`, or 0 when the page header does not fit.
std::size_t OggPageData(std::string_view bytes, std::size_t at) {
    if (!Has(bytes, at, "OggS") || bytes.size() - at < kOggPageHeader) return 0;
    const std::size_t segments = Byte(bytes, at + 26);
    if (bytes.size() - at - kOggPageHeader < segments) return 0;
    return at + kOggPageHeader + segments;
}

// ---- MPEG audio

struct MpegFrame {
    int version = 0;  // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
    int layer = 0;
    int bitrate = 0;  // kbit/s
    int sampleRate = 0;
    int channels = 0;
    std::size_t length = 0;  // bytes, header included
    int samplesPerFrame = 0;
};

constexpr std::array<std::array<int, 15>, 5> kBitrates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2/2.5 layers II, III
}};

std::optional<MpegFrame> ReadFrame(std::string_view bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
    const auto b1 = Byte(bytes, at + 1), b2 = Byte(bytes, at + 2), b3 = Byte(bytes, at + 3);
    if (Byte(bytes, at) != 0xFF || (b1 & 0xE0) != 0xE0) return std::nullopt;
    const auto versionBits = (b1 >> 3) & 3, layerBits = (b1 >> 1) & 3;
    const auto bitrateIndex = b2 >> 4, rateIndex = (b2 >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    MpegFrame frame;
    frame.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    frame.layer = 4 - static_cast<int>(layerBits);
    const std::size_t table =
        frame.version == 1 ? static_cast<std::size_t>(frame.layer - 1) : (frame.layer == 1 ? 3u : 4u);
    frame.bitrate = kBitrates[table][bitrateIndex];
    constexpr int kRates[3] = {44100, 48000, 32000};
    const int divisor = frame.version == 1 ? 1 : frame.version == 2 ? 2 : 4;
    frame.sampleRate = kRates[rateIndex] / divisor;
    frame.channels = (b3 >> 6) == 3 ? 1 : 2;
    const int padding = static_cast<int>((b2 >> 1) & 1);
    if (frame.layer == 1) {
        frame.samplesPerFrame = 384;
        frame.length = static_cast<std::size_t>((12 * frame.bitrate * 1000 / frame.sampleRate + padding) * 4);
    } else {
        frame.samplesPerFrame = frame.layer == 3 && frame.version != 1 ? 576 : 1152;
        frame.length = static_cast<std::size_t>(
            frame.samplesPerFrame / 8 * frame.bitrate * 1000 / frame.sampleRate + padding);
    }
    return frame;
}

// Past every ID3v2 tag at the start.
std::size_t SkipId3(std::string_view bytes) {
    std::size_t at = 0;
    while (Has(bytes, at, "ID3") && bytes.size() - at >= 10) {
        std::size_t size = 0;
        for (std::size_t i = 6; i < 10; ++i) size = size << 7 | (Byte(bytes, at + i) & 0x7F);
        const bool footer = (Byte(bytes, at + 5) & 0x10) != 0;
        at += 10 + size + (footer ? 10 : 0);
    }
    return at;
}

// How far past the tags a first frame is looked for.
constexpr std::size_t kFrameSearch = 64 * 1024;

// The first frame past the tags, and where it starts.
std::optional<std::pair<std::size_t, MpegFrame>> FirstFrame(std::string_view bytes) {
    const std::size_t tags = SkipId3(bytes);
    for (std::size_t at = tags; at < bytes.size() && at - tags < kFrameSearch; ++at) {
        const auto frame = ReadFrame(bytes, at);
        if (!frame) continue;
        // A sync word inside other data is taken only when the next frame follows it.
        if (at + frame->length + 4 <= bytes.size() && !ReadFrame(bytes, at + frame->length)) continue;
        return std::pair{at, *frame};
    }
    return std::nullopt;
}

// Where the Xing or Info tag of the first frame at `at` starts, 0 when it has none.
std::size_t XingAt(std::string_view bytes, std::size_t at, const MpegFrame& frame) {
    const std::size_t sideInfo =
        frame.version == 1 ? (frame.channels == 1 ? 17 : 32) : (frame.channels == 1 ? 9 : 17);
    const std::size_t xing = at + 4 + sideInfo;
    if ((Has(bytes, xing, "Xing") || Has(bytes, xing, "Info")) && bytes.size() - xing >= 8) return xing;
    return 0;
}

// The headers alone say nothing of a file cut short (a download that stopped, a full disk): a
// clip is whole only when its stream is. Empty when it is, else what is wrong.
std::string OggStreamFault(std::string_view bytes) {
    const std::uint32_t serial = Le32(bytes, 14);
    std::optional<std::uint32_t> sequence;
    bool ended = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t data = OggPageData(bytes, at);
        if (data == 0) return fmt::format("the Ogg stream has no whole page header at byte {0}", at);
        std::size_t body = 0;
        for (std::size_t i = at + kOggPageHeader; i < data; ++i) body += Byte(bytes, i);
        if (bytes.size() - data < body)
            return fmt::format("the Ogg page at byte {0} needs {1} bytes, the file ends after {2}", at,
                               data + body - at, bytes.size() - at);
        if (Le32(bytes, at + 14) == serial) {
            const std::uint32_t number = Le32(bytes, at + 18);
            if (sequence && number != *sequence + 1)
                return fmt::format("the Ogg page at byte {0} is number {1}, after number {2}", at, number,
                                   *sequence);
            sequence = number;
            ended = (Byte(bytes, at + 5) & 0x04) != 0;
        }
        at = data + body;
    }
    return ended ? std::string() : "the Ogg stream's last page does not end the stream";
}

// A file cut between two frames still walks cleanly; the Xing or Info tag, when there is one,
// says how many frames and bytes the stream has.
std::string MpegStreamFault(std::string_view bytes, std::size_t first, const MpegFrame& firstFrame) {
    std::size_t end = bytes.size();
    if (end - first >= 128 && Has(bytes, end - 128, "TAG")) end -= 128;  // ID3v1 at the end
    std::uint32_t frames = 0;
    for (std::size_t at = first; at < end; ++frames) {
        const auto frame = ReadFrame(bytes.substr(0, end), at);
        if (!frame) return fmt::format("the MPEG frames stop at byte {0} of {1}", at, bytes.size());
        if (end - at < frame->length)
            return fmt::format("the MPEG frame at byte {0} needs {1} bytes, the file ends after {2}", at,
                               frame->length, end - at);
        at += frame->length;
    }
    const std::size_t xing = XingAt(bytes, first, firstFrame);
    if (xing == 0) return {};
    const std::uint32_t flags = Be32(bytes, xing + 4);
    std::size_t field = xing + 8;
    // The count leaves out the tag's own frame (some encoders count it).
    if ((flags & 1) != 0 && bytes.size() - field >= 4) {
        const std::uint32_t expected = Be32(bytes, field);
        if (frames != expected + 1 && frames != expected)
            return fmt::format("the MPEG stream has {0} frames of the {1} its Info tag counts", frames,
                               expected);
        field += 4;
    }
    // The byte count is that of the frames, or of the whole file.
    if ((flags & 2) != 0 && bytes.size() - field >= 4) {
        const std::uint32_t expected = Be32(bytes, field);
        if (end - first != expected && bytes.size() != expected)
            return fmt::format("the MPEG stream has {0} bytes of the {1} its Info tag counts", end - first,
                               expected);
    }
    return {};
}

}  // namespace

std::optional<AudioClipHeader> ReadOggVorbisHeader(std::string_view bytes) {
    const std::size_t data = OggPageData(bytes, 0);
    // The identification packet: type 1, "vorbis", version, channels, sample rate.
    if (data == 0 || !Has(bytes, data, "\x01vorbis") || bytes.size() - data < 16) return std::nullopt;
    const std::uint32_t serial = Le32(bytes, 14);
    AudioClipHeader header;
    header.Format = AudioClipFormat::OggVorbis;
    header.Channels = static_cast<int>(Byte(bytes, data + 11));
    const std::uint32_t rate = Le32(bytes, data + 12);
    if (rate == 0 || rate > 768000 || header.Channels == 0) return std::nullopt;
    header.SampleRate = static_cast<int>(rate);
    // The last complete page header of the stream holds the count of samples decoded by its end.
    for (std::size_t at = bytes.rfind("OggS"); at != std::string_view::npos && at > 0;
         at = bytes.rfind("OggS", at - 1)) {
        if (OggPageData(bytes, at) == 0 || Le32(bytes, at + 14) != serial) continue;
        const std::uint64_t granule = Le64(bytes, at + 6);
        if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
        header.Length = static_cast<double>(granule) / rate;
        break;
    }
    return header;
}

std::optional<AudioClipHeader> ReadMpegHeader(std::string_view bytes) {
    const auto first = FirstFrame(bytes);
    if (!first) return std::nullopt;
    const std::size_t at = first->first;
    const std::optional<MpegFrame> frame = first->second;
    AudioClipHeader header;
    header.Format = AudioClipFormat::Mpeg;
    header.SampleRate = frame->sampleRate;
    header.Channels = frame->channels;

    const std::size_t xing = XingAt(bytes, at, *frame);
    if (xing != 0) {
        const std::uint32_t flags = Be32(bytes, xing + 4);
        std::size_t field = xing + 8;
        if ((flags & 1) != 0 && bytes.size() - field >= 4) {
            const double frames = Be32(bytes, field);
            double samples = frames * frame->samplesPerFrame;
            field += 4;
            if (flags & 2) field += 4;
            if (flags & 4) field += 100;
            if (flags & 8) field += 4;
            // A LAME tag follows with the encoder's delay and padding, in samples.
            if ((Has(bytes, field, "LAME") || Has(bytes, field, "Lav")) && bytes.size() - field >= 24) {
                const auto d0 = Byte(bytes, field + 21), d1 = Byte(bytes, field + 22),
                           d2 = Byte(bytes, field + 23);
                const double trimmed = (d0 << 4 | d1 >> 4) + ((d1 & 0x0F) << 8 | d2);
                if (trimmed < samples) samples -= trimmed;
            }
            header.Length = samples / frame->sampleRate;
            return header;
        }
    }
    const std::size_t vbri = at + 4 + 32;
    if (Has(bytes, vbri, "VBRI") && bytes.size() - vbri >= 18) {
        header.Length =
            static_cast<double>(Be32(bytes, vbri + 14)) * frame->samplesPerFrame / frame->sampleRate;
        return header;
    }
    // Constant bit rate: the audio's bytes (an ID3v1 tag at the end left out) over the bit rate.
    std::size_t audio = bytes.size() - at;
    if (bytes.size() >= 128 && Has(bytes, bytes.size() - 128, "TAG") && audio >= 128) audio -= 128;
    header.Length = static_cast<double>(audio) * 8 / (frame->bitrate * 1000.0);
    return header;
}

std::optional<AudioClipHeader> ReadClipHeader(std::string_view bytes) {
    if (Has(bytes, 0, "OggS")) return ReadOggVorbisHeader(bytes);
    return ReadMpegHeader(bytes);
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, std::string bytes, std::string* reason) {
    const auto header = ReadClipHeader(bytes);
    if (!header) {
        if (reason)
            *reason = bytes.empty() ? "the clip has no bytes"
                                    : "the bytes are neither an Ogg Vorbis stream nor MPEG audio frames";
        return nullptr;
    }
    std::string fault;
    if (header->Format == AudioClipFormat::OggVorbis) {
        fault = OggStreamFault(bytes);
    } else {
        const auto first = FirstFrame(bytes);  // found, as the header was
        fault = MpegStreamFault(bytes, first->first, first->second);
    }
    if (!fault.empty()) {
        if (reason) *reason = fault;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->Name = std::move(name);
    clip->Format = header->Format;
    clip->Length = header->Length;
    clip->SampleRate = header->SampleRate;
    clip->Channels = header->Channels;
    clip->Bytes = std::move(bytes);
    return clip;
}

}  // namespace Platform::Audio

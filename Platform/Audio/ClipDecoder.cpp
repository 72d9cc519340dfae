/*
 * Turns a clip's compressed bytes into mono floats in three stages. DecodeClip picks the Vorbis or
 * MP3 decoder by the clip's format; each decoder averages the channels of every frame into one
 * sample and hands back the source rate through a reference. DecodeClip then zeroes samples that
 * are not finite and passes the rest to Resample. Each failure on the way sets the reason and
 * returns no value, dropping the samples gathered so far.
 */
#include "Platform/Audio/ClipDecoder.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace Platform::Audio {
namespace {

// A clip longer than this is refused rather than decoded into memory (ten minutes at 48 kHz).
constexpr std::size_t kMaxFrames = 48000u * 600u;

// ---- Ogg Vorbis, read from memory

struct MemoryFile {
    // Borrowed from the clip, which must stay alive and unchanged until the decode ends.
    const std::string* bytes;
    std::size_t at = 0;
};

// Follows fread: it counts whole items, not bytes. With 10 bytes left, a size of 4 and a count of
// 5, it copies 2 items, moves on by 8 bytes and returns 2. The zero size is answered first because
// the size is a divisor below.
std::size_t ReadMemory(void* to, std::size_t size, std::size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const std::size_t left = file->bytes->size() - file->at;
    const std::size_t items = std::min(count, left / size);
    std::memcpy(to, file->bytes->data() + file->at, items * size);
    file->at += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file->bytes->size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(file->at);
    if (whence == SEEK_END) to += size;
    // The end itself is a valid position, where the next read gives 0 items. Refusing anything
    // past it keeps `at` within the bytes, so the subtraction in ReadMemory cannot wrap around. A
    // refused seek leaves the position as it was.
    if (to < 0 || to > size) return -1;
    file->at = static_cast<std::size_t>(to);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->at);
}

std::optional<std::vector<float>> DecodeVorbis(const AudioClip& clip, int& rate, std::string& reason) {
    MemoryFile file{&clip.Bytes};
    // The close callback is null because the clip owns the bytes and there is nothing to close.
    const ov_callbacks callbacks{&ReadMemory, &SeekMemory, nullptr, &TellMemory};
    OggVorbis_File vorbis;
    if (const int opened = ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks); opened != 0) {
        reason = fmt::format("the Ogg Vorbis stream does not open (error {0})", opened);
        return std::nullopt;
    }
    // Made only once the open has succeeded; from here on every return clears the decoder's state
    // through it.
    std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&vorbis, &ov_clear);
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        reason = "the Ogg Vorbis stream has no channels or no rate";
        return std::nullopt;
    }
    rate = static_cast<int>(info->rate);
    std::vector<float> samples;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&vorbis, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue;  // a gap in the data: the stream goes on after it
        if (frames < 0) {
            reason = fmt::format("the Ogg Vorbis stream breaks after {0} samples (error {1})",
                                 samples.size(), frames);
            return std::nullopt;
        }
        // Asked again for each block, since a chained Ogg file can change its channel count from
        // one section to the next.
        const int channels = ov_info(&vorbis, section)->channels;
        for (long i = 0; i < frames; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += pcm[c][i];
            samples.push_back(sum / static_cast<float>(channels));
        }
        // The limit counts samples, not seconds: 28,800,000 of them are ten minutes at 48 kHz but
        // about 653 seconds at 44.1 kHz. It is tested after each block, so memory passes it by one
        // block at most.
        if (samples.size() > kMaxFrames) {
            reason = "the Ogg Vorbis stream is longer than a clip may be";
            return std::nullopt;
        }
    }
    return samples;
}

// ---- MP3, fed from memory

std::optional<std::vector<float>> DecodeMpeg(const AudioClip& clip, int& rate, std::string& reason) {
    static std::once_flag initialized;
    // Clips may be decoded on several threads, so the first caller initializes the library while
    // the others wait.
    std::call_once(initialized, [] { mpg123_init(); });
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, &error), &mpg123_delete);
    if (!handle) {
        reason = fmt::format("the MP3 decoder does not start ({0})", mpg123_plain_strerror(error));
        return std::nullopt;
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats, so that the loop below leaves 32-bit float as the only
    // encoding. The cast of the block to floats further down relies on this.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    // The whole clip is fed in one call, which is why a later request for more data can only mean
    // the end.
    if (mpg123_open_feed(handle.get()) != MPG123_OK ||
        mpg123_feed(handle.get(), reinterpret_cast<const unsigned char*>(clip.Bytes.data()), clip.Bytes.size()) !=
            MPG123_OK) {
        reason = fmt::format("the MP3 stream does not open ({0})", mpg123_strerror(handle.get()));
        return std::nullopt;
    }
    std::vector<float> samples;
    int channels = 1;
    rate = 0;
    std::vector<unsigned char> block(16384);
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(handle.get(), block.data(), block.size(), &done);
        // The decoder reports the format before it delivers samples in it, so the channel count
        // and rate are set before any sample is averaged.
        if (result == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int encoding = 0;
            mpg123_getformat(handle.get(), &newRate, &channels, &encoding);
            rate = static_cast<int>(newRate);
            continue;
        }
        // The samples are taken before the result is examined, because a read that ends the stream
        // can still deliver some.
        const std::size_t values = done / sizeof(float);
        const auto* floats = reinterpret_cast<const float*>(block.data());
        // Only whole frames are averaged: 5 values in stereo give frames at 0 and 2, and the odd
        // value is left out.
        for (std::size_t i = 0; i + static_cast<std::size_t>(channels) <= values;
             i += static_cast<std::size_t>(channels)) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += floats[i + static_cast<std::size_t>(c)];
            samples.push_back(sum / static_cast<float>(channels));
        }
        if (samples.size() > kMaxFrames) {
            reason = "the MP3 stream is longer than a clip may be";
            return std::nullopt;
        }
        if (result == MPG123_OK) continue;
        if (result == MPG123_NEED_MORE || result == MPG123_DONE) break;  // every byte was fed
        reason = fmt::format("the MP3 stream breaks after {0} samples ({1})", samples.size(),
                             mpg123_strerror(handle.get()));
        return std::nullopt;
    }
    // The rate is still 0 when no format was ever reported, as with bytes that hold no MP3 frame.
    if (rate <= 0) {
        reason = "the MP3 stream has no frame that decodes";
        return std::nullopt;
    }
    return samples;
}

}  // namespace

// Output sample i lies at i * fromRate / toRate in the source and is blended from its two
// neighbours. From 22050 to 44100 the step is 0.5, so the samples 0, 1 become 0, 0.5, 1, 1: past
// the last source sample both neighbours are that sample, and its value is held. A rate of zero or
// less returns the input unchanged, which also keeps the step from dividing by zero.
std::vector<float> Resample(std::vector<float> samples, int fromRate, int toRate) {
    if (fromRate == toRate || samples.empty() || fromRate <= 0 || toRate <= 0) return samples;
    const double step = static_cast<double>(fromRate) / toRate;
    const auto frames = static_cast<std::size_t>(static_cast<double>(samples.size()) / step);
    std::vector<float> out(frames);
    const std::size_t last = samples.size() - 1;
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto left = std::min(static_cast<std::size_t>(at), last);
        const auto right = std::min(left + 1, last);
        const auto t = static_cast<float>(at - static_cast<double>(left));
        out[i] = samples[left] + (samples[right] - samples[left]) * t;
    }
    return out;
}

std::optional<std::vector<float>> DecodeClip(const AudioClip& clip, int outputRate, std::string& reason) {
    int rate = 0;
    std::optional<std::vector<float>> samples;
    switch (clip.Format) {
        case AudioClipFormat::OggVorbis:
            samples = DecodeVorbis(clip, rate, reason);
            break;
        case AudioClipFormat::Mpeg:
            samples = DecodeMpeg(clip, rate, reason);
            break;
        default:
            reason = "the clip is neither Ogg Vorbis nor MP3";
            return std::nullopt;
    }
    if (!samples) return std::nullopt;
    if (samples->empty()) {
        reason = "the clip decodes to no samples";
        return std::nullopt;
    }
    // Done before resampling, where one bad sample would spread into the outputs blended from it,
    // and then into the whole mix.
    for (float& sample : *samples)
        if (!std::isfinite(sample)) sample = 0;
    return Resample(std::move(*samples), rate, outputRate);
}

}  // namespace Platform::Audio

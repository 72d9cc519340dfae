// Arbitrary bytes into the clip header readers, as a downloaded or cached clip reaches them: a
// header either reads with a finite, non-negative length or does not read; never a crash or a read
// past the bytes.
//
//     fuzz_AudioClipHeaderFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/AudioClipHeaderFuzz
#include "Platform/Audio/AudioClip.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& header : {Platform::Audio::ReadClipHeader(bytes), Platform::Audio::ReadMpegHeader(bytes),
                               Platform::Audio::ReadOggVorbisHeader(bytes)}) {
        if (header && (!std::isfinite(header->Length) || header->Length < 0)) std::abort();
    }
    return 0;
}

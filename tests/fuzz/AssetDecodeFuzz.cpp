// Arbitrary bytes into the asset decoders a download or a cache file goes through: the bundle
// format (fonts, sprites, templates) and the PNG and JPEG path with its size limits. Every input either
// decodes or fails with a reason; nothing may crash, leak or read out of bounds.
//
//     fuzz_AssetDecodeFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/AssetDecodeFuzz
#include "Platform/Image/AssetBundle.h"
#include "Platform/Image/ImageDecoder.h"
#include "Platform/UI/Template/Template.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Bundle(std::string_view bytes) {
    // Small limits, so that the size checks themselves are reached.
    Platform::Image::BundleLimits limits;
    limits.MaxEntries = 64;
    limits.Image = {256, 256 * 256};
    const auto decoded = Platform::Image::DecodeBundle(bytes, limits);
    if (decoded.Bundle.has_value() == !decoded.Error.empty()) std::abort();  // one of the two, always
    if (!decoded.Bundle) return;
    for (const auto& sprite : decoded.Bundle->Sprites)
        if (sprite.X + sprite.Width > sprite.Texture->Width() ||
            sprite.Y + sprite.Height > sprite.Texture->Height())
            std::abort();
    for (const auto& tree : decoded.Bundle->Templates) {
        std::string error;
        (void)Platform::UI::ParseTemplate(tree.Json, error);
    }
}

void Picture(std::string_view bytes) {
    const auto decoded = Platform::Image::DecodeImage(bytes, {512, 512 * 512});
    if (decoded.Texture && (decoded.Texture->Width() > 512 || decoded.Texture->Height() > 512)) std::abort();
}

}  // namespace

// A JSON text (the bundle samples) or a picture (PNG, JPEG) goes whole to its decoder; any
// other input's first byte picks the decoder for the rest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    if (whole.front() == '{') {
        Bundle(whole);
    } else if (Platform::Image::SniffFormat(whole) != Platform::Image::ImageFormat::Unknown) {
        Picture(whole);
    } else if (data[0] % 2 == 0) {
        Bundle(whole.substr(1));
    } else {
        Picture(whole.substr(1));
    }
    return 0;
}

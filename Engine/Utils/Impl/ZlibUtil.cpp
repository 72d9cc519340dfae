/*
 * Turns text or bytes into zlib streams and back through the platform codec. The text pair also
 * wraps the stream in Base64, while the byte pair leaves it raw, so output of one pair is not
 * input for the other.
 */
#include "Engine/Utils/API/ZlibUtil.h"

#include <stdexcept>

#include "Platform/Codec/Codec.h"

namespace Engine::Utils {
namespace {

// Both ends are allowed: 0 and 9 pass, -1 and 10 throw before the codec is called.
int CheckedLevel(int level) {
    if (level < 0 || level > 9) throw std::invalid_argument("Compression level must be between 0 and 9.");
    return level;
}

// Copies nothing, so the view is valid only while the caller's bytes are.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::uint8_t> AsBytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

std::string ZlibUtil::Compress(std::string_view text, int level) {
    return Platform::Codec::Base64Encode(Platform::Codec::ZlibCompress(text, CheckedLevel(level)));
}

std::string ZlibUtil::Decompress(std::string_view base64, int /*level*/) {
    return Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(base64));
}

std::vector<std::uint8_t> ZlibUtil::Compress(std::span<const std::uint8_t> bytes, int level) {
    return AsBytes(Platform::Codec::ZlibCompress(AsText(bytes), CheckedLevel(level)));
}

std::vector<std::uint8_t> ZlibUtil::Decompress(std::span<const std::uint8_t> stream, int /*level*/) {
    return AsBytes(Platform::Codec::ZlibDecompress(AsText(stream)));
}

}  // namespace Engine::Utils

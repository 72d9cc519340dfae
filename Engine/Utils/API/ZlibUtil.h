#pragma once
// zlib (RFC 1950) compression of bytes, and of UTF-8 text carried as Base64: every compressed
// text of the game (log lines, compressed data files, compressed server parameters) is
// Compress(text, level). Static, stateless, any thread; errors (a level outside 0..9, text that
// is not Base64, data that is not a whole zlib stream) raise std::invalid_argument.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utils {

class ZlibUtil {
public:
    ZlibUtil() = delete;

    // Base64 of the zlib stream of the text's UTF-8 bytes, at `level` (0 stores, 9 is smallest).
    static std::string Compress(std::string_view text, int level);
    // Base64-decodes, inflates and reads the bytes as UTF-8. `level` has no effect.
    static std::string Decompress(std::string_view base64, int level);

    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes, int level);
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> stream, int level);
};

}  // namespace Engine::Utils

#pragma once
// Byte-level codecs the game uses: Base64, zlib (RFC 1950), gzip and MD5.
// Every function raises std::runtime_error (or std::invalid_argument for bad input) rather than
// logging: callers decide what a failure means.
#include <string>
#include <string_view>

namespace Platform::Codec {

std::string Base64Encode(std::string_view bytes);
// Accepts standard Base64 with or without padding; raises std::invalid_argument on other text.
std::string Base64Decode(std::string_view text);

// zlib stream (RFC 1950). `level` 0..9, -1 for the library default.
std::string ZlibCompress(std::string_view bytes, int level = -1);
std::string ZlibDecompress(std::string_view stream);

// gzip member (RFC 1952).
std::string GzipCompress(std::string_view bytes, int level = -1);
std::string GzipDecompress(std::string_view stream);

// 16 raw digest bytes, and the same as 32 lower-case hex digits.
std::string Md5(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);

std::string ToHex(std::string_view bytes);

}  // namespace Platform::Codec

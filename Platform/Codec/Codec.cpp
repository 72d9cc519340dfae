/*
 * Converts byte strings between raw, Base64, compressed and hex forms, and computes MD5 digests.
 * The zlib and gzip functions share one compressor and one decompressor and differ in the window
 * setting they pass. Nothing is kept between calls: each function builds its whole result in
 * memory and returns it, or throws.
 */
#include "Platform/Codec/Codec.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace Platform::Codec {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet: 'A' gives 0, 'a' 26, '0' 52. Any other character gives -1, '='
// included, so the decoder has to handle padding before it calls this.
int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// windowBits 15 gives a zlib stream, 15 + 16 a gzip member.
std::string Deflate(std::string_view bytes, int level, int windowBits) {
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string out;
    // A single deflate call must finish the stream, so the buffer is sized up front for the worst
    // case and cut to the real length at the end.
    out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const auto produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    out.resize(produced);
    return out;
}

// The output size is not known beforehand, so the data is unpacked in chunks of 16384 bytes until
// zlib reports the end of the stream. Both throws inside the loop free zlib's state first, as
// nothing else would.
std::string Inflate(std::string_view stream, int windowBits) {
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) throw std::runtime_error("inflateInit2 failed");
    std::string out;
    std::array<char, 16384> chunk{};
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zs.avail_in = static_cast<uInt>(stream.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk.data());
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw std::invalid_argument("the compressed data is damaged");
        }
        out.append(chunk.data(), chunk.size() - zs.avail_out);
        // With the input used up and room left in the chunk, zlib had no more to write, yet the
        // end of the stream has not come. A full chunk proves nothing, since more output may be
        // waiting, so the loop goes round again.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw std::invalid_argument("the compressed data is truncated");
        }
    }
    inflateEnd(&zs);
    return out;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as `i + 2 < size` because `size - 2` would wrap round for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left over. One byte gives two characters and "==": "M" is 77, its top
    // six bits are 19 ('T'), its low two bits shifted up give 16 ('Q'), so the result is "TQ==".
    // Two bytes give three characters and "=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (const char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding != 0) throw std::invalid_argument("invalid Base64 text");
        const int v = DecodeChar(c);
        if (v < 0) throw std::invalid_argument("invalid Base64 text");
        // Old bits drop off the top of the unsigned buffer; that does no harm, since at most the
        // low 12 bits are still needed. For "TQ" the buffer holds 19 * 64 + 16 = 1232, and 1232 >>
        // 4 is 77, "M".
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Two characters in the last group leave 4 bits over and three leave 2. Six bits left mean a
    // single character, which cannot make up a byte.
    if (padding > 2 || bits >= 6) throw std::invalid_argument("invalid Base64 text");
    return out;
}

std::string ZlibCompress(std::string_view bytes, int level) {
    return Deflate(bytes, level, 15);
}
std::string ZlibDecompress(std::string_view stream) {
    return Inflate(stream, 15);
}
std::string GzipCompress(std::string_view bytes, int level) {
    return Deflate(bytes, level, 15 + 16);
}
std::string GzipDecompress(std::string_view stream) {
    return Inflate(stream, 15 + 16);
}

std::string Md5(std::string_view bytes) {
    // Sized for the largest digest OpenSSL has; `length` tells how much of it was filled.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 failed");
    return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

std::string Md5Hex(std::string_view bytes) {
    return ToHex(Md5(bytes));
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // The cast comes before the shift, because a plain char may be negative: byte 0xAB gives
        // "ab".
        out += kDigits[(static_cast<unsigned char>(c) >> 4) & 15];
        out += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

}  // namespace Platform::Codec

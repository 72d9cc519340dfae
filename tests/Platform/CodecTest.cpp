/*
 * Checks the Base64, zlib, gzip and MD5 functions against known values and round trips, and that
 * damaged input throws std::invalid_argument instead of giving partial output.
 */
#include "Platform/Codec/Codec.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Platform::Codec;

TEST(CodecTest, Base64KnownVectorsRoundTrip) {
    // The lengths cover the padding cases: one byte over a multiple of three ends in ==, two bytes
    // over end in =, and none gives no padding.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xC3\xA9t\xC3\xA9", "w6l0w6k="}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), plain);
    }
    // The first input has a character outside the alphabet, the second has data after its padding.
    EXPECT_THROW(Base64Decode("Zm9v!"), std::invalid_argument);
    EXPECT_THROW(Base64Decode("Zg==Zg"), std::invalid_argument);
}

TEST(CodecTest, ZlibAndGzipRoundTripAndRejectDamage) {
    const std::string text = "caf\xC3\xA9 \xE2\x82\xAC bingo bingo bingo";
    const auto z = ZlibCompress(text, 9);
    // 0x78 is the usual first byte of a zlib stream: deflate with a 32 KB window.
    EXPECT_EQ(static_cast<unsigned char>(z[0]), 0x78);
    EXPECT_EQ(ZlibDecompress(z), text);
    EXPECT_EQ(GzipDecompress(GzipCompress(text)), text);
    EXPECT_THROW(ZlibDecompress("not compressed"), std::invalid_argument);
    EXPECT_THROW(ZlibDecompress(z.substr(0, z.size() / 2)), std::invalid_argument);
}

TEST(CodecTest, Md5Hex) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

}  // namespace

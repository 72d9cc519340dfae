// The packed JSON object of a form field (Base64 of a zlib stream) that the support and the users
// storage calls read: its bounds and its refusals, each worded for a BAD_PARAMETER.
#include "Platform/Codec/Codec.h"
#include "Server/Impl/Game/AccountCalls.h"

#include <gtest/gtest.h>

namespace {

using Server::Game::DecodePackedObject;

std::string Packed(std::string_view json) {
    return Platform::Codec::Base64Encode(Platform::Codec::ZlibCompress(json, 6));
}

TEST(PackedObjectTest, AnObjectWithinTheBoundsReadsBack) {
    std::string why;
    const auto decoded = DecodePackedObject(Packed(R"({"a":1,"b":"x"})"), 1000, 1000, why);
    ASSERT_TRUE(decoded) << why;
    EXPECT_EQ(*decoded, (boost::json::object{{"a", 1}, {"b", "x"}}));
}

TEST(PackedObjectTest, EachRefusalSaysWhy) {
    const std::string object = Packed(R"({"a":"0123456789"})");
    std::string why;
    EXPECT_FALSE(DecodePackedObject(object, object.size() - 1, 1000, why));
    EXPECT_EQ(why, "is longer than " + std::to_string(object.size() - 1) + " characters");
    EXPECT_FALSE(DecodePackedObject(object, object.size(), 10, why));
    EXPECT_EQ(why, "is not Base64 of a zlib stream: inflates to more than 10 bytes");
    EXPECT_FALSE(DecodePackedObject(Platform::Codec::Base64Encode("plain bytes"), 1000, 1000, why));
    EXPECT_TRUE(why.starts_with("is not Base64 of a zlib stream: ")) << why;
    EXPECT_FALSE(DecodePackedObject(Packed("[1,2]"), 1000, 1000, why));
    EXPECT_EQ(why, "does not hold a JSON object");
}

}  // namespace

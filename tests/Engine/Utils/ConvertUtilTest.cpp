/*
 * Fixes, mostly through tables of input and expected output, how loosely typed values become
 * booleans, numbers, texts and dates, and how durations, short numbers, identifiers and encoded
 * JSON are written. The same value goes through several overloads where they must agree. Absent
 * input usually passes through as absent, while malformed and out-of-range input throw different
 * exception types that callers can tell apart. The last tests cover the zlib packing used for
 * zipped JSON and the audio type lookup by file extension.
 */
#include "Engine/Utils/API/ConvertUtil.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <any>
#include <stdexcept>
#include <vector>

#include "Engine/Utils/API/ZlibUtil.h"
#include "Platform/Codec/Codec.h"

namespace {

using namespace Engine::Utils;
namespace json = boost::json;

TEST(ConvertUtilTest, ToBooleanAndIsNumeric) {
    // Texts: numeric ones by their value, others false only for "", "False" and "false".
    const struct {
        // Spaces around a number, thousands commas and an exponent are accepted, so " -1,000.5e0 "
        // is numeric and true.
        const char* text;
        bool boolean;
        bool numeric;
    } texts[] = {
        {"0", false, true},           {"0.0", false, true},    {"2", true, true},
        {" -1,000.5e0 ", true, true}, {"1e-50", false, true},  // zero as a 32-bit float
        {"FALSE", true, false},       {"False", false, false}, {"false", false, false},
        {"", false, false},           {"no", true, false},     {"null", true, false},
        {"True", true, false},
    };
    // Each text is tried as a C string, a std::string and a JSON string, so a change to one
    // overload that makes it disagree with the others fails here.
    for (const auto& t : texts) {
        EXPECT_EQ(ConvertUtil::ToBoolean(t.text), t.boolean) << t.text;
        EXPECT_EQ(ConvertUtil::ToBoolean(std::string(t.text)), t.boolean) << t.text;
        EXPECT_EQ(ConvertUtil::ToBoolean(json::value(t.text)), t.boolean) << t.text;
        EXPECT_EQ(ConvertUtil::IsNumeric(t.text), t.numeric) << t.text;
        EXPECT_EQ(ConvertUtil::IsNumeric(json::value(t.text)), t.numeric) << t.text;
    }
    EXPECT_FALSE(ConvertUtil::ToBoolean(nullptr));
    // A null character pointer counts as absent text and must not be read.
    EXPECT_FALSE(ConvertUtil::ToBoolean(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(ConvertUtil::ToBoolean(std::optional<std::string>()));
    EXPECT_FALSE(ConvertUtil::ToBoolean(std::int64_t{0}));
    EXPECT_TRUE(ConvertUtil::ToBoolean(-1));
    EXPECT_TRUE(ConvertUtil::ToBoolean(0.5));
    EXPECT_FALSE(ConvertUtil::ToBoolean(0.0f));
    // As a number this character is 48 and would be true. It is judged as the digit zero instead.
    EXPECT_FALSE(ConvertUtil::ToBoolean('0'));
    EXPECT_TRUE(ConvertUtil::ToBoolean(json::value(json::array())));  // an empty list is an object
    EXPECT_FALSE(ConvertUtil::ToBoolean(json::value()));
    EXPECT_TRUE(ConvertUtil::ToBoolean(std::any(std::vector<int>())));
    // The content of the any decides: a text inside it follows the rules for texts, so "0" is
    // false.
    EXPECT_FALSE(ConvertUtil::ToBoolean(std::any(std::string("0"))));
    EXPECT_FALSE(ConvertUtil::ToBoolean(std::any(0L)));
    EXPECT_FALSE(ConvertUtil::ToBoolean(std::any()));
    // This date has zero ticks and CompareUtil would call it default, yet here a date is true
    // simply by being a value.
    EXPECT_TRUE(ConvertUtil::ToBoolean(Platform::DateTime()));

    EXPECT_FALSE(ConvertUtil::IsNumeric(nullptr));
    // A bool converts to a number in C++, so it needs its own answer here.
    EXPECT_FALSE(ConvertUtil::IsNumeric(true));
    EXPECT_TRUE(ConvertUtil::IsNumeric(std::int16_t{3}));
    EXPECT_TRUE(ConvertUtil::IsNumeric(2.5f));
    EXPECT_FALSE(ConvertUtil::IsNumeric(Platform::DateTime::UnixEpoch()));
    EXPECT_FALSE(ConvertUtil::IsNumeric(std::any(Platform::DateTime())));
    EXPECT_TRUE(ConvertUtil::IsNumeric(std::any(7)));
    EXPECT_FALSE(ConvertUtil::IsNumeric(json::value(json::object())));
}

TEST(ConvertUtilTest, DurationTexts) {
    const struct {
        // 93784 is 86400 + 7200 + 180 + 4, that is 1 day 02:03:04, and 7384 is the same time
        // without the day.
        double seconds;
        // Used once the duration reaches a full day: 86400 takes this pattern and 86399 the other
        // one.
        const char* withDay;
        // Quotes and backslashes mark literal text. In d'd 'hh the first d is the day count and
        // the quoted one is printed as it stands.
        const char* withoutDay;
        // Units missing from the pattern are dropped, not carried over: 3725 seconds are 1 h 2 min
        // 5 s, and a pattern of minutes and seconds gives 02:05, not 62:05.
        const char* text;
    } cases[] = {
        {93784, "d'd 'hh'\\h 'mm\\m", "hh'\\h 'mm'\\m 'ss\\s", "1d 02h 03m"},
        {7384, "d'd 'hh'\\h 'mm\\m", "hh'\\h 'mm'\\m 'ss\\s", "02h 03m 04s"},
        {93784, "d'\\:'hh'\\:'mm", "hh'\\:'mm'\\:'ss", "1:02:03"},
        {7384, "d'\\:'hh'\\:'mm", "hh'\\:'mm'\\:'ss", "02:03:04"},
        {93784, "mm'\\:'ss", "mm'\\:'ss", "03:04"},
        {3725, "mm'\\:'ss", "mm'\\:'ss", "02:05"},
        {86399, "d'\\:'hh'\\:'mm", "hh'\\:'mm'\\:'ss", "23:59:59"},
        {86400, "d'\\:'hh'\\:'mm", "hh'\\:'mm'\\:'ss", "1:00:00"},
        {-93784, "d'\\:'hh", "hh'\\:'mm'\\:'ss", "02:03:04"},  // negative: without day, no sign
        {59.9996, "d", "ss", "00"},                            // rounded to 60.000 s: 1 min 00 s
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertUtil::Format(c.seconds, c.withDay, c.withoutDay), c.text) << c.seconds;
    // The overloads for whole seconds and for TimeSpan choose between the two patterns in the same
    // way.
    EXPECT_EQ(ConvertUtil::Format(std::int64_t{93784}, "d'\\:'hh", "hh"), "1:02");
    EXPECT_EQ(ConvertUtil::Format(93784, "d'\\:'hh", "hh"), "1:02");
    EXPECT_EQ(ConvertUtil::Format(Platform::TimeSpan(0, 1, 2, 3), "d", "hh'\\:'mm"), "01:02");
    // A bare colon is not accepted as literal text. It has to be quoted or escaped as in the
    // table.
    EXPECT_THROW(ConvertUtil::Format(5, "d", "hh:mm"), std::invalid_argument);
}

TEST(ConvertUtilTest, ShortNumberTexts) {
    const struct {
        // Negative values are written in full, so -1500 gets no suffix. That also covers
        // INT32_MIN, whose positive counterpart does not fit in 32 bits.
        std::int32_t value;
        // At most three digits are kept and the rest is cut off, not rounded: 1999 gives 1.99K and
        // 999999 stays 999K instead of becoming 1M. Zeros at the end of the fraction go too, so
        // 10050 is cut to 10.0 and shown as 10K.
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {-1500, "-1500"},
        {1000, "1K"},
        {1009, "1K"},
        {1010, "1.01K"},
        {1234, "1.23K"},
        {1999, "1.99K"},
        {9999, "9.99K"},
        {10000, "10K"},
        {10050, "10K"},
        {12345, "12.3K"},
        {99999, "99.9K"},
        {100000, "100K"},
        {100500, "100K"},
        {999999, "999K"},
        {1000000, "1M"},
        {1009999, "1M"},
        {1234567, "1.23M"},
        {10000000, "10M"},
        {12345678, "12.3M"},
        {100000000, "100M"},
        {123456789, "123M"},
        {1000000000, "1B"},
        {1234567890, "1.23B"},
        {2147483647, "2.14B"},
        {INT32_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertUtil::FormatNumber(c.value), c.text) << c.value;
}

TEST(ConvertUtilTest, CaseConversions) {
    const struct {
        // The escaped bytes are UTF-8 for a small and a capital accented e. Each takes two bytes,
        // so the case change has to work on whole characters, not on single bytes.
        const char* in;
        // Empty parts between underscores vanish, so "__a__b_" becomes "AB". In the other
        // direction each capital after the first character gets its own underscore, so "userID"
        // becomes "user_i_d".
        const char* out;
    } snakeToCamel[] = {{"user_name", "UserName"},
                        {"__a__b_", "AB"},
                        {"_", ""},
                        {"x", "X"},
                        {"\xC3\xA9t\xC3\xA9_x", "\xC3\x89t\xC3\xA9X"}},
      camelToSnake[] = {{"UserName", "user_name"},
                        {"userID", "user_i_d"},
                        {"ABC", "a_b_c"},
                        {"a", "a"},
                        {"\xC3\x89t\xC3\x89", "\xC3\xA9t_\xC3\xA9"}};
    for (const auto& c : snakeToCamel) EXPECT_EQ(ConvertUtil::SnakeToCamel(c.in), c.out) << c.in;
    for (const auto& c : camelToSnake) EXPECT_EQ(ConvertUtil::CamelToSnake(c.in), c.out) << c.in;
    EXPECT_EQ(ConvertUtil::SnakeToCamel(""), "");
    // Absent stays absent and is kept apart from the empty text above.
    EXPECT_EQ(ConvertUtil::SnakeToCamel(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(ConvertUtil::CamelToSnake(std::optional<std::string>("AbC")), "ab_c");
    // Only the first letter of the whole text changes, not that of each word.
    EXPECT_EQ(ConvertUtil::ToUpperFirst(std::string("bingo day")), "Bingo day");
    EXPECT_EQ(ConvertUtil::ToUpperFirst(std::optional<std::string>()), std::nullopt);
}

TEST(ConvertUtilTest, Base64JsonAndDigest) {
    // Five bytes fill one group of three and two thirds of the next, hence eight characters with a
    // single = at the end.
    EXPECT_EQ(ConvertUtil::Base64Encode("\xC3\xA9t\xC3\xA9"), "w6l0w6k=");
    EXPECT_EQ(ConvertUtil::Base64Decode("w6l0w6k="), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(ConvertUtil::Base64Encode(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(ConvertUtil::Base64Decode(std::optional<std::string>()), std::nullopt);
    EXPECT_THROW(ConvertUtil::Base64Decode("not base64!"), std::invalid_argument);

    const auto value = json::parse(R"({"name":"Ren\u00e9","level":3,"ratio":0.1,"tags":["a",true,null]})");
    // Parsing turns the escape into a real character, so the writer has to escape it again with
    // lower-case hex digits. It must also keep the key order and write 0.1 in plain form.
    const std::string expected = R"({"name":"Ren\u00e9","level":3,"ratio":0.1,"tags":["a",true,null]})";
    EXPECT_EQ(ConvertUtil::ToBase64Json(value), Platform::Codec::Base64Encode(expected));
    const auto zipped = ConvertUtil::ToBase64ZipJson(value);
    ASSERT_TRUE(zipped);
    EXPECT_EQ(ZlibUtil::Decompress(*zipped, 6), expected);
    // The zipped form is the same JSON text packed at level 6, with nothing added around it.
    EXPECT_EQ(*zipped, ZlibUtil::Compress(expected, 6));
    // A JSON null gives no text at all, not the encoded word null.
    EXPECT_EQ(ConvertUtil::ToBase64Json(json::value()), std::nullopt);
    EXPECT_EQ(ConvertUtil::ToBase64ZipJson(json::value()), std::nullopt);

    EXPECT_EQ(ConvertUtil::GetMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ConvertUtil::GetMd5Hash("\xC3\xA9"), Platform::Codec::Md5Hex("\xC3\xA9"));
    EXPECT_EQ(ConvertUtil::GetMd5Hash(std::optional<std::string>()), std::nullopt);
}

TEST(ConvertUtilTest, RawServerValues) {
    const struct {
        const char* json;
        // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
        std::int32_t asInt;
        // Booleans are written with a capital, null becomes empty, and a string keeps the spaces
        // that its integer conversion ignores.
        const char* asText;
    } ok[] = {
        {"7", 7, "7"},       {"2.5", 2, "2.5"},
        {"3.5", 4, "3.5"},   {"-2.5", -2, "-2.5"},
        {"true", 1, "True"}, {"false", 0, "False"},
        {"null", 0, ""},     {"\" 12 \"", 12, " 12 "},
        {"1E2", 100, "100"}, {"2147483647", 2147483647, "2147483647"},
    };
    for (const auto& c : ok) {
        const auto v = json::parse(c.json);
        EXPECT_EQ(ConvertUtil::ToInt32(v), c.asInt) << c.json;
        EXPECT_EQ(ConvertUtil::ToText(v), c.asText) << c.json;
        // A flag is set by the value 1 alone, so 7 and 100 are false here although ToBoolean and
        // ToBool take nonzero numbers as true.
        EXPECT_EQ(ConvertUtil::ToFlag(v), c.asInt == 1) << c.json;
    }
    // One above the 32-bit maximum. A whole number that is too large is out_of_range, quoted or
    // not, while input of the wrong shape is invalid_argument.
    EXPECT_THROW(ConvertUtil::ToInt32(json::parse("2147483648")), std::out_of_range);
    EXPECT_THROW(ConvertUtil::ToInt32(json::parse("\"99999999999999999999\"")), std::out_of_range);
    // A quoted fraction is refused, although the bare number 2.5 is rounded.
    EXPECT_THROW(ConvertUtil::ToInt32(json::parse("\"1.5\"")), std::invalid_argument);
    EXPECT_THROW(ConvertUtil::ToInt32(json::parse("[]")), std::invalid_argument);
    // This is 2^53 + 1, which a double cannot hold, so the value must not pass through one on its
    // way.
    EXPECT_EQ(ConvertUtil::ToInt64(json::parse("9007199254740993")), 9007199254740993LL);
    EXPECT_EQ(ConvertUtil::ToText(json::parse(R"({"a":[1]})")), R"({"a":[1]})");

    EXPECT_TRUE(ConvertUtil::ToBool(json::parse("\"TRUE\"")));
    EXPECT_FALSE(ConvertUtil::ToBool(json::parse("0")));
    // Any fraction other than zero counts. Going through ToInt32 first would round 0.1 to 0 and
    // give false.
    EXPECT_TRUE(ConvertUtil::ToBool(json::parse("0.1")));
    EXPECT_FALSE(ConvertUtil::ToBool(json::value()));
    EXPECT_THROW(ConvertUtil::ToBool(json::parse("\"yes\"")), std::invalid_argument);

    EXPECT_EQ(ConvertUtil::ToSingle(json::parse("\"0.1\"")), 0.1f);
    EXPECT_EQ(ConvertUtil::ToSingle(json::parse("true")), 1.0f);
    EXPECT_THROW(ConvertUtil::ToSingle(json::parse("\"x\"")), std::invalid_argument);
    // The bare 1e400 is too large for a double and ends up as infinity, so it belongs with the
    // spelled-out names.
    for (const char* notFinite : {"\"NaN\"", "\"nan\"", "\"Infinity\"", "\"-infinity\"", "1e400"}) {
        const auto value = json::parse(notFinite);
        EXPECT_THROW(ConvertUtil::ToSingle(value), std::invalid_argument) << notFinite;
        EXPECT_THROW(ConvertUtil::ToInt32(value), std::invalid_argument) << notFinite;
        EXPECT_THROW(ConvertUtil::ToInt64(value), std::invalid_argument) << notFinite;
    }
    EXPECT_THROW(ConvertUtil::ToBool(json::parse("1e400")), std::invalid_argument);
    // A double holds this value but a float ends near 3.4e38, so it is a range error, not a
    // non-finite input.
    EXPECT_THROW(ConvertUtil::ToSingle(json::parse("-1e39")), std::out_of_range);

    EXPECT_EQ(ConvertUtil::ToTime(json::parse("86400")),
              Platform::DateTime(1970, 1, 2, Platform::DateTimeKind::Utc));
    EXPECT_EQ(ConvertUtil::ToTime(json::parse("86400")).Kind(), Platform::DateTimeKind::Utc);
    // The count of seconds itself is above the 32-bit maximum, so it has to be read as a 64-bit
    // number.
    EXPECT_EQ(ConvertUtil::ToTime(json::parse("4102444800")).Year(), 2100);  // past 2038
}

TEST(ZlibUtilTest, RoundTripsAnyTextAndRejectsDamage) {
    // Covers empty input, plain ASCII, characters of two and four bytes, and a long run that
    // compresses very well.
    const std::string texts[] = {
        "", "bingo", "caf\xC3\xA9 \xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x8E\xB1",
        std::string(100'000, 'x')};
    for (const auto& text : texts) {
        for (int level : {0, 1, 6, 9}) {
            const std::string packed = ZlibUtil::Compress(text, level);
            // Compress returns Base64 text, so it is decoded before the first byte of the stream
            // can be checked.
            const std::string raw = Platform::Codec::Base64Decode(packed);
            EXPECT_EQ(static_cast<unsigned char>(raw[0]) & 0x0F, 8);  // zlib header, deflate
            EXPECT_EQ(ZlibUtil::Decompress(packed, level), text);
        }
    }
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0, 0};
    // Packed at level 9 and unpacked with level 0: the level does not affect reading. The zeros in
    // the middle and at the end would be lost if the bytes were handled as a C string.
    EXPECT_EQ(ZlibUtil::Decompress(ZlibUtil::Compress(bytes, 9), 0), bytes);
    EXPECT_THROW(ZlibUtil::Compress("x", 10), std::invalid_argument);
    EXPECT_THROW(ZlibUtil::Decompress("not base64!", 9), std::invalid_argument);
    // Valid Base64 around something that is not a zlib stream, so this fails one stage later than
    // the text above.
    EXPECT_THROW(ZlibUtil::Decompress(Platform::Codec::Base64Encode("plain"), 9), std::invalid_argument);
    const std::string gzip = Platform::Codec::Base64Encode(Platform::Codec::GzipCompress("x"));
    EXPECT_THROW(ZlibUtil::Decompress(gzip, 9), std::invalid_argument);  // no gzip wrapper
}

TEST(FileFormatUtilTest, AudioTypeByExactExtension) {
    const struct {
        // The text is not parsed as a URI, so a query stays part of the extension and "mp3?v=2" is
        // unknown. Case matters, and "amp3" shows that ending in mp3 is not enough.
        const char* uri;
        AudioFormat format;
    } cases[] = {
        {"https://cdn/x/ball_01.mp3", AudioFormat::Mpeg},
        {"music.ogg", AudioFormat::OggVorbis},
        {"ball.MP3", AudioFormat::Unknown},
        {"ball.mp3?v=2", AudioFormat::Unknown},
        {"ball", AudioFormat::Unknown},
        {"ball.wav", AudioFormat::Unknown},
        {"x.amp3", AudioFormat::Unknown},
        {"", AudioFormat::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(FileFormatUtil::GetAudioType(c.uri), c.format) << c.uri;
}

}  // namespace

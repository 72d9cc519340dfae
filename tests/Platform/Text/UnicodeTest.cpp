/*
 * Checks the UTF-8 helpers: lengths and prefixes counted in UTF-16 units, decoding, validation and
 * case mapping. Strings are spelled as byte escapes, so the results do not depend on the encoding
 * of the source. Broken input is never an error when decoding; it turns into replacement
 * characters, and IsValidUtf8 is the way to detect it.
 */
#include "Platform/Text/Unicode.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;

TEST(UnicodeTest, Utf16CountingAndPrefix) {
    // Eleven bytes in UTF-8 but six UTF-16 units: one for each character except the emoji, which
    // needs a surrogate pair.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
    EXPECT_EQ(Unicode::Utf16Length(text), 6u);
    EXPECT_EQ(Unicode::Utf16Prefix(text, 3), "a\xC3\xA9\xE2\x82\xAC");
    // Units 4 and 5 are the two halves of the emoji. A limit of 4 would cut between them, so the
    // prefix stops after 3.
    EXPECT_EQ(Unicode::Utf16Prefix(text, 4), "a\xC3\xA9\xE2\x82\xAC");  // the emoji never splits
    EXPECT_EQ(Unicode::Utf16Prefix(text, 5), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Unicode::Utf16Prefix(text, 100), text);
    EXPECT_EQ(Unicode::Utf16Prefix(text, 0), "");
}

TEST(UnicodeTest, DecodingIsLenientAndEncodingRoundTrips) {
    const std::string text = "x\xC3\xA9\xF0\x9F\x98\x80";
    EXPECT_EQ(Unicode::Encode(Unicode::Decode(text)), text);
    EXPECT_TRUE(Unicode::IsValidUtf8(text));
    // In order: a lead byte cut short, an overlong slash, the surrogate U+D800, U+110000 just past
    // the last code point, a lone continuation byte, and a three-byte character missing its end.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "a\xE2\x82"}) {
        EXPECT_FALSE(Unicode::IsValidUtf8(bad)) << bad;
        EXPECT_NE(Unicode::Decode(bad).find(Unicode::kReplacement), std::u32string::npos);
    }
    // Each of the two leftover bytes gets its own replacement character, not one for the pair.
    EXPECT_EQ(Unicode::Decode("a\xE2\x82"), U"a\uFFFD\uFFFD");
}

TEST(UnicodeTest, InvariantCaseMapping) {
    // Every pair must map both ways. A row may leave its block, as ÿ at U+00FF does with its
    // capital at U+0178, so adding a fixed offset would not be enough.
    const struct {
        const char* lower;
        const char* upper;
    } pairs[] = {
        {"user name", "USER NAME"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},                                                // été
        {"\xD0\xBF\xD1\x80\xD0\xB8\xD1\x91\xD0\xBC", "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x81\xD0\x9C"},  // приём
        {"\xCE\xB1\xCE\xB2\xCE\xAC", "\xCE\x91\xCE\x92\xCE\x86"},                                  // αβά
        {"\xC5\x82\xC4\x85", "\xC5\x81\xC4\x84"},                                                  // łą
        {"\xC3\xBF", "\xC5\xB8"},                                                                  // ÿ Ÿ
        {"\xC6\xA1\xC6\xB0\xC7\x8E\xC8\x99\xC8\x9B", "\xC6\xA0\xC6\xAF\xC7\x8D\xC8\x98\xC8\x9A"},  // ơưǎșț
        {"1_2-3", "1_2-3"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(Unicode::ToUpper(p.lower), p.upper) << p.lower;
        EXPECT_EQ(Unicode::ToLower(p.upper), p.lower) << p.upper;
    }
    EXPECT_TRUE(Unicode::IsUpper(U'\u00C9'));
    EXPECT_FALSE(Unicode::IsUpper(U'\u00E9'));
    EXPECT_FALSE(Unicode::IsUpper(U'\u00D7'));  // the multiplication sign is no letter
    // The final sigma shares its capital with the ordinary one. The way back is ambiguous, so it
    // cannot be a row in the table above.
    EXPECT_EQ(Unicode::ToUpper(U'\u03C2'), U'\u03A3');
    // Changes the first character, not the first byte: é takes two bytes here, and the later é
    // stays small.
    EXPECT_EQ(Unicode::ToUpperFirst("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");
    EXPECT_EQ(Unicode::ToUpperFirst(""), "");
}

}  // namespace

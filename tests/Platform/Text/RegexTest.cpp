/*
 * Covers the regular expression wrapper and the conversion of host names to ASCII. Patterns are
 * compiled in the constructor, which throws on bad syntax; matching then yields groups, lists of
 * matches or replaced text. Matching that takes too much work ends in an exception, never in a
 * plain "no match", so callers can tell the two apart.
 */
#include "Platform/Text/Regex.h"

#include <gtest/gtest.h>

#include "Platform/Text/Idna.h"

namespace {

using namespace Platform;

TEST(RegexTest, GroupsLookaroundAndConditionals) {
    // The conditional looks ahead for a quote: if there is one, group 1 takes the quoted name,
    // otherwise group 2 takes a plain word.
    const Regex r(R"(^(?(?=")("[^"]+")|(\w+))@(\w+)$)");
    auto m = r.Match("\"a b\"@host");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Group(1), "\"a b\"");
    // A group that took no part has no span, but its text reads as empty. Only GroupSpan tells it
    // from a group that matched nothing.
    EXPECT_FALSE(m->GroupSpan(2).has_value());
    EXPECT_EQ(m->Group(2), "");
    EXPECT_EQ(m->Group(3), "host");
    m = r.Match("\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD_1@x");  // \w takes other scripts
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Group(2), "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD_1");
    EXPECT_FALSE(r.IsMatch("a b@host"));
    EXPECT_TRUE(Regex("(?<!\\\\)x").IsMatch("ax"));
    // The subject is a backslash and an x, which the lookbehind forbids.
    EXPECT_FALSE(Regex("(?<!\\\\)x").IsMatch("\\x"));
    EXPECT_TRUE(Regex("ABC", Regex::IgnoreCase).IsMatch("xabcx"));
    EXPECT_FALSE(Regex("\\w").IsMatch("\xFF\xFE"));  // invalid UTF-8 is no error
    EXPECT_THROW(Regex("(unclosed"), std::invalid_argument);
}

TEST(RegexTest, MatchesAndReplace) {
    const Regex r("[?&]([^&=]+)=([^&=#]*)");
    const auto all = r.Matches("?a=1&b=&c=3#f");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].Group(1), "b");
    EXPECT_EQ(all[1].Group(2), "");
    // The pattern matches nothing at positions 0, 1 and 2, the end included. Without a step
    // forward after each, the search would stay at 0 forever.
    EXPECT_EQ(Regex("x*").Matches("ab").size(), 3u);  // empty matches step forward
    EXPECT_EQ(
        Regex("(@)(.+)$")
            .Replace("me@Host", [](const RegexMatch& m) { return "@[" + std::string(m.Group(2)) + "]"; }),
        "me@[Host]");
    // The last argument limits the number of replacements, so the second "o" stays.
    EXPECT_EQ(Regex("o").Replace(
                  "foo", [](const RegexMatch&) { return "0"; }, 1),
              "f0o");
}

TEST(RegexTest, CatastrophicBacktrackingStopsAtTheLimit) {
    const Regex r("^(a+)+$");
    // The final "!" makes every match fail, and the nested repeats can split 40 letters in
    // exponentially many ways before that is certain.
    const std::string subject = std::string(40, 'a') + "!";
    EXPECT_THROW(r.IsMatch(subject), RegexLimitError);
    EXPECT_TRUE(r.IsMatch("aaaa"));
    const Regex deep("^(a|b)*$", Regex::None, RegexLimits{1'000'000, 50});
    EXPECT_THROW(deep.IsMatch(std::string(10'000, 'a') + "!"), RegexLimitError);
}

TEST(IdnaTest, ToAscii) {
    EXPECT_EQ(Idna::ToAscii("example.com"), "example.com");
    // Each label between dots is encoded on its own and gets its own xn-- prefix.
    EXPECT_EQ(Idna::ToAscii("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84"),
              "xn--e1afmkfd.xn--p1ai");
    EXPECT_EQ(Idna::ToAscii("m\xC3\xBCnchen.de"), "xn--mnchen-3ya.de");
    // An address in brackets is passed through unchanged; a leading hyphen or a zero byte makes
    // the name invalid.
    EXPECT_EQ(Idna::ToAscii("[192.168.0.1]"), "[192.168.0.1]");
    EXPECT_EQ(Idna::ToAscii("-bad.com"), std::nullopt);
    EXPECT_EQ(Idna::ToAscii(std::string("a\0b", 3)), std::nullopt);
}

}  // namespace

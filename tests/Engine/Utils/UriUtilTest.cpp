/*
 * Checks how UriUtil builds and parses query strings, form fields, whole URIs and file paths.
 * Escaping and parsing are tested on tables of cases and also together, because what
 * GetRequestData writes has to come back unchanged from ParseQuery. Parsed maps are flattened to
 * lists of pairs before they are compared.
 */
#include "Engine/Utils/API/UriUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Engine::Utils;

// Keeps the map's iteration order, so a comparison checks the position of each key as well as its
// value.
std::vector<std::pair<std::string, std::string>> Entries(const QueryMap& map) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [k, v] : map) out.emplace_back(k, v);
    return out;
}

TEST(UriUtilTest, RequestDataEscapesEverythingOutsideUnreserved) {
    // A missing value is written like an empty one: the key keeps its "=".
    EXPECT_EQ(UriUtil::GetRequestData({{"a", "x y"}, {"b", std::nullopt}}), "a=x%20y&b=");
    EXPECT_EQ(UriUtil::GetRequestData({}), "");
    // Escaping works on UTF-8 bytes, not characters: a two-byte letter becomes two escapes, as in
    // %C3%A9.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1+1=2", "1%2B1%3D2"},  // "+" and "=" can no longer split or turn into a space
        {"a&b", "a%26b"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"/?#[]@!$'()*,;:", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
        {"\xC3\xA9 %\"", "%C3%A9%20%25%22"},
        {"\n", "%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UriUtil::EscapeComponent(c.in), c.out) << c.in;
        EXPECT_EQ(UriUtil::GetRequestData({{c.in, c.in}}), std::string(c.out) + "=" + c.out);
    }
    // Standard Base64 (as the round server's GET queries carry it) survives the round trip.
    const std::string base64 = "q+/Zx9=a+b==";
    // The key "k&=" holds both separators and survives only because keys are escaped too. The "?"
    // is needed, since a leading pair without it is not read.
    const auto parsed = UriUtil::ParseQuery("?" + UriUtil::GetRequestData({{"data", base64}, {"k&=", "v"}}));
    EXPECT_EQ(Entries(parsed),
              (std::vector<std::pair<std::string, std::string>>{{"data", base64}, {"k&=", "v"}}));
}

TEST(UriUtilTest, WebFormAndMakeUri) {
    EXPECT_EQ(UriUtil::GetWebForm({{"a", "1"}, {"b", std::nullopt}}),
              (Platform::Http::FormFields{{"a", "1"}, {"b", ""}}));
    EXPECT_TRUE(UriUtil::GetWebForm({}).empty());
    // The old query is replaced, not extended, while port, path and fragment are kept.
    EXPECT_EQ(UriUtil::MakeUri("https://host.test:8080/p/a?old=1#frag", {{"k", "v w"}, {"n", "1+1"}}),
              "https://host.test:8080/p/a?k=v%20w&n=1%2B1#frag");
    // With no parameters the old query still goes, and no bare "?" is left.
    EXPECT_EQ(UriUtil::MakeUri("https://host.test/p?old=1", {}), "https://host.test/p");
    EXPECT_EQ(UriUtil::MakeUri("http://h/", {{"a", ""}}), "http://h/?a=");
    EXPECT_THROW(UriUtil::MakeUri("not a uri", {}), std::invalid_argument);
    EXPECT_THROW(UriUtil::MakeUri("", {}), std::invalid_argument);
}

TEST(UriUtilTest, ParseQuery) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Pairs with an empty key or without "=" are dropped, and a second "=" ends the value, so
    // "a=1=2" gives "1". A "#" also ends a value, yet a pair after it is still read if "&"
    // introduces it.
    const struct {
        const char* text;
        Pairs pairs;
    } cases[] = {
        {"?a=1&b=%20x", {{"a", "1"}, {"b", " x"}}},
        {"a=1&b=2", {{"b", "2"}}},                   // the leading pair has no "?" or "&"
        {"?b=1&a=2&b=3", {{"b", "3"}, {"a", "2"}}},  // repeated key: later value, first place
        {"?k=1+1&e=", {{"k", "1+1"}, {"e", ""}}},
        {"?x=%zz&y=%FF&z=%C3%A9", {{"x", "%zz"}, {"y", "%FF"}, {"z", "\xC3\xA9"}}},
        {"?m=%C3%A9%FF%41%C3&n=%EF%BF%BD",
         {{"m", "\xC3\xA9%FFA%C3"}, {"n", "\xEF\xBF\xBD"}}},  // bad bytes stay escaped
        {"https://h/p?a=1#frag&b=2", {{"a", "1"}, {"b", "2"}}},
        {"?=1&&a", {}},
        {"?a=1=2&b=3", {{"a", "1"}, {"b", "3"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Entries(UriUtil::ParseQuery(c.text)), c.pairs) << c.text;
}

TEST(UriUtilTest, ParseQueryUniqueRefusesARepeatedKeyAndOtherwiseAgrees) {
    std::string repeated;
    // The result is empty on a repeat, and the optional out parameter receives the key concerned.
    EXPECT_EQ(UriUtil::ParseQueryUnique("?b=1&a=2&b=3", &repeated), std::nullopt);
    EXPECT_EQ(repeated, "b");
    EXPECT_EQ(UriUtil::ParseQueryUnique("?a=1&a=1"), std::nullopt);  // even with the same value
    for (const char* text : {"?a=1&b=%20x", "?k=1+1&e=", "https://h/p?a=1#frag&b=2", ""}) {
        const auto unique = UriUtil::ParseQueryUnique(text);
        ASSERT_TRUE(unique) << text;
        EXPECT_EQ(Entries(*unique), Entries(UriUtil::ParseQuery(text))) << text;
    }
}

TEST(UriUtilTest, GetFullPath) {
    EXPECT_EQ(UriUtil::GetFullPath("/tmp/x", "a/../b.txt"), "/tmp/x/b.txt");
    EXPECT_EQ(UriUtil::GetFullPath("/tmp/x/", "./c/./d"), "/tmp/x/c/d");
    EXPECT_EQ(UriUtil::GetFullPath("/tmp/x", "/etc/y"), "/etc/y");
    // A relative base is made absolute, so the test can check just the start and the end of the
    // result.
    const std::string relative = UriUtil::GetFullPath("rel", "f");
    EXPECT_EQ(relative.front(), '/');
    EXPECT_TRUE(relative.ends_with("/rel/f"));
}

}  // namespace

/*
 * Pins down the exact text of the JSON output, both for whole parsed values and for the writer
 * that is fed piece by piece. Comparisons are on full strings, so spacing, key order, number form
 * and escape style all count.
 */
#include "Platform/Text/AsciiJson.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <limits>

namespace {

using namespace Platform;

TEST(AsciiJsonTest, WritesTheExactCompactForm) {
    const auto value = boost::json::parse(
        R"({"name":"caf\u00e9 \"x\"\\/","n":[1,-2,18446744073709551615,0.1,1e15,-0.0],"ok":true,"none":null,"e":{},"a":[]})");
    // Member order is kept, the slash stays unescaped, and numbers change form: 1e15 becomes 1E+15
    // and -0.0 becomes -0.
    EXPECT_EQ(
        WriteAsciiJson(value),
        R"({"name":"caf\u00e9 \"x\"\\/","n":[1,-2,18446744073709551615,0.1,1E+15,-0],"ok":true,"none":null,"e":{},"a":[]})");
}

TEST(AsciiJsonTest, EscapesEverythingOutsidePrintableAscii) {
    // Characters beyond 16 bits become two escapes: U+1F600 less 0x10000 is 0xF600, which splits
    // into d83d and de00.
    const struct {
        const char* text;
        const char* json;
    } cases[] = {
        {"\xC3\xA9", R"("\u00e9")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\x01\x1F\x7F", R"("\u0001\u001f\u007f")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"\xE2\x82\xAC", R"("\u20ac")"},
        {"\xFF", R"("\ufffd")"},  // a stray byte is no character
        {"<a href='x'>", R"("<a href='x'>")"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendAsciiJsonString(out, c.text);
        EXPECT_EQ(out, c.json);
    }
}

TEST(AsciiJsonTest, StreamingWriterPlacesCommasAndKeepsFloats) {
    AsciiJsonWriter w;
    // Float prints the shortest text for a float, 0.1. Double gets the same value widened and has
    // to show the digits that tell it from the double 0.1.
    w.BeginObject()
        .Key("f")
        .Float(0.1f)
        .Key("d")
        .Double(0.1f)
        .Key("list")
        .BeginArray()
        .Int(1)
        .BeginObject()
        .EndObject();
    // JSON has no NaN, so null is written in its place.
    w.String("x").EndArray().Key("nan").Double(std::numeric_limits<double>::quiet_NaN()).EndObject();
    EXPECT_EQ(w.Text(), R"({"f":0.1,"d":0.10000000149011612,"list":[1,{},"x"],"nan":null})");
}

}  // namespace

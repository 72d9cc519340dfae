// The shared readers of raw server values: what a table reader runs, and the key path an error
// names from any depth. (The conversion rules have their tables in the player parse tests.)
#include "Engine/Utils/API/RawRead.h"

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace Engine::Utils;
namespace json = boost::json;

// Throws when the text is not valid JSON or its top level is not an object, so a mistyped literal
// fails the test.
json::object Raw(std::string_view text) {
    return json::parse(text).as_object();
}

// The key path and reason of the error read raises, or "none".
template <class Read>
std::string ErrorOf(Read&& read) {
    // Catches RawDataError alone; an exception of another type escapes and fails the test.
    try {
        read();
    } catch (const RawDataError& error) {
        return error.Key() + ": " + error.Reason();
    }
    return "none";
}

TEST(RawReadTest, ATableRunsEveryEntryInOrderOnlyWhenItIsADictionary) {
    const auto raw = Raw(R"({"items": {"b": {"n": 2}, "a": 7, "c": {"n": "3"}}, "list": [1], "null": null})");
    std::vector<std::string> seen;
    std::map<std::string, std::int32_t> read;
    EXPECT_TRUE(RawRead::Table(raw, "items", [&](std::string_view key, const json::value& entry) {
        seen.emplace_back(key);
        // The index expression creates the map entry before Int runs, so it is reached only for
        // objects. That is why "a", whose value is 7, is seen but missing from the result, while
        // the text "3" under "c" is converted.
        if (const auto* item = entry.if_object()) RawRead::Int(*item, "n", read[std::string(key)]);
    }));
    // The order is that of the JSON text, not the alphabet.
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(read, (std::map<std::string, std::int32_t>{{"b", 2}, {"c", 3}}));

    // A missing key, a list and a null all give false, without an error and without a call.
    for (const char* notATable : {"absent", "list", "null"}) {
        bool ran = false;
        EXPECT_FALSE(
            RawRead::Table(raw, notATable, [&](std::string_view, const json::value&) { ran = true; }));
        EXPECT_FALSE(ran) << notATable;
    }
}

TEST(RawReadTest, AnErrorNamesThePathOfKeysDownToTheValue) {
    const auto raw =
        Raw(R"({"t": {"7": {"amount": "x", "in": {"v": [1]}}, "8": 1, "9": {"id": 1}, "10": {"id": 1}}})");
    // The first error ends the walk, and the entries run in the order 7, 8, 9, 10, so each reader
    // decides by what it accepts which entry fails.
    const auto readAll = [&](auto readEntry) {
        return ErrorOf([&] { RawRead::Table(raw, "t", readEntry); });
    };
    // A conversion error, at one and at two levels below the table.
    EXPECT_EQ(readAll([](std::string_view, const json::value& entry) {
                  std::int32_t amount = 0;
                  if (const auto* item = entry.if_object()) RawRead::Int(*item, "amount", amount);
              }),
              "t/7/amount: Input string was not in a correct format.");
    EXPECT_EQ(readAll([](std::string_view, const json::value& entry) {
                  const auto* item = entry.if_object();
                  if (const auto* inner = item ? RawRead::FindObject(*item, "in") : nullptr) {
                      // FindObject adds nothing to the path, so Within has to supply "in". Table
                      // adds "t" and "7", and Require adds "v", which gives t/7/in/v.
                      RawRead::Within("in", [&] { RawRead::Require(*inner, "v", RawConvert::Int); });
                  }
              }),
              "t/7/in/v: The value cannot be converted to a whole number.");
    // An entry of the wrong kind refused, a required key missing, a duplicate table key.
    EXPECT_EQ(readAll([](std::string_view, const json::value& entry) { RawConvert::Object(entry); }),
              "t/8: A dictionary was expected.");
    EXPECT_EQ(readAll([](std::string_view key, const json::value& entry) {
                  if (key == "7") RawRead::Require(RawConvert::Object(entry), "id", RawConvert::Int);
              }),
              "t/7/id: the key is missing");
    std::map<std::int32_t, int> ids;
    EXPECT_EQ(readAll([&](std::string_view key, const json::value& entry) {
                  if (key == "9" || key == "10") {
                      const auto id = RawRead::Require(RawConvert::Object(entry), "id", RawConvert::Int);
                      // Entry 9 stores the id 1 first, so the error names entry 10, the later of
                      // the two.
                      RawRead::AddUnique(ids, id, 0, "id");
                  }
              }),
              "t/10/id: an earlier entry has the same value");
}

TEST(RawReadTest, AnAbsentKeyLeavesTheFieldAndAFailedOneToo) {
    const auto raw = Raw(R"({"n": 4, "bad": "x", "nan": "NaN"})");
    std::int32_t field = 9;
    EXPECT_FALSE(RawRead::Int(raw, "absent", field));
    EXPECT_EQ(field, 9);
    // A failed conversion throws before the field is written, so it still holds 9 afterwards. The
    // successful read comes last because it changes the field.
    EXPECT_EQ(ErrorOf([&] { RawRead::Int(raw, "bad", field); }),
              "bad: Input string was not in a correct format.");
    EXPECT_EQ(field, 9);
    float sum = 1;
    EXPECT_EQ(ErrorOf([&] { RawRead::Float(raw, "nan", sum); }), "nan: The value is not a finite number.");
    EXPECT_EQ(sum, 1.0f);
    EXPECT_TRUE(RawRead::Int(raw, "n", field));
    EXPECT_EQ(field, 4);
}

}  // namespace

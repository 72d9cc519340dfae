/*
 * Exercises the JSON converter through small described structs that cover numbers, enums,
 * optionals, pointers, times and containers. WriteDataJson turns a value into compact text,
 * ReadDataJson parses text into a new optional value, and FromJson merges parsed JSON into an
 * object that already exists. Conversion failures arrive as DataConversionError, whose text
 * carries the path to the bad member. The last test wraps a list in a DataObject, which writes
 * itself without the caller naming the type again.
 */
#include "Engine/LocalStorage/API/DataConverter.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Framework/Core/OrderedMap.h"

namespace ConverterTest {

using namespace Engine::LocalStorage;

enum class Kind : std::int32_t { None = 0, Big = 7 };

struct Inner {
    std::string Name;
    bool Flag = false;
    friend bool operator==(const Inner&, const Inner&) = default;
};
// The listed names become the JSON keys and their order becomes the output order. A field left out
// of the list is neither written nor read.
BOOST_DESCRIBE_STRUCT(Inner, (), (Name, Flag))

struct Base {
    std::int32_t Id = 0;
    friend bool operator==(const Base&, const Base&) = default;
};
BOOST_DESCRIBE_STRUCT(Base, (), (Id))

struct Record : Base {
    std::optional<std::string> Text;
    Kind Type = Kind::None;
    std::int64_t Big = 0;
    double Ratio = 0;
    float Share = 0;
    std::optional<std::vector<std::string>> Codes;
    Quillon::OrderedMap<std::int32_t, Inner> ById;
    std::map<std::string, std::int32_t> ByName;
    std::shared_ptr<Inner> Shared;
    std::optional<Inner> Maybe;
    Platform::DateTime When;
    boost::json::object Raw;
    std::set<std::int32_t> Set;
    std::list<Kind> Kinds;
    // Stays out of the description below, so the written text has no such key and reading leaves
    // the 5 alone.
    std::int32_t NotDescribed = 5;
};
BOOST_DESCRIBE_STRUCT(Record, (Base),
                      (Text, Type, Big, Ratio, Share, Codes, ById, ByName, Shared, Maybe, When, Raw, Set,
                       Kinds))

TEST(DataConverterTest, WritesMembersInOrderEnumsAsNumbersNullsAsNullAndIntegerKeysInDecimal) {
    Record record;
    record.Id = 3;
    record.Type = Kind::Big;
    // This is 2^53 + 1, which a double cannot hold: a detour through double would print
    // 9007199254740992.
    record.Big = 9007199254740993;
    record.Ratio = 0.5;
    // Widened to double, 0.1f would print as 0.10000000149011612, so the expected 0.1 needs the
    // float's own shortest form.
    record.Share = 0.1f;
    // The ordered map keeps insertion order, so 12 is written before -4. ByName below is a
    // std::map and comes out sorted, "a" before "b", although "b" went in first.
    record.ById[12] = Inner{"twelve", true};
    record.ById[-4] = Inner{"minus", false};
    record.ByName["b"] = 2;
    record.ByName["a"] = 1;
    record.When = Platform::DateTime(2024, 3, 5, 15, 7, 9, Platform::DateTimeKind::Utc);
    record.Raw["x"] = 1;
    record.Set = {3, 1};
    record.Kinds = {Kind::Big, Kind::None};
    EXPECT_EQ(
        WriteDataJson(record),
        "{\"Id\":3,\"Text\":null,\"Type\":7,\"Big\":9007199254740993,\"Ratio\":0.5,\"Share\":0.1,\"Codes\":"
        "null,"
        "\"ById\":{\"12\":{\"Name\":\"twelve\",\"Flag\":true},\"-4\":{\"Name\":\"minus\",\"Flag\":false}},"
        "\"ByName\":{\"a\":1,\"b\":2},\"Shared\":null,\"Maybe\":null,\"When\":\"2024-03-05T15:07:09."
        "0000000Z\","
        "\"Raw\":{\"x\":1},\"Set\":[1,3],\"Kinds\":[7,0]}");
}

TEST(DataConverterTest, ReadsBackWhatItWroteAndKeepsNullDistinctFromEmpty) {
    Record record;
    record.Id = -1;
    // An optional that holds an empty text has to come back set, not as null.
    record.Text = "";
    record.Codes = std::vector<std::string>{"en", ""};
    record.ById[1] = Inner{"\xC3\xA9t\xC3\xA9", true};
    record.Shared = std::make_shared<Inner>(Inner{"s", false});
    // An Inner with default values is still a value, so Maybe must be written as an object and not
    // as null.
    record.Maybe = Inner{};
    record.When = Platform::DateTime(2001, 1, 2, 3, 4, 5, Platform::DateTimeKind::Utc);
    const auto back = ReadDataJson<Record>(WriteDataJson(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id, -1);
    ASSERT_TRUE(back->Text);
    EXPECT_EQ(*back->Text, "");
    EXPECT_EQ(back->Codes, record.Codes);
    EXPECT_EQ(back->ById.Find(1)->Name, "\xC3\xA9t\xC3\xA9");
    ASSERT_TRUE(back->Shared);
    EXPECT_NE(back->Shared, record.Shared);  // a new object, never the source's
    EXPECT_EQ(*back->Shared, *record.Shared);
    EXPECT_TRUE(back->Maybe);
    EXPECT_EQ(back->When, record.When);
}

TEST(DataConverterTest, ReadingSetsOnlyThePresentMembersAndIgnoresUnknownOnes) {
    Record into;
    into.Id = 8;
    into.Text = "kept";
    into.Big = 4;
    // Merges into the object instead of building a new one. What null does depends on the member:
    // Text can be unset, while Id has no empty state and keeps its 8.
    FromJson(ParseDataJson(R"({"Big":5.0,"Text":null,"Unknown":[1,2],"Id":null})"), into);
    EXPECT_EQ(into.Id, 8);    // null into a plain member: kept
    EXPECT_FALSE(into.Text);  // null into a nullable one: unset
    EXPECT_EQ(into.Big, 5);   // a whole floating-point number is an integer
    FromJson(ParseDataJson(R"({"Big":-9223372036854775808.0})"), into);
    EXPECT_EQ(into.Big, std::numeric_limits<std::int64_t>::min());  // the lowest bound is exact
    EXPECT_EQ(into.NotDescribed, 5);
}

// Empty text and a JSON null both give an empty optional without raising. An empty object is a
// real value, so "{}" gives a list that is set and has no entries.
TEST(DataConverterTest, EmptyTextAndNullReadAsNothing) {
    EXPECT_FALSE(ReadDataJson<Record>(""));
    EXPECT_FALSE(ReadDataJson<Record>("null"));
    auto list = ReadDataJson<Quillon::OrderedMap<std::int32_t, Inner>>("{}");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

TEST(DataConverterTest, ValuesThatDoNotFitRaiseWithTheMemberPath) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (const auto& c : {
             Case{R"({"Id":"3"})", "$.Id: a whole number was expected, the data has a text"},
             Case{R"({"Id":3.5})", "$.Id: the number does not fit a Int32"},
             Case{R"({"Id":4294967296})", "$.Id: the number does not fit a Int32"},
             // 2^63 equals the double nearest to the int64 maximum: it must not pass the bound.
             Case{R"({"Big":9223372036854775808.0})", "$.Big: the number does not fit a Int64"},
             Case{R"({"Big":-9223372036854777856.0})", "$.Big: the number does not fit a Int64"},
             Case{R"({"ById":{"x":{}}})", "$.ById.x: the key \"x\" is no Int32"},
             Case{R"({"ById":{"1":{"Flag":1}}})",
                  "$.ById.1.Flag: a boolean was expected, the data has a number"},
             Case{R"({"Codes":[1]})", "$.Codes.0: a text was expected, the data has a number"},
             Case{R"({"When":"yesterday"})", "$.When: \"yesterday\" is no time"},
             Case{R"([1])", "$: an object was expected, the data has an array"},
             Case{R"({"Id":)", "The text is no JSON"},
         }) {
        try {
            ReadDataJson<Record>(c.json);
            // Reached only when nothing was thrown, so input that is wrongly accepted fails the
            // test.
            ADD_FAILURE() << c.json;
        } catch (const DataConversionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(DataConverterTest, DataObjectKeepsACopyAndWritesIt) {
    Quillon::OrderedMap<std::int32_t, Inner> list;
    list[2] = Inner{"two", false};
    DataObject data(list);
    // Added after the wrapping, so key 3 must not show up in the output.
    list[3] = Inner{"three", false};
    EXPECT_EQ(data.ToJson(), R"({"2":{"Name":"two","Flag":false}})");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    ASSERT_NE((data.As<Quillon::OrderedMap<std::int32_t, Inner>>()), nullptr);
    EXPECT_EQ(data.As<Inner>(), nullptr);
    EXPECT_EQ(DataObject().ToJson(), "null");
}

}  // namespace ConverterTest

// Counted texts: each language's plural rule picks the form, and the shipped terms read right for
// one and for two.
#include "Platform/Localization/PluralForms.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace Platform::Localization;

TEST(PluralRulesTest, EachLanguagePicksItsCategory) {
    struct Case {
        const char* code;
        std::int64_t count;
        PluralCategory category;
    };
    const Case cases[] = {
        {"en", 1, PluralCategory::One},      {"en", 0, PluralCategory::Other},
        {"en", 2, PluralCategory::Other},    {"en", -1, PluralCategory::One},
        {"de", 1, PluralCategory::One},      {"de", 21, PluralCategory::Other},
        // French and Portuguese put zero with one; a round million takes "many".
        {"fr", 0, PluralCategory::One},      {"fr", 1, PluralCategory::One},
        {"fr", 2, PluralCategory::Other},    {"fr", 1000000, PluralCategory::Many},
        {"pt", 0, PluralCategory::One},      {"pt", 2, PluralCategory::Other},
        {"es", 0, PluralCategory::Other},    {"es", 1, PluralCategory::One},
        {"es", 2000000, PluralCategory::Many}, {"it", 1, PluralCategory::One},
        {"it", 11, PluralCategory::Other},   {"jp", 1, PluralCategory::Other},
        {"xx", 1, PluralCategory::One},  // an unknown language reads as English
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluralCategoryOf(c.code, c.count), c.category) << c.code << " " << c.count;
}

TEST(FillTermTest, TheCountPicksTheFormAndFillsIt) {
    const std::string bingos = "{AMOUNT, plural, =0 {No bingo left} one {{AMOUNT} bingo left} other {{AMOUNT} bingos left}}";
    struct Case {
        std::string text;
        TermParameters parameters;
        const char* code;
        std::string shown;
    };
    const Case cases[] = {
        {bingos, {{"AMOUNT", "1"}}, "en", "1 bingo left"},
        {bingos, {{"AMOUNT", "2"}}, "en", "2 bingos left"},
        {bingos, {{"AMOUNT", "0"}}, "en", "No bingo left"},  // an exact number wins over the category
        {bingos, {{"AMOUNT", "1,250"}}, "en", "1,250 bingos left"},
        {bingos, {{"AMOUNT", "many"}}, "en", "many bingos left"},  // no number: "other"
        {bingos, {}, "en", "{AMOUNT} bingos left"},                // no count: "other", unfilled
        {bingos, {{"AMOUNT", "1"}}, "jp", "1 bingos left"},         // Japanese has only "other"
        // Two counts in one text, each with its own rule, among plain words.
        {"Won: {T, plural, one {{T} ticket} other {{T} tickets}}, {B, plural, one {{B} booster} other {{B} boosters}}!",
         {{"T", "1"}, {"B", "3"}}, "en", "Won: 1 ticket, 3 boosters!"},
        // A form may hold a counted part of its own.
        {"{A, plural, one {one card} other {{A} cards, {B, plural, one {one bingo} other {{B} bingos}}}}",
         {{"A", "2"}, {"B", "1"}}, "en", "2 cards, one bingo"},
        // A value is shown as given, never read as a counted part.
        {"{N, plural, other {{N}}}", {{"N", "{N, plural, other {x}}"}}, "en", "{N, plural, other {x}}"},
        // Broken parts stay as written: no "other", an unclosed form, a plain placeholder.
        {"{A, plural, one {x}} {A}", {{"A", "1"}}, "en", "{A, plural, one {x}} 1"},
        {"{A, plural, one {x} other {y}", {{"A", "1"}}, "en", "{A, plural, one {x} other {y}"},
        {"{0} of {A}", {{"A", "1"}}, "en", "{0} of 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(FillTerm(c.text, c.parameters, c.code), c.shown) << c.text;
}

TEST(FillTermTest, CountedPartsListTheirParameterAndKeys) {
    const auto parts = CountedPartsOf("{A, plural, one {{A} x {B, plural, few {y} other {z}}} other {w}} {C, plural, one {x}}");
    ASSERT_EQ(parts.size(), 2u);  // the one without "other" is no counted part
    EXPECT_EQ(parts[0].parameter, "A");
    EXPECT_EQ(parts[0].keys, (std::vector<std::string>{"one", "other"}));
    EXPECT_EQ(parts[1].parameter, "B");
    EXPECT_EQ(parts[1].keys, (std::vector<std::string>{"few", "other"}));
    EXPECT_TRUE(CountedPartsOf("Play {AMOUNT} rounds").empty());
}

TEST(FillTermTest, TheShippedEnglishCountedTextsReadRightForOneAndTwo) {
    std::ifstream in(std::string(HEATHMOOR_SOURCE_DIR) + "/data/Localization/en.json");
    std::stringstream file;
    file << in.rdbuf();
    const auto terms = boost::json::parse(file.str()).as_object();
    struct Case {
        const char* term;
        const char* parameter;
        const char* one;
        const char* two;
    };
    const Case cases[] = {
        {"quest_rounds_title", "AMOUNT", "Play 1 round", "Play 2 rounds"},
        {"quest_first_place_title", "AMOUNT", "Take 1st place 1 time", "Take 1st place 2 times"},
        {"quest_first_place", "AMOUNT", "Be the first to call bingo 1 time.", "Be the first to call bingo 2 times."},
        {"quest_bingo_title", "AMOUNT", "Win 1 bingo", "Win 2 bingos"},
        {"achievements/winBingo", "AMOUNT", "Win 1 bingo", "Win 2 bingos"},
        {"bingosLeft", "AMOUNT", "1 bingo left", "2 bingos left"},
        {"rewardsCardsPlayed", "CARDS", "1 card played", "2 cards played"},
        {"endedDaysAgo", "AMOUNT", "1 day ago", "2 days ago"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(terms.contains(c.term)) << c.term;
        const std::string text(terms.at(c.term).as_string());
        EXPECT_EQ(FillTerm(text, {{c.parameter, "1"}}, "en"), c.one);
        EXPECT_EQ(FillTerm(text, {{c.parameter, "2"}}, "en"), c.two);
    }
}

}  // namespace

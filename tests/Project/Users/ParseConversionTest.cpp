// One table per conversion rule of raw server values, each run through the whole parse chain on
// a key that uses the rule. A case whose value the rule cannot take must abandon the pass: the
// field keeps the value it had, and one error line names the key.
#include "ProjectUsersTestSupport.h"

#include "Engine/Utils/API/TimeUtil.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace ProjectUsersTesting;
using Engine::Utils::TimeUtil;

// One row of a rule's table. A row written with two values, such as {"1500", 1500}, leaves
// abandoned at false, so the value must be accepted and must give the expected result.
template <class T>
struct RuleCase {
    // A JSON string carries its own quotes here: R"("12")" is the text 12, while "12" is the
    // number 12, and a rule may treat the two differently.
    std::string value;  // JSON text of the raw value
    T expected{};
    bool abandoned = false;
};
// T can't be deduced from the string, so callers name it. Although expected isn't compared for
// such a row, the bool tables still read it to pick their baseline: T{} is false, so the stored
// value is true, and a pass that wrongly reset the field to false would show.
template <class T>
RuleCase<T> Abandons(std::string value) {
    return RuleCase<T>{std::move(value), T{}, true};
}

class ParseConversionTest : public ProjectUsersFixture {
protected:
    // form: the raw reply with "@" where the value goes; baseline: the value stored before each
    // case (picked so that a case's result differs from it); read: the field.
    template <class T>
    void CheckRule(const std::string& form, const std::string& errorKey,
                   const std::vector<RuleCase<T>>& cases,
                   std::function<std::string(const RuleCase<T>&)> baseline, std::function<T()> read,
                   std::function<void(const std::string&)> run) {
        // Works on a copy, so each value goes into a fresh form: {"coins": @} with 2.5 gives
        // {"coins": 2.5}. The form needs an "@", or replace throws std::out_of_range; only the
        // first one is filled.
        const auto with = [&](const std::string& value) {
            auto text = form;
            text.replace(text.find('@'), 1, value);
            return text;
        };
        // Each case stores the baseline first, so its outcome doesn't depend on what the case
        // before it left in the field.
        for (const auto& c : cases) {
            run(with(baseline(c)));
            // Reading the field back gives the baseline as a T, so the table needs no second,
            // typed form of it.
            const T before = read();
            // Counted after the baseline pass, because the error list grows from case to case and
            // only lines added by the tested value matter.
            const auto errors = Errors().size();
            run(with(c.value));
            if (c.abandoned) {
                EXPECT_EQ(read(), before) << c.value;
                // An assertion rather than an expectation, because the next line calls back(),
                // which is undefined on an empty list. When it fails it leaves CheckRule, skipping
                // the remaining cases, but the calling test goes on.
                ASSERT_EQ(Errors().size(), errors + 1) << c.value;
                // The quotes around the key keep a longer key that merely contains it from
                // matching. Nested keys are given as a path, such as payerInfo/sum.
                EXPECT_NE(Errors().back().find("\"" + errorKey + "\""), std::string::npos) << Errors().back();
            } else {
                EXPECT_EQ(read(), c.expected) << c.value;
                EXPECT_EQ(Errors().size(), errors) << c.value;
            }
        }
    }
    std::function<void(const std::string&)> Local() {
        return [this](const std::string& json) { Parse(json); };
    }
    // The id must stay the one that the read callback asks for; StringRule looks up "u1".
    std::function<void(const std::string&)> Other() {
        return [this](const std::string& json) { ParseAnother("u1", json); };
    }
};

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text must hold a
// whole number, though spaces around it are allowed, so "1.5" as text is abandoned while a bare
// 2.5 is rounded. One past the 32-bit maximum is abandoned rather than wrapped.
TEST_F(ParseConversionTest, IntRule) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    CheckRule<std::int32_t>(R"({"coins": @})", "coins",
                            {{"1500", 1500},
                             {"2.5", 2},
                             {"3.5", 4},
                             {"-2.5", -2},
                             {"1e3", 1000},
                             {"true", 1},
                             {"false", 0},
                             {R"("12")", 12},
                             {R"(" -3 ")", -3},
                             {"null", 0},
                             {"2147483647", max},
                             {"-2147483648", min},
                             Abandons<std::int32_t>("2147483648"),
                             Abandons<std::int32_t>("1e10"),
                             Abandons<std::int32_t>(R"("99999999999")"),
                             Abandons<std::int32_t>(R"("abc")"),
                             Abandons<std::int32_t>(R"("1.5")"),
                             Abandons<std::int32_t>("[]"),
                             Abandons<std::int32_t>("{}")},
                            [](const auto&) { return std::string("1000"); },
                            [&] { return player->GetCoins(); }, Local());
}

// 1e39 fits a double but exceeds the largest float, about 3.4e38; 1e400 exceeds even a double.
// Both must be abandoned, not stored as infinity.
TEST_F(ParseConversionTest, FloatRule) {
    CheckRule<float>(R"({"payerInfo": {"sum": @}})", "payerInfo/sum",
                     {{"30", 30.0f},
                      {"2.5", 2.5f},
                      {R"("2.5")", 2.5f},
                      {"1e-1", 0.1f},
                      {"true", 1.0f},
                      {"null", 0.0f},
                      Abandons<float>(R"("abc")"),
                      Abandons<float>("[1]"),
                      // Not a number and unbounded values: the text reader takes them, the rule not.
                      Abandons<float>(R"("NaN")"),
                      Abandons<float>(R"("nan")"),
                      Abandons<float>(R"("-Infinity")"),
                      Abandons<float>("1e39"),
                      Abandons<float>("1e400")},
                     [](const auto&) { return std::string("7"); }, [&] { return player->GetPayerInfo().Sum; },
                     Local());
}

// No row is abandoned: numbers keep their digits and booleans become capitalised words. The field
// is optional text, so the null row tells an empty text from a missing one.
TEST_F(ParseConversionTest, TextRule) {
    CheckRule<OptionalText>(R"({"firstName": @})", "firstName",
                            {{R"("Ann")", "Ann"},
                             {"12", "12"},
                             {"-3", "-3"},
                             {"0.5", "0.5"},
                             {"true", "True"},
                             {"false", "False"},
                             {"null", ""},  // the empty text, not none
                             {R"("")", ""}},
                            [](const auto&) { return std::string(R"("Base")"); },
                            [&] { return player->GetData()->GetComponent<UserDataComponent>()->FirstName; },
                            Local());
}

// No row is abandoned here either; even an empty object or array counts as true. Text is matched
// by spelling: "false" and "False" are false, but "FALSE" is true like other non-empty words,
// while text that reads as zero is false. The baseline is the opposite of the expected result, so
// a pass that stored nothing would fail.
TEST_F(ParseConversionTest, LooseBoolRule) {
    CheckRule<bool>(R"({"showPatterns": @})", "showPatterns",
                    {{R"("false")", false},
                     {R"("False")", false},
                     {R"("FALSE")", true},
                     {R"("0")", false},
                     {R"("0.0")", false},
                     {R"("no")", true},
                     {R"("")", false},
                     {"0", false},
                     {"2", true},
                     {"0.0", false},
                     {"null", false},
                     {"true", true},
                     {"false", false},
                     {"{}", true},
                     {"[]", true}},
                    [](const RuleCase<bool>& c) { return std::string(c.expected ? "false" : "true"); },
                    [&] { return player->GetShowPatterns(); }, Local());
}

// The value is converted to a whole number first and is true only if that equals 1, so 2 is false,
// unlike in the loose rule. The baseline pass also creates the "e" entry that at() needs.
TEST_F(ParseConversionTest, FlagRule) {
    CheckRule<bool>(R"({"collections": {"e": {"code": "e", "hallId": 1, "items": {}, "enabled": @}}})",
                    "collections/e/enabled",
                    {{"1", true},
                     {"2", false},
                     {"0", false},
                     {R"("1")", true},
                     {"true", true},
                     {"0.6", true},   // rounds to 1
                     {"1.5", false},  // rounds to 2
                     {"null", false},
                     Abandons<bool>(R"("x")"),
                     Abandons<bool>("{}")},
                    [](const RuleCase<bool>& c) { return std::string(c.expected ? "0" : "1"); },
                    [&] { return player->GetCollections()->at("e").Enabled; }, Local());
}

// Fractions are rounded before the conversion to a date, and null gives the same result as 0.
// 4294967296 is 2 to the power 32: cut to 32 bits it would become 0 and store the epoch, so the
// row demands that it be abandoned.
TEST_F(ParseConversionTest, TimeRule) {
    const auto epoch = TimeUtil::Epoch();
    CheckRule<Platform::DateTime>(R"({"lastDailyBonusTime": @})", "lastDailyBonusTime",
                                  {{"0", epoch},
                                   {"86400", TimeUtil::ToDateTime(86400)},
                                   {R"("60")", TimeUtil::ToDateTime(60)},
                                   {"1.5", TimeUtil::ToDateTime(2)},
                                   {"-1", TimeUtil::ToDateTime(-1)},
                                   {"null", epoch},
                                   Abandons<Platform::DateTime>(R"("x")"),
                                   Abandons<Platform::DateTime>("4294967296")},
                                  [](const auto&) { return std::string("5"); },
                                  [&] { return player->GetLastDailyBonusTime(); }, Local());
    // The last row is abandoned, so the time read here is the one its baseline, 5, stored.
    EXPECT_EQ(player->GetLastDailyBonusTime().Kind(), Platform::DateTimeKind::Utc);
}

// Any non-zero number is true without rounding: 0.5 is true, though rounding to even would make it
// 0. Text has to be true or false, with "TRUE" accepted as well, and "yes" is abandoned where the
// loose rule takes "no" as true.
TEST_F(ParseConversionTest, BoolRule) {
    CheckRule<bool>(R"({"achievements": {"a": {"idAchievements": 1, "completed": @}}})",
                    "achievements/a/completed",
                    {{"true", true},
                     {"1", true},
                     {"0", false},
                     {"0.5", true},
                     {R"("TRUE")", true},
                     {R"("false")", false},
                     {"null", false},
                     Abandons<bool>(R"("yes")"),
                     Abandons<bool>("[]")},
                    [](const RuleCase<bool>& c) { return std::string(c.expected ? "false" : "true"); },
                    [&] { return player->GetAchievements()->at(0).Completed; }, Local());
}

// The strict counterpart of TextRule: numbers and booleans are abandoned instead of being turned
// into text, and null gives no value at all, while "" stays an empty text.
TEST_F(ParseConversionTest, StringRule) {
    CheckRule<OptionalText>(R"({"rank": {"code": @}})", "rank/code",
                            {{R"("gold")", "gold"},
                             {"null", std::nullopt},
                             {R"("")", ""},
                             Abandons<OptionalText>("5"),
                             Abandons<OptionalText>("true"),
                             Abandons<OptionalText>("{}")},
                            [](const auto&) { return std::string(R"("base")"); },
                            [&] { return others->GetPlayerRank("u1").Code; }, Other());
}

}  // namespace

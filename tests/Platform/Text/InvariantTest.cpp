/*
 * Fixes the text form of numbers and booleans, independent of any locale: shortest round-trip
 * output, format patterns, parsing and rounding. Most tests are tables of input and expected
 * result run through one loop, so a new case is usually one more row. Formatting and parsing meet
 * in the first test, where the printed text of a finite double must parse back to the same value.
 * Failure shows in two ways: parsers return no value, while bad patterns and out-of-range
 * conversions throw.
 */
#include "Platform/Text/Invariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using namespace Platform;

TEST(InvariantTest, ShortestRoundTripText) {
    // The rows sit on both sides of each change of notation. 1e14 is written out and 1e15 gets an
    // exponent; 0.0001 is written out and 0.00001 becomes 1E-05. The exponent has a sign and at
    // least two digits.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-60.0, "-60"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.5, "1.5"},
        {100000000000000.0, "100000000000000"},
        {1e15, "1E+15"},
        {123456789012345680000.0, "1.2345678901234568E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.25e-7, "-1.25E-07"},
        {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Invariant::ToString(c.value), c.text);
        // NaN compares unequal even to itself, so the equality check cannot cover it. Parsing of
        // NaN and infinity is tested on its own further down.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(Invariant::ParseDouble(c.text), c.value) << c.text;
        }
    }
    EXPECT_EQ(Invariant::ToString(0.1f), "0.1");
    EXPECT_EQ(Invariant::ToString(16777216.0f), "16777216");
    // A float changes to an exponent earlier than a double does: 1e8f already has one, while
    // 16777216 is still written out.
    EXPECT_EQ(Invariant::ToString(1e8f), "1E+08");
    EXPECT_EQ(Invariant::ToString(true), "True");
    EXPECT_EQ(Invariant::ToString(false), "False");
    EXPECT_EQ(Invariant::ToString(-42), "-42");
    EXPECT_EQ(Invariant::ToString(std::uint64_t{18446744073709551615u}), "18446744073709551615");
}

TEST(InvariantTest, NumberPatterns) {
    // A letter with an optional number is a standard pattern; the rest are custom ones, with
    // sections for positive, negative and zero split by semicolons. Rounding comes before the
    // choice of section and sign: 0.004 under "0.00;(0.00);zero" rounds to 0.00 and takes the zero
    // section, and -0.001 under F2 loses its minus.
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } doubles[] = {
        {1234.5, "N0", "1,235"},
        {1234.5678, "N", "1,234.57"},
        {-1234.5, "N1", "-1,234.5"},
        {2.675, "F2", "2.68"},  // 15 significant digits first, then half away from zero
        {0.125, "F2", "0.13"},
        {-0.125, "F2", "-0.13"},
        {-0.001, "F2", "0.00"},
        {2.5, "F0", "3"},
        {1.0, "F", "1.00"},
        {123456.789, "E2", "1.23E+005"},
        {0.0, "e3", "0.000e+000"},
        {0.256, "P1", "25.6 %"},
        {12345.678, "G3", "1.23E+04"},
        {0.5, "G", "0.5"},
        {1.5, "0.##", "1.5"},
        {1.0, "0.##", "1"},
        {1.005, "0.##", "1.01"},
        {0.0, "0.##", "0"},
        {0.0, "#", ""},
        {1234567.891, "#,0", "1,234,568"},
        {1234567.891, "#,0.00", "1,234,567.89"},
        {-5.0, "0;(0)", "(5)"},
        {0.0, "0;(0);zero", "zero"},
        {0.004, "0.00;(0.00);zero", "zero"},
        {5.0, "00.0", "05.0"},
        {0.5, "#.#", ".5"},
        {0.123, "0.0%", "12.3%"},
        {1234.0, "0.00E+00", "1.23E+03"},
        {0.00123, "0.0e0", "1.2e-3"},
        {42.0, "'#'0 \\x", "#42 x"},
    };
    for (const auto& c : doubles)
        EXPECT_EQ(Invariant::Format(c.value, c.pattern), c.text) << c.pattern << " " << c.value;

    // A comma right before the point or the end of the number divides by 1000, while one between
    // digit places groups. So 1229 under "#,.##" is 1.229 and prints 1.23, and 1004 is 1.004,
    // rounds to 1.00 and prints 1, as # drops trailing zeros. Two such commas divide by a million,
    // three by a billion.
    const struct {
        long long value;
        const char* pattern;
        const char* text;
    } integers[] = {
        {1229, "#,.##", "1.23"},
        {1994, "#,.##", "1.99"},
        {1004, "#,.##", "1"},
        {10000, "#,.#", "10"},
        {999499, "#,.", "999"},
        {1229567, "#,,.##", "1.23"},
        {2142483647, "#,,,.##", "2.14"},
        {1234567, "#,0", "1,234,567"},
        {-1234567, "#,0", "-1,234,567"},
        {0, "#,0", "0"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {1234, "N0", "1,234"},
        {1234, "N", "1,234.00"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {12345, "G2", "1.2E+04"},
        {9223372036854775807LL, "G", "9223372036854775807"},
        {7, "", "7"},
    };
    for (const auto& c : integers)
        EXPECT_EQ(Invariant::Format(c.value, c.pattern), c.text) << c.pattern << " " << c.value;
    // An int has 32 bits and so gives 8 hex digits; the same value as a 64-bit integer gives 16.
    EXPECT_EQ(Invariant::Format(-1, "X"), "FFFFFFFF");  // the type's own width
    EXPECT_EQ(Invariant::Format(static_cast<std::int64_t>(-1), "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Invariant::Format(0.1f, "R"), "0.1");
    EXPECT_EQ(Invariant::Format(std::numeric_limits<double>::quiet_NaN(), "F2"), "NaN");
    // D and X apply to integers only and Q is no known letter, so a double with any of these
    // throws.
    for (const char* bad : {"Q", "D2", "X"})
        EXPECT_THROW((void)Invariant::Format(1.5, bad), std::invalid_argument) << bad;
}

TEST(InvariantTest, Parsing) {
    // Outer blanks, a sign and group commas after the first digit are accepted. Too small and too
    // large differ: 1E-400 becomes 0, but 1e400 gives no value instead of infinity.
    const struct {
        const char* text;
        std::optional<double> value;
    } doubles[] = {
        {"1.5", 1.5},
        {"  -2.5e3 ", -2500.0},
        {"+7", 7.0},
        {"1,234.5", 1234.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E-400", 0.0},
        {"1e400", std::nullopt},
        {"", std::nullopt},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"abc", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : doubles) EXPECT_EQ(Invariant::ParseDouble(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isnan(*Invariant::ParseDouble("nan")));
    EXPECT_EQ(Invariant::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Invariant::ParseSingle("0.1"), 0.1f);
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the range check has to
    // use the narrower type.
    EXPECT_EQ(Invariant::ParseSingle("1e39"), std::nullopt);

    EXPECT_EQ(Invariant::ParseInt64(" -12 "), -12);
    EXPECT_EQ(Invariant::ParseInt64("+12"), 12);
    // One above the largest 64-bit value, 9223372036854775807. Integers also refuse the point and
    // the group commas that ParseDouble takes.
    EXPECT_EQ(Invariant::ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(Invariant::ParseInt64("1.0"), std::nullopt);
    EXPECT_EQ(Invariant::ParseInt64("1,000"), std::nullopt);
    EXPECT_EQ(Invariant::ParseInt64("+-1"), std::nullopt);
    EXPECT_EQ(Invariant::ParseInt32("2147483648"), std::nullopt);
    // The lowest value has no positive counterpart in 32 bits, so a parser that reads the digits
    // first and negates afterwards must not overflow here.
    EXPECT_EQ(Invariant::ParseInt32("-2147483648"), INT32_MIN);

    EXPECT_EQ(Invariant::ParseBool(" TRUE "), true);
    EXPECT_EQ(Invariant::ParseBool("False"), false);
    EXPECT_EQ(Invariant::ParseBool("1"), std::nullopt);
}

TEST(InvariantTest, Rounding) {
    // The two columns differ only at exact halves: 2.5 goes to the even 2 in one and away from
    // zero to 3 in the other. The -0.0 row matches a plain 0 as well, since the two compare equal.
    const struct {
        double value;
        int even;
        double away;
    } cases[] = {
        {0.5, 0, 1.0},    {1.5, 2, 2.0},    {2.5, 2, 3.0},   {-2.5, -2, -3.0}, {-3.5, -4, -4.0},
        {2.4999, 2, 2.0}, {2.5001, 3, 3.0}, {-0.4, 0, -0.0}, {7.0, 7, 7.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Invariant::ToInt32(c.value), c.even) << c.value;
        EXPECT_EQ(Invariant::RoundHalfAwayFromZero(c.value), c.away) << c.value;
    }
    // The double nearest to 1.005 lies slightly below it, yet the result is 1.01, so the decimal
    // value decides and not the binary one.
    EXPECT_EQ(Invariant::RoundHalfAwayFromZero(1.005, 2), 1.01);
    // Negative digits round to the left of the point: -1234.5678 is -12.345678 hundreds, which
    // gives -12 and so -1200.
    EXPECT_EQ(Invariant::RoundHalfAwayFromZero(-1234.5678, -2), -1200.0);
    // The range is judged after rounding. 2147483647.4 rounds down to the maximum and
    // -2147483648.5 to the even minimum, while 2147483647.5 rounds to the even 2147483648 and is
    // out of range.
    EXPECT_EQ(Invariant::ToInt32(2147483647.4), INT32_MAX);
    EXPECT_EQ(Invariant::ToInt32(-2147483648.5), INT32_MIN);
    EXPECT_THROW(Invariant::ToInt32(2147483647.5), std::out_of_range);
    EXPECT_THROW(Invariant::ToInt32(std::nan("")), std::out_of_range);
    EXPECT_EQ(Invariant::ToInt64(4.5), 4);
    // The largest 64-bit integer is about 9.22e18, so 9.3e18 cannot be converted.
    EXPECT_THROW(Invariant::ToInt64(9.3e18), std::out_of_range);
}

}  // namespace

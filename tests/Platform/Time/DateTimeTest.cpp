/*
 * Pins down the behaviour of DateTime and TimeSpan: calendar fields, tick arithmetic, zone
 * conversion, text forms and parsing. The DateTime tests run on a fixture that puts a hand-set
 * clock source into Clock before a test and takes it out afterwards, so local times and the
 * current time come from the source and not from the machine. The TimeSpan tests need no clock and
 * use no fixture. Text forms are checked through tables of value, format and expected text,
 * followed by lists of input that must be refused: formatting throws, while parsing returns an
 * empty optional.
 */
#include "Platform/Time/DateTime.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "Platform/Engine/Clock.h"

namespace {

using namespace Platform;
using namespace std::chrono_literals;

// A time zone with daylight saving: +1 h in winter, +2 h from 2024-03-31 01:00 UTC.
class DstClockSource final : public IClockSource {
public:
    // Returns whatever a test last stored in the public field, so time stands still until the test
    // changes it.
    UtcTimePoint UtcNow() const override { return now; }
    // The argument is a UTC instant, and the switch moment itself already counts as summer. There
    // is no switch back, so a date in December 2024 still gets +2 h; dates used as winter here
    // must lie before the switch.
    std::chrono::seconds UtcOffset(UtcTimePoint at) const override {
        return at >= switchAt ? std::chrono::seconds(2h) : std::chrono::seconds(1h);
    }
    SteadyTimePoint SteadyNow() const override { return {}; }
    // Returns at once; together with the constant steady time, nothing run on this source really
    // waits.
    void SleepUntil(SteadyTimePoint) override {}
    UtcTimePoint now{};
    // At this instant local time jumps from 02:00 to 03:00, so local times between the two do not
    // exist in this zone.
    UtcTimePoint switchAt = DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc).ToTimePoint();
};

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new source per test, so a time set in one test cannot leak into the next.
        source = std::make_shared<DstClockSource>();
        Clock::SetSource(source);
    }
    // Clock holds its source statically, so without the reset the fake zone would stay in force
    // for tests that run later.
    void TearDown() override { Clock::ResetSource(); }
    // Kept by the fixture so that a test can still change the time after the source is installed.
    std::shared_ptr<DstClockSource> source;
};

TEST_F(DateTimeTest, ComponentsAndCalendar) {
    const DateTime dt(2024, 2, 29, 13, 5, 9, 42, DateTimeKind::Utc);
    EXPECT_EQ(dt.Year(), 2024);
    EXPECT_EQ(dt.Month(), 2);
    EXPECT_EQ(dt.Day(), 29);
    EXPECT_EQ(dt.Hour(), 13);
    EXPECT_EQ(dt.Minute(), 5);
    EXPECT_EQ(dt.Second(), 9);
    EXPECT_EQ(dt.Millisecond(), 42);
    EXPECT_EQ(dt.DayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January plus 29 of February: the count starts at 1, not 0.
    EXPECT_EQ(dt.DayOfYear(), 60);
    EXPECT_EQ(dt.TimeOfDay(), TimeSpan(0, 13, 5, 9, 42));
    // The right side has no kind while the left comes from a UTC value; this holds because
    // equality ignores the kind.
    EXPECT_EQ(dt.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), DateTime(1970, 1, 1).Ticks());
    // Midnight of the last day plus one day less a tick is 9999-12-31 23:59:59.9999999, the
    // highest value there is.
    EXPECT_EQ(DateTime(9999, 12, 31).AddTicks(TimeSpan::TicksPerDay - 1).Ticks(), DateTime::MaxTicks);
    // 2023 is no leap year. Fields out of range are refused and not carried over, so hour 24 does
    // not become midnight of the next day.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    // A default DateTime sits at the lower end of the range, so one second back already leaves it.
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticComparisonAndMonths) {
    const DateTime a(2024, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    // The day is cut to the length of the target month: 31 January plus one month would be 31
    // February and becomes the 29th. Going back two months crosses the year and lands on 30
    // November.
    EXPECT_EQ(a.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(a.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ((a + TimeSpan(1, 0, 0)) - a, TimeSpan(1, 0, 0));
    // 1.0005 s is 1000.5 ms and goes up to 1001, which leaves 1 in the millisecond field; cutting
    // off the fraction would leave 0.
    EXPECT_EQ(a.AddSeconds(1.0005).Millisecond(), 1);  // rounded to whole milliseconds
    // The half is rounded away from zero on the negative side too: -0.5 ms becomes -1 ms, not 0.
    EXPECT_EQ(a.AddSeconds(-0.0005), a.AddMilliseconds(-1));
    // Needs its own check, since the equality tests above would pass with a wrong kind.
    EXPECT_EQ(a.AddMonths(1).Kind(), DateTimeKind::Utc);
    // Equality looks at ticks only, as the runtime does.
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Local), DateTime(2024, 1, 1, DateTimeKind::Utc));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
}

TEST_F(DateTimeTest, LocalConversionFollowsTheInjectedZone) {
    const DateTime winterUtc(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    const DateTime winterLocal = winterUtc.ToLocalTime();
    EXPECT_EQ(winterLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(winterLocal.Hour(), 13);
    // Compares ticks to show that the way back takes off the same hour that was added.
    EXPECT_EQ(winterLocal.ToUniversalTime().Ticks(), winterUtc.Ticks());
    const DateTime summerLocal(2024, 6, 1, 12, 0, 0, DateTimeKind::Local);
    // June lies after the switch, so 12:00 local less 2 h is 10:00 UTC.
    EXPECT_EQ(summerLocal.ToUniversalTime().Hour(), 10);
    // Unspecified is read as local by ToUniversalTime and as UTC by ToLocalTime.
    EXPECT_EQ(DateTime(2024, 6, 1, 12, 0, 0).ToUniversalTime().Hour(), 10);
    EXPECT_EQ(DateTime(2024, 6, 1, 12, 0, 0).ToLocalTime().Hour(), 14);
    // Just after the switch (03:30 local = 01:30 UTC) the summer offset applies.
    EXPECT_EQ(DateTime(2024, 3, 31, 3, 30, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 1);
    // Far ends do not overflow the system clock's range.
    EXPECT_EQ(DateTime::MinValue().ToLocalTime().Hour(), 1);
    // Adding the 2 h offset would pass the upper end of the range, so the conversion stops at the
    // maximum instead of throwing as AddTicks does.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());

    source->now = DateTime(2024, 5, 17, 22, 30, 0, DateTimeKind::Utc).ToTimePoint();
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 17, 22, 30, 0));
    // 22:30 UTC plus 2 h crosses midnight, so the local date is the 18th while the UTC date is
    // still the 17th. Today must follow the local one.
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 18, 0, 30, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 5, 18));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromTimePoint(source->now).ToTimePoint(), source->now);
}

TEST_F(DateTimeTest, CustomAndStandardFormats) {
    const DateTime utc(2024, 5, 7, 20, 3, 9, 45, DateTimeKind::Utc);
    // Hour 0 brings out the 12 AM case, and 1234567 ticks fill the seven fraction digits with
    // distinct figures.
    const DateTime morning = DateTime(2024, 5, 7, 0, 3, 9).AddTicks(1234567);
    const DateTime local(2024, 1, 2, 3, 4, 5, DateTimeKind::Local);
    // A single letter is a standard format and a longer text a custom one, hence "d" gives the
    // whole date but "%d" just the day. F drops trailing zeros, and the dot before it when no
    // digit is left: "ss.FFF" gives "09". The "o" suffix follows the kind: Z for UTC, the offset
    // for local, nothing for unspecified.
    const struct {
        DateTime value;
        const char* format;
        const char* expected;
    } cases[] = {
        {utc, "hh:mm:ss", "08:03:09"},
        {morning, "hh:mm:ss tt", "12:03:09 AM"},
        {utc, "h:m:s t", "8:3:9 P"},
        {utc, "HH:mm:ss", "20:03:09"},
        {utc, "yyyy-MM-dd", "2024-05-07"},
        {utc, "dd.MM.yyyy HH:mm:ss", "07.05.2024 20:03:09"},
        {utc, "d/M/yy", "7/5/24"},
        {utc, "ddd, dd MMM yyyy", "Tue, 07 May 2024"},
        {utc, "dddd MMMM", "Tuesday May"},
        {utc, "HH:mm:ss.fff", "20:03:09.045"},
        {utc, "ss.FFF", "09.045"},
        {DateTime(2024, 5, 7, 20, 3, 9), "ss.FFF", "09"},
        {morning, "fffffff", "1234567"},
        {utc, "'Day' d \\a\\t H'h'", "Day 7 at 20h"},
        {utc, "\"q\\'\"", "q'"},
        {utc, "%d", "7"},
        {utc, "yyyyy", "02024"},
        {utc, "o", "2024-05-07T20:03:09.0450000Z"},
        {local, "o", "2024-01-02T03:04:05.0000000+01:00"},
        {DateTime(2024, 1, 2, 3, 4, 5), "o", "2024-01-02T03:04:05.0000000"},
        {local, "zzz|zz|z|K", "+01:00|+01|+1|+01:00"},
        {utc, "zzz", "+00:00"},
        {utc, "s", "2024-05-07T20:03:09"},
        {utc, "u", "2024-05-07 20:03:09Z"},
        {utc, "G", "05/07/2024 20:03:09"},
        {utc, "d", "05/07/2024"},
        {utc, "R", "Tue, 07 May 2024 20:03:09 GMT"},
        {utc, "T", "20:03:09"},
        {utc, "t", "20:03"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(utc.ToString(), "05/07/2024 20:03:09");
    // The colons inside the format must survive fmt's own syntax, where the first colon separates
    // the argument index from the format.
    EXPECT_EQ(fmt::format("{0:hh:mm:ss} - [{1}] ", utc, "X"), "08:03:09 - [X] ");
    EXPECT_EQ(fmt::format("{}", utc), "05/07/2024 20:03:09");
    // An unknown standard letter, an unclosed quote, eight fraction digits where ticks give seven,
    // a backslash with nothing after it, and a lone percent sign.
    for (const char* bad : {"q", "'open", "ffffffff", "x\\", "%"}) {
        EXPECT_THROW((void)utc.ToString(bad), std::invalid_argument) << bad;
    }
}

TEST_F(DateTimeTest, IsoRoundTripAndParse) {
    // Covers the three kinds and both ends of the range. The extra ticks would be lost if the text
    // kept fewer than seven fraction digits.
    const DateTime values[] = {DateTime(2024, 5, 7, 20, 3, 9, DateTimeKind::Utc).AddTicks(1234567),
                               DateTime(1999, 12, 31, 23, 59, 59, DateTimeKind::Local), DateTime(1, 1, 1),
                               DateTime::MaxValue()};
    for (const auto& v : values) {
        const auto back = DateTime::TryParseIso(v.ToString("o"));
        // Stops the test here on failure, because the lines below dereference the optional.
        ASSERT_TRUE(back.has_value()) << v.ToString("o");
        EXPECT_EQ(back->Ticks(), v.Ticks());
        EXPECT_EQ(back->Kind(), v.Kind());
    }
    EXPECT_EQ(DateTime::TryParseIso("2024-05-07")->Ticks(), DateTime(2024, 5, 7).Ticks());
    EXPECT_EQ(DateTime::TryParseIso("2024-05-07 20:03:09Z")->Kind(), DateTimeKind::Utc);
    // An explicit offset is converted to local time: 12:00-03:00 is 15:00 UTC, 16:00 here.
    EXPECT_EQ(DateTime::TryParseIso("2024-01-02T12:00:00-03:00")->Hour(), 16);
    // Among these, the month lacks its leading zero, 30 February does not exist, and a dot is
    // followed by no digits. Text left over after a valid date is refused as well.
    for (const char* bad : {"", "2024-5-07", "2024-02-30", "2024-05-07T25:00", "2024-05-07T10:00:00Q",
                            "2024-05-07T10:00:00.", "2024-05-07x"}) {
        EXPECT_FALSE(DateTime::TryParseIso(bad).has_value()) << bad;
    }
}

TEST(TimeSpanTest, ConstructionAndComponents) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // The sign is carried by the components and not just by the total.
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan(1500ms), TimeSpan::FromMilliseconds(1500));
    // 93784 s is 86400 + 7200 + 180 + 4, that is 1 day, 2 h, 3 min and 4 s; the format table below
    // uses the same number.
    EXPECT_EQ(TimeSpan::FromSeconds(93784).ToDuration(), std::chrono::seconds(93784));
    // Whole milliseconds, half away from zero.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).TotalTicks(), 10'000'000 + 0);
    // Half a millisecond becomes a whole one, which is 10,000 ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).TotalTicks(), 10'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).TotalTicks(), -10'000);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::out_of_range);
    // Three arguments are hours, minutes and seconds, and 61 minutes are not reduced to a valid
    // minute field first.
    EXPECT_LT(TimeSpan(1, 0, 0), TimeSpan(0, 61, 0));
}

TEST(TimeSpanTest, TextForms) {
    // Five million ticks are half a second, at ten million to the second.
    const TimeSpan big = TimeSpan(1, 2, 3, 4) + TimeSpan(5'000'000);
    // "c" leaves out zero days and writes either seven fraction digits or none; "G" writes both in
    // full. In custom forms separators must be quoted or escaped, and larger units are dropped,
    // not folded in: 3725 s is 1:02:05, so minutes and seconds give "02:05". The minimum is one
    // tick larger in size than the maximum, so its sign cannot simply be flipped in 64 bits.
    const struct {
        TimeSpan value;
        const char* format;
        const char* expected;
    } cases[] = {
        {big, "c", "1.02:03:04.5000000"},
        {TimeSpan(2, 3, 4), "c", "02:03:04"},
        {-TimeSpan(1, 2, 3, 4), "c", "-1.02:03:04"},
        {big, "g", "1:2:03:04.5"},
        {TimeSpan(2, 3, 4), "g", "2:03:04"},
        {TimeSpan(2, 3, 4), "G", "0:02:03:04.0000000"},
        {TimeSpan::FromSeconds(93784), "d'd 'hh'\\h 'mm\\m", "1d 02h 03m"},
        {TimeSpan::FromSeconds(7384), "hh'\\h 'mm'\\m 'ss\\s", "02h 03m 04s"},
        {TimeSpan::FromSeconds(93784), "d'\\:'hh'\\:'mm", "1:02:03"},
        {TimeSpan::FromSeconds(3725), "mm'\\:'ss", "02:05"},
        {-TimeSpan::FromSeconds(3725), "mm\\:ss", "02:05"},  // no sign in custom forms
        {TimeSpan::FromSeconds(86400), "d\\.hh", "1.00"},
        {TimeSpan::FromSeconds(5), "dd\\.h\\:m\\:s", "00.0:0:5"},
        {big, "s\\.fff", "4.500"},
        {big, "s\\.FFF", "4.5"},
        {TimeSpan(0, 0, 4), "s\\.FFF", "4."},
        {TimeSpan::MinValue(), "c", "-10675199.02:48:05.4775808"},
        {TimeSpan::MaxValue(), "%d", "10675199"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(big.ToString(), "1.02:03:04.5000000");
    EXPECT_EQ(fmt::format("{0:mm\\:ss}|{1}", TimeSpan(0, 3, 4), TimeSpan(0, 3, 4)), "03:04|00:03:04");
    // A bare colon is refused here, unlike in DateTime formats. The rest are too many repeats of a
    // letter, an unclosed quote and an unknown letter.
    for (const char* bad : {"hh:mm", "hhh", "fffffffff", "ddddddddd", "'x", "x"}) {
        EXPECT_THROW((void)big.ToString(bad), std::invalid_argument) << bad;
    }
}

TEST(TimeSpanTest, ParsesTheConstantForm) {
    const TimeSpan values[] = {TimeSpan(), TimeSpan(1, 2, 3, 4) + TimeSpan(5'000'001), -TimeSpan(0, 0, 1),
                               TimeSpan::MaxValue()};
    // Compares the optional itself with the value, so a failed parse fails the test without being
    // dereferenced.
    for (const auto& v : values) EXPECT_EQ(TimeSpan::TryParse(v.ToString()), v) << v.ToString();
    // A bare number means days, and blanks around it are ignored.
    EXPECT_EQ(TimeSpan::TryParse(" 3 "), TimeSpan(3, 0, 0, 0));
    EXPECT_EQ(TimeSpan::TryParse("10:30"), TimeSpan(10, 30, 0));
    // Minutes of 60 and hours of 24 are refused, not carried into the next unit.
    for (const char* bad : {"", "-", "1:60", "24:00", "1.2.3", "1:2:3x", "abc"}) {
        EXPECT_FALSE(TimeSpan::TryParse(bad).has_value()) << bad;
    }
}

}  // namespace

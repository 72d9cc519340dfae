#pragma once
// Calendar times and durations as the game's files, logs and server values carry them.
//
// DateTime: 100 ns ticks since 0001-01-01 00:00:00 of the proleptic Gregorian calendar plus a
// kind (Utc, Local, Unspecified). Comparisons look at the ticks only, never at the kind, so a
// local and a UTC value with the same wall-clock reading compare equal.
// TimeSpan: a signed count of 100 ns ticks.
//
// The UTC offset used by ToLocalTime/ToUniversalTime and the "now" readings come from
// Platform::Clock, so tests set both with Clock::SetSource(ManualClockSource).
//
// Text forms (invariant culture): DateTime::ToString takes the standard one-letter formats
// ("o", "s", "u", "d", "G", ...) and the custom patterns ("hh:mm:ss", "yyyy-MM-dd",
// "dd.MM.yyyy HH:mm:ss", "'quoted'", "\\x" ...). TimeSpan::ToString takes "c", "g", "G" and custom
// patterns ("d'd 'hh'h'", "mm\\:ss", ...). A pattern that cannot be formatted raises
// std::invalid_argument. fmt understands both types: fmt::format("{0:hh:mm:ss}", dt).
#include <algorithm>
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "Platform/Time/TimeFwd.h"  // keeps the declarations there in step with these

namespace Platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}
    // Any std::chrono duration, cut toward zero to whole ticks.
    template <class Rep, class Period>
    constexpr explicit TimeSpan(std::chrono::duration<Rep, Period> d)
        : _ticks(std::chrono::duration_cast<Ticks>(d).count()) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // The runtime the game was built on rounds these to whole milliseconds, half away from
    // zero (FromSeconds(1.0005) is 1.001 s); the duration texts rely on that.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    constexpr std::int64_t TotalTicks() const { return _ticks; }
    constexpr std::int64_t GetTicks() const { return _ticks; }
    // Components carry the sign of the span (as in -1.02:03:04 -> Days -1, Hours -2).
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    constexpr Ticks ToDuration() const { return Ticks(_ticks); }
    constexpr TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }
    constexpr TimeSpan Negate() const { return TimeSpan(-_ticks); }

    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        _ticks += o._ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        _ticks -= o._ticks;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "c" (also the default): [-][d.]hh:mm:ss[.fffffff]
    // "g": [-][d:]h:mm:ss[.FFFFFFF]     "G": [-]d:hh:mm:ss.fffffff
    // custom: d..dddddddd, h hh, m mm, s ss, f..fffffff, F..FFFFFFF, 'literal', "literal",
    // \x, %x. Custom components never carry a sign. Any other character raises
    // std::invalid_argument, as does an over-long element (hhh, ffffffff).
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    // Reads the "c" form ([-][d.]hh:mm:ss[.fffffff], also d or hh:mm); nullopt when malformed.
    static std::optional<TimeSpan> TryParse(std::string_view text);

private:
    std::int64_t _ticks = 0;
};

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;  // 0001-01-01 00:00:00, Unspecified
    // Raises std::out_of_range outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Raise std::out_of_range for a date or time that does not exist (month 13, 30 February...).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // A system clock time point is an instant: the result is its UTC reading, kind Utc.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point tp);
    // A local wall-clock reading, kind Local.
    static DateTime FromLocalTime(std::chrono::local_time<std::chrono::system_clock::duration> lt);
    // The instant this value stands for (Local and Unspecified are converted from local time).
    std::chrono::system_clock::time_point ToTimePoint() const;

    static DateTime UtcNow();
    static DateTime Now();    // local, kind Local
    static DateTime Today();  // local date at midnight, kind Local
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    Platform::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Utc stays; Local and Unspecified are read as local time (as the game's runtime does).
    DateTime ToUniversalTime() const;
    // Local stays; Utc and Unspecified are read as UTC.
    DateTime ToLocalTime() const;

    // All of these keep the kind and raise std::out_of_range past the calendar's ends.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;  // rounded to whole milliseconds
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;  // the day is clamped to the new month's length
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a._ticks == b._ticks; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a._ticks <=> b._ticks;
    }

    // Default: "G" of the invariant culture, "MM/dd/yyyy HH:mm:ss".
    // Standard: d D f F g G M/m O/o R/r s t T u U Y/y (invariant culture).
    // Custom: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy yyyyy, h hh (12-hour), H HH, m mm, s ss,
    // f..fffffff, F..FFFFFFF, t tt (AM/PM), K, z zz zzz, ':' '/', 'literal', "literal", \x, %x.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    // Reads the ISO 8601 forms the game writes: "o" ("2024-05-17T08:30:00.1234567Z", with "Z",
    // "+hh:mm" or no zone), "s" and "u", and a bare date "yyyy-MM-dd". With "Z" the result is
    // Utc, with an offset it is converted to Local (as the runtime does), without one it is
    // Unspecified. nullopt when malformed.
    static std::optional<DateTime> TryParseIso(std::string_view text);

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Platform

// fmt::format("{0:hh:mm:ss}", dateTime), fmt::format("{0:c}", span): the text after ":" is the
// pattern of ToString; "{}" gives the default form.
namespace Platform::Detail {
template <class T>
struct PatternFormatter {
    std::string_view pattern;
    constexpr auto parse(fmt::format_parse_context& ctx) {
        auto end = ctx.begin();
        while (end != ctx.end() && *end != '}') ++end;
        pattern = std::string_view(ctx.begin(), static_cast<std::size_t>(end - ctx.begin()));
        return end;
    }
    template <class Ctx>
    auto format(const T& value, Ctx& ctx) const {
        const std::string text = pattern.empty() ? value.ToString() : value.ToString(pattern);
        return std::copy(text.begin(), text.end(), ctx.out());
    }
};
}  // namespace Platform::Detail

template <>
struct fmt::formatter<Platform::DateTime> : Platform::Detail::PatternFormatter<Platform::DateTime> {};
template <>
struct fmt::formatter<Platform::TimeSpan> : Platform::Detail::PatternFormatter<Platform::TimeSpan> {};

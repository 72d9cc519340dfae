/*
 * Dates and durations are held as 64-bit tick counts, and calendar fields are worked out from
 * those ticks on demand. Year, month and day become a day number through DaysFromCivil and come
 * back through CivilFromDays; the public constructors and Add methods check ranges and throw when
 * a result would leave years 1 to 9999. Conversion between local time and UTC asks the Clock
 * source for the offset at the instant concerned, so its result depends on that shared source.
 * One-letter date formats are expanded to longer patterns and run through the same interpreter as
 * custom ones. The parsers step a small cursor over the text and return an empty optional for text
 * they do not accept.
 */
#include "Platform/Time/DateTime.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "Platform/Engine/Clock.h"

namespace Platform {
namespace chr = std::chrono;

namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01

// Sunday comes first because the table is indexed with the DayOfWeek value, in which Sunday is 0.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kDayAbbrev = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kMonthAbbrev = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Month and day count from 1, so the name tables are indexed with month - 1.
struct Civil {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 <-> proleptic Gregorian date (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before. The
    // leap day then falls at the very end of a year and shifts no later month.
    y -= m <= 2;
    // Rounds down for negative years too, since integer division alone would cut toward zero. An
    // era is 400 years, or 146097 days, after which the calendar repeats.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before that month: 31 for April
    // (155 / 5) and 61 for May (308 / 5).
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969, so era is 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 is 719468, and the subtraction makes that day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, using the same March-based years and 400-year eras.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 is 145999, which gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the preceding March-based year, so they get the one
    // back.
    return Civil{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Expects ticks that are not negative: the division cuts toward zero and would put a negative
// count on the wrong day.
Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

// Both ends of the range are allowed. Running in the constructor's initializer, it throws before
// an object with a bad count can exist.
std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime ticks out of range");
    return ticks;
}

// Ticks at midnight of the given date. The month is tested before DaysInMonth is called, as that
// throws its own message for a month outside 1 to 12.
std::int64_t DateTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month)) {
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    return (DaysFromCivil(year, month, day) + kDaysTo1970) * TimeSpan::TicksPerDay;
}

// Accepts 00:00:00.000 to 23:59:59.999, so neither 24:00 nor a leap second 60 passes. The result
// stays below one day and can be added to DateTicks without reaching the next date.
std::int64_t TimeTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// The instant of a UTC tick count, clamped to what the system clock can hold (about 1678 to
// 2262 with nanosecond time points), which is all a time-zone lookup needs.
UtcTimePoint InstantOf(std::int64_t utcTicks) {
    using Dur = UtcTimePoint::duration;
    // Converting the largest duration to ticks and stepping one back leaves room for the cast in
    // the other direction, which would otherwise risk overflow. The same bound is used on the
    // negative side.
    const std::int64_t limit = chr::duration_cast<TimeSpan::Ticks>(Dur::max()).count() - 1;
    std::int64_t unixTicks = utcTicks - DateTime::UnixEpochTicks;
    if (unixTicks > limit) unixTicks = limit;
    if (unixTicks < -limit) unixTicks = -limit;
    return UtcTimePoint(chr::duration_cast<Dur>(TimeSpan::Ticks(unixTicks)));
}

// Offset of local time from UTC, positive when local time is ahead. The argument must be UTC
// ticks; a local reading has to go through LocalToUtcTicks first. Dates beyond the clock's range
// get the offset of the nearest instant it can hold.
std::int64_t OffsetTicksAt(std::int64_t utcTicks) {
    return chr::duration_cast<TimeSpan::Ticks>(Clock::Source()->UtcOffset(InstantOf(utcTicks))).count();
}

// Local wall-clock ticks -> UTC ticks. The offset is looked up at the UTC instant it yields,
// so a reading just after a daylight-saving change takes the new offset.
std::int64_t LocalToUtcTicks(std::int64_t localTicks) {
    // The first lookup treats the local reading as if it were UTC, which can land on the wrong
    // side of a change. Say the offset goes from +1 to +2 hours at 01:00 UTC: local 01:30 first
    // finds +2 and guesses 23:30 of the day before; the second lookup there finds +1 and yields
    // 00:30 UTC.
    const std::int64_t guess = localTicks - OffsetTicksAt(localTicks);
    return localTicks - OffsetTicksAt(guess);
}

// Used after zone conversions, so that a date near either end of the range stops at the end
// instead of making the constructor throw.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// value * scale milliseconds, rounded half away from zero, as ticks.
std::int64_t RoundedMillisTicks(double value, double millisPerUnit) {
    if (std::isnan(value))
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    // The half is added away from zero and the cast below cuts the rest: 1.5 ms becomes 2.0 and
    // gives 2, -1.5 becomes -2.0 and gives -2.
    const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // The bound is tested while the value is still a double, because casting a double that does
    // not fit an integer is undefined. Infinities fail the test as well, and the multiplication by
    // ticks per millisecond then stays within 64 bits.
    constexpr double maxMillis = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    if (millis > maxMillis || millis < -maxMillis)
        throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
    return static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}

// Marked noreturn so that functions with a result can end in this call without a return statement.
[[noreturn]] void BadFormat() {
    throw std::invalid_argument("Input string was not in a correct format.");
}

// Pads with zeros up to minDigits but never shortens a longer number. The sign is written before
// the zeros and does not count toward the width: -5 with two digits gives "-05".
void AppendDigits(std::string& out, std::int64_t value, int minDigits) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value);
    (void)ec;
    const int len = static_cast<int>(end - buf);
    if (value < 0) out += '-';
    if (len < minDigits) out.append(static_cast<std::size_t>(minDigits - len), '0');
    out.append(buf, end);
}

// Length of the run of equal characters starting at pos, which must lie inside the format. The
// result is at least 1, so the formatting loops move forward.
int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// A quoted literal starting at format[pos] (the quote); inside it a backslash takes the next
// character as it stands. Returns the length consumed.
int AppendQuoted(std::string& out, std::string_view format, std::size_t pos) {
    // The opening quote decides which character closes the literal; the other kind of quote inside
    // it is ordinary text.
    const char quote = format[pos];
    std::size_t i = pos + 1;
    while (i < format.size()) {
        const char ch = format[i++];
        if (ch == quote) return static_cast<int>(i - pos);
        if (ch == '\\') {
            // A backslash at the very end has no character to take, so the format is rejected.
            if (i >= format.size()) BadFormat();
            out += format[i++];
        } else {
            out += ch;
        }
    }
    BadFormat();  // no closing quote
}

// The first `digits` of the 7-digit fraction; with `trim` trailing zeros go (and with them the
// whole element when nothing is left).
void AppendFraction(std::string& out, std::int64_t fraction7, int digits, bool trim) {
    std::int64_t value = fraction7;
    // Digits are cut, not rounded. A fraction of 1200000 with three digits becomes 120; with trim
    // it shrinks further to 12 and a length of 2.
    for (int i = digits; i < 7; ++i) value /= 10;
    int len = digits;
    if (trim) {
        while (len > 0 && value % 10 == 0) {
            value /= 10;
            --len;
        }
        if (len == 0) return;
    }
    // Padding to len restores leading zeros: 50000 ticks at three digits is the value 5 and must
    // appear as "005".
    AppendDigits(out, value, len);
}

// Token length 1 gives "+2", length 2 gives "+02", and 3 or more gives "+02:00". The two short
// forms show no minutes, so an offset of +05:30 comes out as "+05" there.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int tokenLen) {
    out += offsetTicks < 0 ? '-' : '+';
    const std::int64_t abs = offsetTicks < 0 ? -offsetTicks : offsetTicks;
    const std::int64_t hours = abs / TimeSpan::TicksPerHour;
    const std::int64_t minutes = abs / TimeSpan::TicksPerMinute % 60;
    AppendDigits(out, hours, tokenLen == 1 ? 1 : 2);
    if (tokenLen >= 3) {
        out += ':';
        AppendDigits(out, minutes, 2);
    }
}

// Maps a one-letter format to the custom pattern it stands for and throws for an unknown letter.
// Literal text such as GMT is quoted because the interpreter would read its M as a month. The Z
// and GMT in these patterns are plain text and convert nothing; the ticks are written as they
// stand.
std::string_view StandardDatePattern(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            BadFormat();
    }
}

// Walks the pattern from left to right. A case sets len to the number of pattern characters it
// used, and the end of the loop advances by it, so a case that reads more than one character must
// update len.
std::string FormatDateCustom(const DateTime& dt, std::string_view format) {
    std::string out;
    out.reserve(format.size() + 8);
    const Civil civil = CivilOf(dt.Ticks());
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        int len = 1;
        switch (ch) {
            case 'h': {
                len = RepeatCount(format, i);
                // Hours 0 and 12 both show as 12, while 13 shows as 1.
                const int h12 = dt.Hour() % 12 == 0 ? 12 : dt.Hour() % 12;
                AppendDigits(out, h12, len >= 2 ? 2 : 1);
                break;
            }
            case 'H':
            case 'm':
            case 's': {
                len = RepeatCount(format, i);
                const int value = ch == 'H' ? dt.Hour() : ch == 'm' ? dt.Minute() : dt.Second();
                AppendDigits(out, value, len >= 2 ? 2 : 1);
                break;
            }
            case 'f':
            case 'F': {
                len = RepeatCount(format, i);
                // A second holds seven decimal digits of ticks, so a longer element has nothing to
                // show.
                if (len > 7) BadFormat();
                const std::int64_t fraction = dt.Ticks() % TimeSpan::TicksPerSecond;
                if (ch == 'F') {
                    // The size before the call reveals whether trimming left nothing: with
                    // "ss.FFF" and exactly 7 seconds the output is "07", without a dangling point.
                    const std::size_t before = out.size();
                    AppendFraction(out, fraction, len, true);
                    // An empty "F" element takes a decimal point right before it along.
                    if (out.size() == before && !out.empty() && out.back() == '.') out.pop_back();
                } else {
                    AppendFraction(out, fraction, len, false);
                }
                break;
            }
            case 't': {
                len = RepeatCount(format, i);
                const char* designator = dt.Hour() < 12 ? "AM" : "PM";
                out += len == 1 ? std::string(1, designator[0]) : std::string(designator);
                break;
            }
            case 'd': {
                len = RepeatCount(format, i);
                // One or two letters give the number, three the short name, four or more the full
                // name. Months follow the same rule.
                if (len <= 2)
                    AppendDigits(out, civil.day, len);
                else
                    out += (len == 3 ? kDayAbbrev : kDayNames)[static_cast<int>(dt.DayOfWeek())];
                break;
            }
            case 'M': {
                len = RepeatCount(format, i);
                if (len <= 2)
                    AppendDigits(out, civil.month, len);
                else
                    out += (len == 3 ? kMonthAbbrev : kMonthNames)[civil.month - 1];
                break;
            }
            case 'y': {
                len = RepeatCount(format, i);
                // Year 2005 gives "5" for "y" and "05" for "yy". Longer runs write the whole year
                // padded to the run's length, so year 33 is "0033" with "yyyy".
                if (len <= 2)
                    AppendDigits(out, civil.year % 100, len);
                else
                    AppendDigits(out, civil.year, len);
                break;
            }
            case 'z': {
                len = RepeatCount(format, i);
                // A time of unspecified kind is treated as local here, whereas "K" writes nothing
                // for it.
                const std::int64_t offset =
                    dt.Kind() == DateTimeKind::Utc ? 0 : OffsetTicksAt(LocalToUtcTicks(dt.Ticks()));
                AppendOffset(out, offset, len);
                break;
            }
            case 'K':
                if (dt.Kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (dt.Kind() == DateTimeKind::Local)
                    AppendOffset(out, OffsetTicksAt(LocalToUtcTicks(dt.Ticks())), 3);
                break;
            case ':':
                out += ':';
                break;
            case '/':
                out += '/';
                break;
            case '\'':
            case '"':
                len = AppendQuoted(out, format, i);
                break;
            case '%':
                // "%x": the single element x as a custom pattern.
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat();
                // Recursing with one character skips the one-letter lookup in ToString: "%d" gives
                // the day number, while "d" alone gives the full short date. A second percent sign
                // is refused above.
                out += FormatDateCustom(dt, format.substr(i + 1, 1));
                len = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat();
                out += format[i + 1];
                len = 2;
                break;
            default:
                out += ch;
                break;
        }
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Magnitude of a span as days and ticks within the day (safe for the most negative span).
struct SpanParts {
    bool negative;
    std::uint64_t days;
    std::uint64_t time;
};

// The magnitude is computed unsigned, where subtracting from zero is well defined. The most
// negative span has no positive counterpart in signed 64 bits, but its magnitude fits here.
SpanParts PartsOf(std::int64_t ticks) {
    const bool negative = ticks < 0;
    const std::uint64_t abs =
        negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    return SpanParts{negative, abs / perDay, abs % perDay};
}

// For 1 day, 2 hours, 3 minutes and 4.5 seconds, 'c' gives "1.02:03:04.5000000", 'g' gives
// "1:2:03:04.5" and 'G' gives "1:02:03:04.5000000". The first two leave out zero days and a zero
// fraction; 'G' writes both.
std::string FormatSpanStandard(std::int64_t ticks, char form) {
    const SpanParts p = PartsOf(ticks);
    // Less than one day remains, so the value fits a signed integer.
    const auto t = static_cast<std::int64_t>(p.time);
    std::string out;
    if (p.negative) out += '-';
    if (form == 'c') {
        if (p.days != 0) {
            AppendDigits(out, static_cast<std::int64_t>(p.days), 1);
            out += '.';
        }
        AppendDigits(out, t / TimeSpan::TicksPerHour, 2);
    } else if (form == 'g') {
        if (p.days != 0) {
            AppendDigits(out, static_cast<std::int64_t>(p.days), 1);
            out += ':';
        }
        AppendDigits(out, t / TimeSpan::TicksPerHour, 1);
    } else {  // 'G'
        AppendDigits(out, static_cast<std::int64_t>(p.days), 1);
        out += ':';
        AppendDigits(out, t / TimeSpan::TicksPerHour, 2);
    }
    out += ':';
    AppendDigits(out, t / TimeSpan::TicksPerMinute % 60, 2);
    out += ':';
    AppendDigits(out, t / TimeSpan::TicksPerSecond % 60, 2);
    const std::int64_t fraction = t % TimeSpan::TicksPerSecond;
    if (form == 'G' || (form == 'c' && fraction != 0)) {
        out += '.';
        AppendFraction(out, fraction, 7, false);
    } else if (form == 'g' && fraction != 0) {
        out += '.';
        AppendFraction(out, fraction, 7, true);
    }
    return out;
}

// Stricter than the date interpreter: separators must be quoted or escaped, as in "hh\:mm", since
// an unknown character throws. No sign is written, so minus one hour with "hh" gives "01", and a
// caller that needs the sign must add it.
std::string FormatSpanCustom(std::int64_t ticks, std::string_view format) {
    const SpanParts p = PartsOf(ticks);
    const auto t = static_cast<std::int64_t>(p.time);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        int len = 1;
        switch (ch) {
            case 'd':
                len = RepeatCount(format, i);
                // The largest day count a span can hold, 10675199, has eight digits.
                if (len > 8) BadFormat();
                AppendDigits(out, static_cast<std::int64_t>(p.days), len);
                break;
            case 'h':
            case 'm':
            case 's': {
                len = RepeatCount(format, i);
                if (len > 2) BadFormat();
                // Hours need no remainder, because t is already less than a day.
                const std::int64_t value = ch == 'h'   ? t / TimeSpan::TicksPerHour
                                           : ch == 'm' ? t / TimeSpan::TicksPerMinute % 60
                                                       : t / TimeSpan::TicksPerSecond % 60;
                AppendDigits(out, value, len);
                break;
            }
            case 'f':
            case 'F':
                len = RepeatCount(format, i);
                if (len > 7) BadFormat();
                // Unlike in the date formatter, an "F" that ends up empty does not remove a point
                // written before it.
                AppendFraction(out, t % TimeSpan::TicksPerSecond, len, ch == 'F');
                break;
            case '\'':
            case '"':
                len = AppendQuoted(out, format, i);
                break;
            case '%':
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat();
                out += FormatSpanCustom(ticks, format.substr(i + 1, 1));
                len = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat();
                out += format[i + 1];
                len = 2;
                break;
            default:
                BadFormat();
        }
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Small cursor for the ISO and "c" readers.
struct Reader {
    std::string_view text;
    std::size_t pos = 0;
    bool AtEnd() const { return pos >= text.size(); }
    // Moves on only when the character matches, so a failed call can be followed by a test for
    // another character, as the date and time separator check does.
    bool Eat(char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Gives a null character at the end, so callers can compare without checking the length first.
    char Peek() const { return pos < text.size() ? text[pos] : '\0'; }
    // Exactly `count` digits (count 0: one or more, up to `maxCount`).
    bool Digits(std::int64_t& value, int count, int maxCount = 18, int* taken = nullptr) {
        // A failed read does not move the cursor back over digits already taken, so the parsers
        // give up at that point. The default limit of 18 digits keeps the value within 64 bits.
        const std::size_t start = pos;
        value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' &&
               static_cast<int>(pos - start) < (count ? count : maxCount)) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        const int n = static_cast<int>(pos - start);
        if (taken) *taken = n;
        return count ? n == count : n > 0;
    }
};

// Called after the decimal point has been taken. At least one digit is required, so "12:00:00." is
// rejected.
bool ReadFraction(Reader& r, std::int64_t& ticks) {
    int taken = 0;
    std::int64_t value = 0;
    if (!r.Digits(value, 0, 7, &taken)) return false;
    // Scales a short fraction to ticks: "5" is one digit and is multiplied by ten six times,
    // giving 5000000, or half a second.
    for (int i = taken; i < 7; ++i) value *= 10;
    ticks = value;
    std::int64_t ignored = 0;
    // The result is ignored because there may be no further digits. Up to 18 more are skipped;
    // anything left after them fails the callers' end-of-text check.
    r.Digits(ignored, 0);  // digits past the seventh are cut
    return true;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromDays(double value) {
    // The five factories differ just in the milliseconds per unit they pass, so the result is a
    // whole number of milliseconds: FromSeconds(0.0126) gives 13 ms.
    return TimeSpan(RoundedMillisTicks(value, 86'400'000.0));
}
TimeSpan TimeSpan::FromHours(double value) {
    return TimeSpan(RoundedMillisTicks(value, 3'600'000.0));
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return TimeSpan(RoundedMillisTicks(value, 60'000.0));
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return TimeSpan(RoundedMillisTicks(value, 1000.0));
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return TimeSpan(RoundedMillisTicks(value, 1.0));
}

std::string TimeSpan::ToString() const {
    return FormatSpanStandard(_ticks, 'c');
}

// A single letter with no standard meaning goes on to the custom formatter, so "h" or "d" works
// without a percent sign.
std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty()) return FormatSpanStandard(_ticks, 'c');
    if (format.size() == 1) {
        switch (format[0]) {
            case 'c':
            case 't':
            case 'T':
                return FormatSpanStandard(_ticks, 'c');
            case 'g':
                return FormatSpanStandard(_ticks, 'g');
            case 'G':
                return FormatSpanStandard(_ticks, 'G');
            default:
                break;
        }
    }
    return FormatSpanCustom(_ticks, format);
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    Reader r{text};
    // The sign is put on the finished sum, so "-1.12:00" means minus 36 hours and not minus one
    // day plus twelve hours.
    const bool negative = r.Eat('-');
    std::int64_t first = 0;
    if (!r.Digits(first, 0, 8)) return std::nullopt;
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // A lone number counts days: "5" is five days, while "5:30" is five hours and thirty minutes.
    if (r.AtEnd()) {
        days = first;
    } else {
        // The first number turns out to be days only when a point follows, as in "1.02:03";
        // otherwise it was the hours.
        if (r.Eat('.')) {
            days = first;
            if (!r.Digits(hours, 0, 2)) return std::nullopt;
        } else {
            hours = first;
        }
        if (!r.Eat(':') || !r.Digits(minutes, 0, 2)) return std::nullopt;
        if (r.Eat(':')) {
            if (!r.Digits(seconds, 0, 2)) return std::nullopt;
            if (r.Eat('.') && !ReadFraction(r, fraction)) return std::nullopt;
        }
        // Fields are not carried over into the next unit, so "24:00" is rejected and has to be
        // written "1.00:00".
        if (!r.AtEnd() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    if (days > 10'675'199) return std::nullopt;
    const std::int64_t ticks = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                               seconds * TicksPerSecond + fraction;
    return TimeSpan(negative ? -ticks : ticks);
}

// ---- DateTime ----

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(CheckedTicks(ticks)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : _ticks(DateTicks(year, month, day)), _kind(kind) {}

// Date and time are checked separately, and either can throw. The fields are stored as given; kind
// labels them and shifts nothing.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _ticks(DateTicks(year, month, day) + TimeTicks(hour, minute, second, 0)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _ticks(DateTicks(year, month, day) + TimeTicks(hour, minute, second, millisecond)), _kind(kind) {}

// Precision finer than a tick is cut toward 1970 by the duration cast.
DateTime DateTime::FromTimePoint(chr::system_clock::time_point tp) {
    const auto unixTicks = chr::duration_cast<TimeSpan::Ticks>(tp.time_since_epoch()).count();
    return DateTime(UnixEpochTicks + unixTicks, DateTimeKind::Utc);
}

// The argument is already a wall-clock reading, so its count is kept and no offset is looked up.
DateTime DateTime::FromLocalTime(chr::local_time<chr::system_clock::duration> lt) {
    const auto unixTicks = chr::duration_cast<TimeSpan::Ticks>(lt.time_since_epoch()).count();
    return DateTime(UnixEpochTicks + unixTicks, DateTimeKind::Local);
}

// Goes through UTC first, so a time of unspecified kind is read as local. Dates outside the system
// clock's range come back as its nearest limit.
chr::system_clock::time_point DateTime::ToTimePoint() const {
    return InstantOf(ToUniversalTime()._ticks);
}

DateTime DateTime::UtcNow() {
    return FromTimePoint(Clock::UtcNow());
}

// Takes the instant from Clock like UtcNow, then applies the offset valid at that instant.
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

// Years divisible by 100 are leap years only if 400 divides them too: 2000 is one, 1900 is not.
bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index below, since month - 1 must lie between 0 and 11.
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Year, Month and Day each redo the whole date calculation. Code that needs several of them does
// better to call CivilOf once, as AddMonths does.
int DateTime::Year() const {
    return CivilOf(_ticks).year;
}
int DateTime::Month() const {
    return CivilOf(_ticks).month;
}
int DateTime::Day() const {
    return CivilOf(_ticks).day;
}

int DateTime::DayOfYear() const {
    const Civil c = CivilOf(_ticks);
    // Both day numbers must count from 1970, hence the kDaysTo1970 shift. Adding one makes January
    // 1 day 1.
    return static_cast<int>(_ticks / TimeSpan::TicksPerDay - kDaysTo1970 - DaysFromCivil(c.year, 1, 1)) + 1;
}

DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Platform::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

// Unspecified is treated as local here but as UTC in ToLocalTime, so such a value is shifted by
// either conversion. Give it a definite kind first where that matters.
DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(LocalToUtcTicks(_ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // The stored ticks are used directly for the lookup, since anything not marked local counts as
    // UTC here.
    return DateTime(Clamp(_ticks + OffsetTicksAt(_ticks)), DateTimeKind::Local);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.TotalTicks());
}

// The limits are compared before adding, so the sum itself cannot overflow. The kind is kept and
// no zone is consulted: adding 24 hours to a local time gives the same wall-clock time on the next
// day, even across a daylight-saving change.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
    if ((ticks > 0 && ticks > MaxTicks - _ticks) || (ticks < 0 && ticks < -_ticks)) {
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(_ticks + ticks, _kind);
}

// This and the next four methods round the argument to whole milliseconds; finer steps need
// AddTicks or Add.
DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(RoundedMillisTicks(value, 1.0));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(RoundedMillisTicks(value, 1000.0));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(RoundedMillisTicks(value, 60'000.0));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(RoundedMillisTicks(value, 3'600'000.0));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(RoundedMillisTicks(value, 86'400'000.0));
}

DateTime DateTime::AddMonths(int months) const {
    // The limit also keeps the month total below well within int.
    if (months < -120'000 || months > 120'000)
        throw std::out_of_range("Months value must be between +/-120000.");
    const Civil c = CivilOf(_ticks);
    // Counts months from year 0 so that carrying into years is a plain division. For January 31,
    // 2024 plus one month the total is 24289, which gives year 2024 and month 2.
    const int total = c.year * 12 + (c.month - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    // Must come before DaysInMonth: a negative total leaves a month below 1, but its year is then
    // below 1 too and is caught here.
    if (year < 1 || year > 9999)
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    // A day the target month lacks becomes its last day, so January 31, 2024 plus one month is
    // February 29.
    const int day = std::min(c.day, DaysInMonth(year, month));
    return DateTime(DateTicks(year, month, day) + _ticks % TimeSpan::TicksPerDay, _kind);
}

// The limit times twelve is exactly the one AddMonths accepts, and February 29 moves to February
// 28 in a common year.
DateTime DateTime::AddYears(int years) const {
    if (years < -10'000 || years > 10'000)
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const {
    return FormatDateCustom(*this, StandardDatePattern('G'));
}

// One character is looked up as a standard format and throws if unknown; a custom pattern of one
// element needs the percent form. 'U' shares its pattern with 'F' and differs by the conversion to
// UTC made here.
std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return ToString();
    if (format.size() == 1) {
        const char c = format[0];
        if (c == 'U') return FormatDateCustom(ToUniversalTime(), StandardDatePattern(c));
        return FormatDateCustom(*this, StandardDatePattern(c));
    }
    return FormatDateCustom(*this, format);
}

// Reads yyyy-MM-dd, optionally followed by T or a space and HH:mm, then optional seconds, fraction
// and zone. A bare date means midnight. Surrounding spaces are not skipped.
std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    Reader r{text};
    std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    if (!r.Digits(year, 4) || !r.Eat('-') || !r.Digits(month, 2) || !r.Eat('-') || !r.Digits(day, 2)) {
        return std::nullopt;
    }
    // The month is tested before DaysInMonth, which would throw. Once these checks pass, DateTicks
    // below cannot throw either, so bad dates end in an empty result.
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(static_cast<int>(year), static_cast<int>(month))) {
        return std::nullopt;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetTicks = 0;
    bool hasOffset = false;
    if (!r.AtEnd()) {
        if (!r.Eat('T') && !r.Eat(' ')) return std::nullopt;
        if (!r.Digits(hour, 2) || !r.Eat(':') || !r.Digits(minute, 2)) return std::nullopt;
        if (r.Eat(':')) {
            if (!r.Digits(second, 2)) return std::nullopt;
            if (r.Eat('.') && !ReadFraction(r, fraction)) return std::nullopt;
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        // The zone text decides the kind: "Z" gives UTC, a numeric offset gives local time after
        // conversion, and no zone leaves it unspecified.
        if (r.Eat('Z')) {
            kind = DateTimeKind::Utc;
        } else if (r.Peek() == '+' || r.Peek() == '-') {
            const bool negative = r.Peek() == '-';
            ++r.pos;
            std::int64_t oh = 0, om = 0;
            if (!r.Digits(oh, 2)) return std::nullopt;
            // The colon is optional, so "+0530" and "+05:30" mean the same.
            r.Eat(':');
            if (!r.Digits(om, 2) || oh > 14 || om > 59) return std::nullopt;
            offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
            hasOffset = true;
        }
        if (!r.AtEnd()) return std::nullopt;
    }
    const std::int64_t ticks =
        DateTicks(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)) +
        hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
        second * TimeSpan::TicksPerSecond + fraction;
    if (!hasOffset) return DateTime(ticks, kind);
    // An offset says how far the reading is ahead of UTC, so it is subtracted: 12:00+02:00 is
    // 10:00 UTC.
    const std::int64_t utc = ticks - offsetTicks;
    // The offset can push a valid date out of range, as with 0001-01-01T00:00+01:00. Without this
    // test the constructor would throw instead of the parse failing quietly.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace Platform

/*
 * Converts loosely typed values, mostly JSON from the server, to numbers, booleans, texts and
 * times, and holds small helpers for formatting, naming, encoding and audio file endings. Two
 * boolean rules live here: ToBoolean accepts every JSON kind, while ToBool refuses lists,
 * dictionaries and texts that do not parse as a boolean. Whole numbers of both widths go through
 * ToWhole, which ToFlag and ToTime also rely on. Nothing is kept between calls, and values that
 * cannot be taken raise standard exceptions for the caller to handle.
 */
#include "Engine/Utils/API/ConvertUtil.h"

#include <boost/json/value.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "Engine/Utils/API/TimeUtil.h"
#include "Engine/Utils/API/ZlibUtil.h"
#include "Platform/Codec/Codec.h"
#include "Platform/Text/AsciiJson.h"
#include "Platform/Text/Invariant.h"
#include "Platform/Text/Unicode.h"

namespace Engine::Utils {
namespace json = boost::json;
namespace Invariant = Platform::Invariant;

namespace {

// The view borrows the JSON string's storage, so it is valid only while that string lives
// unchanged.
std::string_view ViewOf(const json::string& s) {
    return std::string_view(s.data(), s.size());
}

// The held value of an any when it is one of the types listed, offered to `visit`.
template <class... T, class Visit>
bool VisitAny(const std::any& value, Visit&& visit) {
    // The fold stops at the first match and answers false when no type matches. Types are compared
    // exactly, without conversion: a held int is found only if int itself is listed.
    return ((value.type() == typeid(T) ? (visit(*std::any_cast<T>(&value)), true) : false) || ...);
}

[[noreturn]] void NotConvertible(const char* what) {
    throw std::invalid_argument(std::string("The value cannot be converted to ") + what + ".");
}

// A number that is no number (NaN) or unbounded is never a server value: it would compare unequal
// to itself or poison every sum it reaches.
double Finite(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("The value is not a finite number.");
    return value;
}

// Both limits are allowed: for 32 bits, 2147483647 passes and 2147483648 raises std::out_of_range.
// The check comes before the cast because casting a value outside the target's range is undefined.
template <class I>
I CheckedWhole(long double value) {
    if (value < static_cast<long double>(std::numeric_limits<I>::min()) ||
        value > static_cast<long double>(std::numeric_limits<I>::max())) {
        throw std::out_of_range("Value was either too large or too small for a whole number.");
    }
    return static_cast<I>(value);
}

// The shared rule for both widths: null is 0, a boolean is 1 or 0, and a list or dictionary raises
// std::invalid_argument.
template <class I>
I ToWhole(const json::value& value) {
    switch (value.kind()) {
        case json::kind::null:
            return 0;
        case json::kind::bool_:
            return value.get_bool() ? 1 : 0;
        case json::kind::int64:
            return CheckedWhole<I>(static_cast<long double>(value.get_int64()));
        case json::kind::uint64:
            return CheckedWhole<I>(static_cast<long double>(value.get_uint64()));
        case json::kind::double_:
            // Finite runs first, so NaN and infinities raise std::invalid_argument and never reach
            // the conversion.
            if constexpr (sizeof(I) == 4)
                return Invariant::ToInt32(Finite(value.get_double()));
            else
                return Invariant::ToInt64(Finite(value.get_double()));
        case json::kind::string: {
            const std::string_view text = ViewOf(value.get_string());
            // Text is read at 64 bits and narrowed afterwards, so "3000000000" asked for as 32
            // bits is reported as out of range, not as malformed.
            if (const auto parsed = Invariant::ParseInt64(text))
                return CheckedWhole<I>(static_cast<long double>(*parsed));
            // A run of digits too long for 64 bits is out of range rather than malformed.
            const auto asDouble = Invariant::ParseDouble(text);
            // "99999999999999999999" reads as a finite double and has no point, exponent or comma,
            // so it is out of range. "1.5" contains a point and falls through to the format error.
            if (asDouble && std::isfinite(*asDouble) &&
                text.find_first_of(".eE,") == std::string_view::npos) {
                throw std::out_of_range("Value was either too large or too small for a whole number.");
            }
            throw std::invalid_argument("Input string was not in a correct format.");
        }
        default:
            NotConvertible("a whole number");
    }
}

}  // namespace

// ---- loose booleans ----

bool ConvertUtil::TextIsNumeric(std::string_view text) {
    return Invariant::ParseDouble(text).has_value();
}

bool ConvertUtil::TextToBoolean(std::string_view text) {
    // The comparison is made at float precision, so "0" and "0.0" are false, and so is "1e-50",
    // which becomes zero as a float.
    if (const auto number = Invariant::ParseDouble(text)) return static_cast<float>(*number) != 0.0f;
    // Only these two spellings and the empty text are false; "FALSE" and "no" count as true.
    return !(text.empty() || text == "False" || text == "false");
}

bool ConvertUtil::ToBoolean(const json::value& value) {
    switch (value.kind()) {
        case json::kind::null:
            return false;
        case json::kind::bool_:
            return value.get_bool();
        case json::kind::int64:
            return ToBoolean(value.get_int64());
        case json::kind::uint64:
            return ToBoolean(value.get_uint64());
        case json::kind::double_:
            return ToBoolean(value.get_double());
        case json::kind::string:
            return TextToBoolean(ViewOf(value.get_string()));
        default:
            // Lists and dictionaries are true even when they are empty.
            return true;
    }
}

// Null and booleans are not numeric, though ToInt32 converts both; a text is numeric when it
// parses as a double.
bool ConvertUtil::IsNumeric(const json::value& value) {
    switch (value.kind()) {
        case json::kind::int64:
        case json::kind::uint64:
        case json::kind::double_:
            return true;
        case json::kind::string:
            return TextIsNumeric(ViewOf(value.get_string()));
        default:
            return false;
    }
}

bool ConvertUtil::ToBoolean(const std::any& value) {
    if (!value.has_value()) return false;
    bool result = true;
    // The lambda is generic, so the ToBoolean overload is chosen at compile time for each listed
    // type.
    const auto take = [&](const auto& held) { result = ToBoolean(held); };
    if (VisitAny<bool, char, signed char, unsigned char, short, unsigned short, int, unsigned, long,
                 unsigned long, long long, unsigned long long, float, double, long double, std::string,
                 std::string_view, const char*, std::optional<std::string>, json::value, std::nullptr_t>(
            value, take)) {
        return result;
    }
    return true;  // any other object
}

bool ConvertUtil::IsNumeric(const std::any& value) {
    if (!value.has_value()) return false;
    // Stays false for a held type that is not listed, whereas ToBoolean answers true for one.
    bool result = false;
    const auto take = [&](const auto& held) { result = IsNumeric(held); };
    VisitAny<bool, char, signed char, unsigned char, short, unsigned short, int, unsigned, long,
             unsigned long, long long, unsigned long long, float, double, long double, std::string,
             std::string_view, const char*, std::optional<std::string>, json::value, Platform::DateTime,
             std::nullptr_t>(value, take);
    return result;
}

// ---- durations and short numbers ----

std::string ConvertUtil::Format(double seconds, std::string_view formatWithDay,
                                std::string_view formatWithoutDay) {
    return Format(Platform::TimeSpan::FromSeconds(seconds), formatWithDay, formatWithoutDay);
}

std::string ConvertUtil::Format(Platform::TimeSpan duration, std::string_view formatWithDay,
                                std::string_view formatWithoutDay) {
    // 86400 seconds take the format with days and 86399 the one without. Negative durations also
    // take the one without.
    return duration.ToString(duration.Days() >= 1 ? formatWithDay : formatWithoutDay);
}

std::string ConvertUtil::FormatNumber(std::int32_t value) {
    // Half a unit of the last digit shown is taken off first, so the half-away-from-zero
    // rounding of the pattern ends up cutting the digits off.
    struct Range {
        std::int32_t from;
        // Half of the last shown digit's worth: "#,.##" shows thousands to two places, so that
        // digit is worth 10 and 5 is taken off.
        std::int32_t subtract;
        // Each comma just before the point divides by 1000, and "#" leaves out a trailing zero.
        const char* pattern;
        const char* suffix;
    };
    // Ordered from the largest down, because the loop takes the first range the value reaches.
    static constexpr Range ranges[] = {
        {1'000'000'000, 5'000'000, "#,,,.##", "B"},
        {100'000'000, 500'000, "#,,.", "M"},
        {10'000'000, 50'000, "#,,.#", "M"},
        {1'000'000, 5'000, "#,,.##", "M"},
        {100'000, 500, "#,.", "K"},
        {10'000, 50, "#,.#", "K"},
        {1'000, 5, "#,.##", "K"},
    };
    for (const Range& r : ranges) {
        // 1999 becomes 1994, or 1.994 thousand, and shows as "1.99K"; without the subtraction it
        // would round up to "2K". A range's first value survives too: 1000 becomes 995, and 0.995
        // rounds back to "1K". The subtraction cannot overflow, since each amount is far below its
        // range's start.
        if (value >= r.from) return Invariant::Format(value - r.subtract, r.pattern) + r.suffix;
    }
    // Values below 1000, negative ones of any size included, are written in full.
    return Invariant::ToString(value);
}

// ---- case ----

std::string ConvertUtil::SnakeToCamel(std::string_view value) {
    if (value.empty()) return std::string();
    std::string out;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find('_', start);
        if (end == std::string_view::npos) end = value.size();
        // Empty pieces from leading, doubled or trailing underscores are skipped, so "_user__id"
        // gives "UserId". The first piece is capitalised as well.
        if (end > start) out += Platform::Unicode::ToUpperFirst(value.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string ConvertUtil::CamelToSnake(std::string_view value) {
    if (value.empty()) return std::string();
    std::string out;
    out.reserve(value.size() + 4);
    bool first = true;
    for (std::size_t pos = 0; pos < value.size();) {
        // DecodeNext moves pos past the character it reads, which is why the loop header has no
        // step. Working on whole characters keeps multi-byte UTF-8 intact.
        const char32_t c = Platform::Unicode::DecodeNext(value, pos);
        // Every upper-case letter after the first character gets its own underscore, so "UserID"
        // becomes "user_i_d".
        if (!first && Platform::Unicode::IsUpper(c)) out += '_';
        Platform::Unicode::AppendUtf8(out, Platform::Unicode::ToLower(c));
        first = false;
    }
    return out;
}

std::string ConvertUtil::ToUpperFirst(std::string_view value) {
    return Platform::Unicode::ToUpperFirst(value);
}

// ---- Base64, JSON, MD5 ----

std::string ConvertUtil::Base64Encode(std::string_view value) {
    return Platform::Codec::Base64Encode(value);
}

std::string ConvertUtil::Base64Decode(std::string_view value) {
    return Platform::Codec::Base64Decode(value);
}

std::optional<std::string> ConvertUtil::ToBase64Json(const json::value& value) {
    // A JSON null gives no text at all, rather than the encoded word "null".
    if (value.is_null()) return std::nullopt;
    return Platform::Codec::Base64Encode(Platform::WriteAsciiJson(value));
}

std::optional<std::string> ConvertUtil::ToBase64ZipJson(const json::value& value) {
    if (value.is_null()) return std::nullopt;
    // The temporary JSON text lives until the whole expression ends, so the view stays valid
    // during Compress.
    return ZlibUtil::Compress(std::string_view(Platform::WriteAsciiJson(value)), 6);
}

std::string ConvertUtil::GetMd5Hash(std::string_view value) {
    return Platform::Codec::Md5Hex(value);
}

// ---- raw server values ----

std::int32_t ConvertUtil::ToInt32(const json::value& value) {
    return ToWhole<std::int32_t>(value);
}

std::int64_t ConvertUtil::ToInt64(const json::value& value) {
    return ToWhole<std::int64_t>(value);
}

float ConvertUtil::ToSingle(const json::value& value) {
    switch (value.kind()) {
        case json::kind::null:
            return 0.0f;
        case json::kind::bool_:
            return value.get_bool() ? 1.0f : 0.0f;
        case json::kind::int64:
            // A float holds whole numbers exactly only up to 16777216; larger ones may be rounded,
            // as 16777217 is to 16777216.
            return static_cast<float>(value.get_int64());
        case json::kind::uint64:
            return static_cast<float>(value.get_uint64());
        case json::kind::double_: {
            const double number = Finite(value.get_double());
            // Checked before the cast, because converting a double beyond the float range is
            // undefined.
            if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
                throw std::out_of_range("Value was either too large or too small for a float.");
            }
            return static_cast<float>(number);
        }
        case json::kind::string:
            // The text reader takes "NaN" and "Infinity"; a server value may be neither.
            if (const auto parsed = Invariant::ParseSingle(ViewOf(value.get_string()))) {
                return static_cast<float>(Finite(*parsed));
            }
            throw std::invalid_argument("Input string was not in a correct format.");
        default:
            NotConvertible("a number");
    }
}

bool ConvertUtil::ToBool(const json::value& value) {
    switch (value.kind()) {
        case json::kind::null:
            return false;
        case json::kind::bool_:
            return value.get_bool();
        case json::kind::int64:
            return value.get_int64() != 0;
        case json::kind::uint64:
            return value.get_uint64() != 0;
        case json::kind::double_:
            // NaN compares unequal to zero and would read as true, so Finite refuses it first.
            return Finite(value.get_double()) != 0.0;
        case json::kind::string:
            // Numeric text gets no fallback of its own here: whatever ParseBool does not accept is
            // an error, unlike in TextToBoolean.
            if (const auto parsed = Invariant::ParseBool(ViewOf(value.get_string()))) return *parsed;
            throw std::invalid_argument("String was not recognized as a valid Boolean.");
        default:
            NotConvertible("a boolean");
    }
}

bool ConvertUtil::ToFlag(const json::value& value) {
    // Only 1 sets the flag: true and "1" give true, while 2 gives false. Values ToInt32 cannot
    // take still raise.
    return ToInt32(value) == 1;
}

std::string ConvertUtil::ToText(const json::value& value) {
    switch (value.kind()) {
        case json::kind::null:
            return std::string();
        case json::kind::bool_:
            return Invariant::ToString(value.get_bool());
        case json::kind::int64:
            return Invariant::ToString(value.get_int64());
        case json::kind::uint64:
            return Invariant::ToString(value.get_uint64());
        case json::kind::double_:
            return Invariant::ToString(value.get_double());
        case json::kind::string:
            return std::string(ViewOf(value.get_string()));
        default:
            // Only lists and dictionaries get here; a plain string was returned above without JSON
            // quotes.
            return Platform::WriteAsciiJson(value);
    }
}

Platform::DateTime ConvertUtil::ToTime(const json::value& value) {
    // Seconds are read at 64 bits, so counts above 2147483647 are accepted here, while
    // RawConvert::Time refuses them.
    return TimeUtil::ToDateTime(ToInt64(value));
}

// ---- file formats ----

AudioFormat FileFormatUtil::GetAudioType(std::string_view uri) {
    // The extension is the last "." and the word characters after it up to the end (or up to a
    // final line break); only ".mp3" and ".ogg" mean anything, so comparing the ending is the
    // same test.
    if (!uri.empty() && uri.back() == '\n') uri.remove_suffix(1);
    // The comparison is case-sensitive and looks only at the end: "a.MP3" and "a.mp3?v=1" are both
    // Unknown.
    if (uri.ends_with(".mp3")) return AudioFormat::Mpeg;
    if (uri.ends_with(".ogg")) return AudioFormat::OggVorbis;
    return AudioFormat::Unknown;
}

}  // namespace Engine::Utils

#pragma once
// Conversions of server values and texts: loose booleans, numeric tests, duration and short
// number texts, snake/camel case, Base64 of UTF-8 text, JSON to Base64 (plain or
// zlib-compressed), MD5 in hex; and the one set of loose rules that raw server values are read
// by (ToInt32, ToBool, ToFlag, ToText, ToTime...). Also FileFormatUtil (audio format of an
// address).
//
// Everything is static and stateless, safe from any thread, and raises errors to the caller
// (it never logs). Functions that take a text return null for a null text when given a
// std::optional<std::string>.
#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Utils/API/TextArgs.h"
#include "Platform/Time/DateTime.h"

namespace boost::json {
class value;
}

namespace Engine::Utils {

class ConvertUtil {
public:
    ConvertUtil() = delete;

    // ---- loose boolean: null false; a boolean itself; a number (or a text that reads as one)
    // true unless it is 0 as a 32-bit float; any other text true unless "False", "false" or
    // empty (case-sensitive: "FALSE", "no" and "null" are true); any other value true.
    static bool ToBoolean(std::nullptr_t) { return false; }
    static bool ToBoolean(bool value) { return value; }
    template <Detail::Number T>
    static bool ToBoolean(T value) {
        return static_cast<float>(value) != 0.0f;
    }
    template <Detail::TextLike T>
    static bool ToBoolean(const T& text) {
        const auto view = Detail::ViewOf(text);
        return view && TextToBoolean(*view);
    }
    static bool ToBoolean(char c) { return TextToBoolean(std::string_view(&c, 1)); }
    static bool ToBoolean(const std::optional<std::string>& text) { return text && TextToBoolean(*text); }
    static bool ToBoolean(const Platform::DateTime&) { return true; }
    static bool ToBoolean(const boost::json::value& value);
    static bool ToBoolean(const std::any& value);

    // ---- numeric: numbers yes, null, booleans and date-times no; a text when it reads as a
    // double in the invariant culture (white space, sign, "," groups, point, exponent).
    static bool IsNumeric(std::nullptr_t) { return false; }
    static bool IsNumeric(bool) { return false; }
    template <Detail::Number T>
    static bool IsNumeric(T) {
        return true;
    }
    template <Detail::TextLike T>
    static bool IsNumeric(const T& text) {
        const auto view = Detail::ViewOf(text);
        return view && TextIsNumeric(*view);
    }
    static bool IsNumeric(char c) { return TextIsNumeric(std::string_view(&c, 1)); }
    static bool IsNumeric(const std::optional<std::string>& text) { return text && TextIsNumeric(*text); }
    static bool IsNumeric(const Platform::DateTime&) { return false; }
    static bool IsNumeric(const boost::json::value& value);
    static bool IsNumeric(const std::any& value);

    // ---- durations: formatWithDay when the duration holds a whole day or more, else
    // formatWithoutDay (also for a negative one). Patterns as TimeSpan::ToString (d, hh, mm, ss,
    // 'literal', \x); raises std::invalid_argument for a bad pattern. Seconds are rounded to
    // whole milliseconds.
    static std::string Format(double seconds, std::string_view formatWithDay,
                              std::string_view formatWithoutDay);
    template <std::integral T>
    static std::string Format(T seconds, std::string_view formatWithDay, std::string_view formatWithoutDay) {
        return Format(static_cast<double>(seconds), formatWithDay, formatWithoutDay);
    }
    static std::string Format(Platform::TimeSpan duration, std::string_view formatWithDay,
                              std::string_view formatWithoutDay);

    // ---- short numbers: below 1,000 in full; else three significant digits in K, M or B,
    // never rounded up (1,999 -> "1.99K", 2,147,483,647 -> "2.14B").
    static std::string FormatNumber(std::int32_t value);

    // ---- case ("user_name" <-> "UserName"; invariant case rules)
    static std::string SnakeToCamel(std::string_view value);
    ENGINE_UTILS_NULLABLE_TEXT(SnakeToCamel)
    static std::string CamelToSnake(std::string_view value);
    ENGINE_UTILS_NULLABLE_TEXT(CamelToSnake)
    static std::string ToUpperFirst(std::string_view value);
    ENGINE_UTILS_NULLABLE_TEXT(ToUpperFirst)

    // ---- Base64 (RFC 4648 with padding) of UTF-8 text. Base64Decode raises
    // std::invalid_argument for text that is not Base64.
    static std::string Base64Encode(std::string_view value);
    ENGINE_UTILS_NULLABLE_TEXT(Base64Encode)
    static std::string Base64Decode(std::string_view value);
    ENGINE_UTILS_NULLABLE_TEXT(Base64Decode)

    // ---- JSON (the game's compact ASCII form, see Platform/Text/AsciiJson.h) as Base64, plain
    // or zlib-compressed at level 6. A null value gives null.
    static std::optional<std::string> ToBase64Json(const boost::json::value& value);
    static std::optional<std::string> ToBase64ZipJson(const boost::json::value& value);

    // ---- MD5 of the UTF-8 bytes as 32 lower-case hex digits.
    static std::string GetMd5Hash(std::string_view value);
    ENGINE_UTILS_NULLABLE_TEXT(GetMd5Hash)

    // ---- raw server values (as the JSON reader delivers them), one set of rules for all.
    // Errors: std::invalid_argument for a value of a kind the rule does not take (a list, a
    // dictionary, a text that does not read, NaN or an infinity, as a number or as "NaN" /
    // "Infinity" text), std::out_of_range for a number outside the range.
    // int: whole numbers as they are, fractions rounded half to even, true 1 / false 0,
    // numeric text parsed as a whole number ("12", " -3 "), null 0.
    static std::int32_t ToInt32(const boost::json::value& value);
    static std::int64_t ToInt64(const boost::json::value& value);
    // float: the nearest 32-bit float of a finite number or numeric text (beyond the float range
    // is out of range); true 1, false 0, null 0.
    static float ToSingle(const boost::json::value& value);
    // bool: a boolean as it is, a number true unless 0, "true"/"false" in any letter case,
    // null false.
    static bool ToBool(const boost::json::value& value);
    // flag: the int conversion equals 1.
    static bool ToFlag(const boost::json::value& value);
    // text: a text as it is, numbers in invariant form ("12", "0.5"), "True"/"False", null "",
    // a list or dictionary as its compact JSON.
    static std::string ToText(const boost::json::value& value);
    // time: Unix seconds (by the int rules, 64-bit) as a UTC date-time.
    static Platform::DateTime ToTime(const boost::json::value& value);

private:
    static bool TextToBoolean(std::string_view text);
    static bool TextIsNumeric(std::string_view text);
};

enum class AudioFormat { Unknown = 0, Mpeg, OggVorbis };

class FileFormatUtil {
public:
    FileFormatUtil() = delete;
    // By the extension that ends the address (".mp3" MPEG, ".ogg" Ogg Vorbis, exact case);
    // anything else, a query string after it included, is Unknown.
    static AudioFormat GetAudioType(std::string_view uri);
};

}  // namespace Engine::Utils

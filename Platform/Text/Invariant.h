#pragma once
// Numbers and booleans as text in the invariant culture, written and read the way the game's
// runtime does it, with no dependence on the C locale.
//
//   ToString(true)            "True"
//   ToString(0.1 + 0.2)       "0.30000000000000004"   shortest text that reads back exactly
//   ToString(1e15)            "1E+15"                 (scientific from 15 integer digits on)
//   ToString(1e-5)            "1E-05"
//   Format(1234.5, "N0")      "1,235"                 halves away from zero
//   Format(1234.5, "#,0.##")  "1,234.5"
//   Format(1229, "#,.##")     "1.23"                  each "," before the point divides by 1,000
//   RoundHalfToEven(2.5)      2
//
// Format takes the standard patterns D[n] (integers), E[n], F[n], G[n], N[n], P[n], R and X[n]
// (integers) and custom patterns built of 0 # . , % E+0 'literal' "literal" \x and up to
// three ";"-separated sections (positive;negative;zero). A pattern it cannot format raises
// std::invalid_argument. Doubles are taken to 15 significant digits (floats to 7) before a
// pattern rounds them, as the runtime does, so Format(2.675, "F2") is "2.68".
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Invariant {

// ---- writing ----
std::string ToString(bool value);  // "True" / "False"
std::string ToString(std::int64_t value);
std::string ToString(std::uint64_t value);
template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToString(T value) {
    if constexpr (std::is_signed_v<T>)
        return ToString(static_cast<std::int64_t>(value));
    else
        return ToString(static_cast<std::uint64_t>(value));
}
// Shortest round-trip text ("R"): "NaN", "Infinity", "-Infinity", "-0", "1E+15", "0.0001".
std::string ToString(double value);
std::string ToString(float value);  // the same for a 32-bit float ("0.1" for 0.1f; "1E+08")

std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
std::string Format(std::int64_t value, std::string_view pattern);
std::string Format(std::uint64_t value, std::string_view pattern);
template <std::integral T>
requires(!std::same_as<T, bool>) std::string Format(T value, std::string_view pattern) {
    // "X" writes the value's own width in two's complement, so it needs the type.
    if (!pattern.empty() && (pattern[0] == 'X' || pattern[0] == 'x') && std::is_signed_v<T> && value < 0) {
        using U = std::make_unsigned_t<T>;
        return Format(static_cast<std::uint64_t>(static_cast<U>(value)), pattern);
    }
    if constexpr (std::is_signed_v<T>)
        return Format(static_cast<std::int64_t>(value), pattern);
    else
        return Format(static_cast<std::uint64_t>(value), pattern);
}

// ---- reading (nullopt for anything malformed or out of range) ----
// "true"/"false" in any letter case, surrounding white space allowed.
std::optional<bool> ParseBool(std::string_view text);
// Surrounding white space and a leading sign allowed; nothing else.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);
// Surrounding white space, a leading sign, "," group separators in the whole part, a decimal
// point, an exponent, and "NaN"/"Infinity"/"-Infinity" (any letter case). A value beyond the
// double range is refused.
std::optional<double> ParseDouble(std::string_view text);
// As ParseDouble, then the nearest 32-bit float (refused when it overflows the float range).
std::optional<float> ParseSingle(std::string_view text);

// ---- rounding ----
// To the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfToEven(double value);
// To `decimals` places, a half away from zero (on the decimal digits, as the patterns do).
double RoundHalfAwayFromZero(double value, int decimals = 0);
// Whole number conversion of a double: RoundHalfToEven, then raises std::out_of_range when
// outside the type's range (NaN included).
std::int32_t ToInt32(double value);
std::int64_t ToInt64(double value);

}  // namespace Platform::Invariant

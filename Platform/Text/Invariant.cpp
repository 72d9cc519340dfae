#include "Platform/Text/Invariant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Platform::Invariant {
namespace {

constexpr int kDoubleDigits = 15;  // significant digits the patterns work from
constexpr int kFloatDigits = 7;

// A decimal number as the formatter works on it: value = 0.d1d2d3... * 10^scale.
struct Number {
    bool negative = false;
    std::string digits;  // significant digits without leading or trailing zeros; empty is zero
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    char Digit(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)]
                                                                     : '0';
    }
};

void TrimTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

Number FromMagnitude(std::uint64_t magnitude, bool negative) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
    (void)ec;
    Number n;
    n.negative = negative;
    if (magnitude != 0) {
        n.digits.assign(buf, end);
        n.scale = static_cast<int>(n.digits.size());
    }
    TrimTrailingZeros(n);
    return n;
}

// Digits of a finite binary float; precision 0 asks for the shortest that reads back exactly.
template <class F>
Number FromFloating(F value, int precision) {
    Number n;
    n.negative = std::signbit(value);
    if (value == 0) return n;
    char buf[64];
    const auto result =
        precision > 0
            ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1)
            : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] >= '0' && text[i] <= '9') n.digits += text[i];
    }
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    n.scale = exponent + 1;
    TrimTrailingZeros(n);
    return n;
}

// Keeps `pos` digits counted from the first significant one, a half rounding away from zero.
// A result of zero loses its sign.
void RoundNumber(Number& n, int pos) {
    int i = std::min(pos, static_cast<int>(n.digits.size()));
    if (i < 0) i = 0;
    if (i == pos && i < static_cast<int>(n.digits.size()) && n.digits[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++n.digits[static_cast<std::size_t>(i - 1)];
        } else {
            ++n.scale;
            n.digits = "1";
            i = 1;
        }
    }
    n.digits.resize(static_cast<std::size_t>(i));
    TrimTrailingZeros(n);
    if (n.IsZero()) n.negative = false;
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (exponent < 0)
        out += '-';
    else if (positiveSign)
        out += '+';
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// The "G" layout: plain digits unless the point lies beyond maxDigits or more than three zeros
// after it, then d.dddE+xx.
std::string FormatGeneral(const Number& n, int maxDigits, char expChar, bool keepNegativeZero) {
    std::string out;
    if (n.negative && (!n.IsZero() || keepNegativeZero)) out += '-';
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int index = 0;
    const int count = static_cast<int>(n.digits.size());
    if (digPos > 0) {
        for (; digPos > 0; --digPos) out += index < count ? n.digits[static_cast<std::size_t>(index++)] : '0';
    } else {
        out += '0';
    }
    if (index < count || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (index < count) out += n.digits[static_cast<std::size_t>(index++)];
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
    return out;
}

// Whole part (grouped by thousands when asked) and exactly `decimals` places; n is rounded.
std::string FormatFixed(const Number& n, int decimals, bool grouped) {
    std::string out;
    if (n.negative) out += '-';
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i) {
            out += n.Digit(i);
            const int left = n.scale - 1 - i;
            if (grouped && left > 0 && left % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += n.Digit(n.scale + i);
    }
    return out;
}

std::string FormatScientific(Number n, int precision, char expChar) {
    RoundNumber(n, precision + 1);
    std::string out;
    if (n.negative) out += '-';
    out += n.Digit(0);
    if (precision > 0) {
        out += '.';
        for (int i = 1; i <= precision; ++i) out += n.Digit(i);
    }
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, expChar, 3, true);
    return out;
}

[[noreturn]] void BadPattern() {
    throw std::invalid_argument("Format specifier was invalid.");
}

// Start of section `section` (0, 1 or 2) of a ";"-separated custom pattern; a missing or empty
// section falls back to the first.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < format.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

std::string FormatCustom(Number number, std::string_view format) {
    std::size_t section = FindSection(format, number.IsZero() ? 2 : (number.negative ? 1 : 0));
    int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0;
    bool scientific = false, thousandSeps = false;
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int scaleAdjust = 0, thousandPos = -1, thousandCount = 0;
        for (std::size_t src = section; src < format.size() && format[src] != ';';) {
            const char ch = format[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (format.substr(src - 1, kPerMille.size()) == kPerMille) {
                        scaleAdjust += 3;
                        src += kPerMille.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!number.IsZero()) {
            number.scale += scaleAdjust;
            RoundNumber(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            if (number.IsZero()) {
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = scientific ? decimalPos : std::max(number.scale, decimalPos);
    int adjust = scientific ? 0 : number.scale - decimalPos;

    std::string out;
    // A negative value in the first section carries a minus sign; the second section is the
    // negative form itself.
    if (number.negative && section == 0) out += '-';
    bool decimalWritten = false;
    std::size_t dig = 0;
    auto nextDigit = [&]() -> char { return dig < number.digits.size() ? number.digits[dig++] : '\0'; };
    auto groupAfter = [&]() {
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    };
    for (std::size_t src = section; src < format.size() && format[src] != ';';) {
        const char ch = format[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                const char d = nextDigit();
                out += d ? d : '0';
                groupAfter();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = nextDigit();
                    if (!c) c = digPos > lastDigit ? '0' : '\0';
                }
                if (c) {
                    out += c;
                    groupAfter();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                if (lastDigit < 0 || (decimalPos < digitCount && dig < number.digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int zeros = 0;
                if (scientific) {
                    if (src < format.size() && format[src] == '0') {
                        ++zeros;
                    } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                        positiveSign = true;
                    } else if (!(src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0')) {
                        out += ch;
                        break;
                    }
                    while (++src < format.size() && format[src] == '0') ++zeros;
                    zeros = std::min(zeros, 10);
                    AppendExponent(out, number.IsZero() ? 0 : number.scale - decimalPos, ch, zeros,
                                   positiveSign);
                    scientific = false;
                } else {
                    out += ch;
                    if (src < format.size() && (format[src] == '+' || format[src] == '-'))
                        out += format[src++];
                    while (src < format.size() && format[src] == '0') out += format[src++];
                }
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    return out;
}

// A standard pattern is one letter with an optional count ("F2", "N0", "X8").
bool IsStandard(std::string_view pattern, char& letter, int& precision) {
    if (pattern.empty() ||
        !((pattern[0] >= 'A' && pattern[0] <= 'Z') || (pattern[0] >= 'a' && pattern[0] <= 'z'))) {
        return false;
    }
    if (pattern.size() > 1) {
        if (pattern.size() > 10) return false;
        int value = 0;
        for (char c : pattern.substr(1)) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        precision = value;
    } else {
        precision = -1;
    }
    letter = pattern[0];
    return true;
}

enum class Source { Integer, Double, Single };

// Everything but R/G-without-count, D and X, which need the original value.
std::string FormatNumberStandard(const Number& number, char letter, int precision) {
    const char upper = static_cast<char>(letter & ~0x20);
    switch (upper) {
        case 'F':
        case 'N': {
            Number n = number;
            const int decimals = precision < 0 ? 2 : precision;
            RoundNumber(n, n.scale + decimals);
            return FormatFixed(n, decimals, upper == 'N');
        }
        case 'P': {
            Number n = number;
            if (!n.IsZero()) n.scale += 2;
            const int decimals = precision < 0 ? 2 : precision;
            RoundNumber(n, n.scale + decimals);
            return FormatFixed(n, decimals, true) + " %";
        }
        case 'E':
            return FormatScientific(number, precision < 0 ? 6 : precision, letter == 'e' ? 'e' : 'E');
        case 'G': {
            Number n = number;
            RoundNumber(n, precision);
            return FormatGeneral(n, precision, letter == 'g' ? 'e' : 'E', false);
        }
        default:
            BadPattern();
    }
}

std::string FormatInteger(std::uint64_t magnitude, bool negative, std::string_view pattern) {
    char letter = 0;
    int precision = -1;
    if (pattern.empty()) return (negative ? "-" : "") + std::to_string(magnitude);
    if (!IsStandard(pattern, letter, precision))
        return FormatCustom(FromMagnitude(magnitude, negative), pattern);
    const char upper = static_cast<char>(letter & ~0x20);
    if (upper == 'D' || ((upper == 'G' || upper == 'R') && precision <= 0)) {
        std::string digits = std::to_string(magnitude);
        if (upper == 'D' && precision > static_cast<int>(digits.size())) {
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        }
        return (negative ? "-" : "") + digits;
    }
    if (upper == 'X') {
        // Negative values arrive here already as their two's complement (see Format<T>).
        static constexpr char lowerHex[] = "0123456789abcdef";
        static constexpr char upperHex[] = "0123456789ABCDEF";
        const char* table = letter == 'x' ? lowerHex : upperHex;
        std::uint64_t v = negative ? 0 - magnitude : magnitude;
        std::string out;
        do {
            out.insert(out.begin(), table[v & 0xF]);
            v >>= 4;
        } while (v != 0);
        if (precision > static_cast<int>(out.size()))
            out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
        return out;
    }
    return FormatNumberStandard(FromMagnitude(magnitude, negative), letter, precision);
}

template <class F>
std::string NonFinite(F value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

template <class F>
std::string ShortestText(F value, int maxDigits) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Number n = FromFloating(value, 0);
    return FormatGeneral(n, std::max(static_cast<int>(n.digits.size()), maxDigits), 'E', true);
}

template <class F>
std::string FormatFloating(F value, std::string_view pattern, int digits) {
    if (!std::isfinite(value)) return NonFinite(value);
    char letter = 0;
    int precision = -1;
    if (!IsStandard(pattern, letter, precision)) {
        if (pattern.empty()) return ShortestText(value, digits);
        return FormatCustom(FromFloating(value, digits), pattern);
    }
    const char upper = static_cast<char>(letter & ~0x20);
    if (upper == 'R' || (upper == 'G' && precision <= 0)) {
        std::string text = ShortestText(value, digits);
        if (letter == 'g' || letter == 'r') std::replace(text.begin(), text.end(), 'E', 'e');
        return text;
    }
    if (upper == 'D' || upper == 'X') BadPattern();
    const int significant = upper == 'G' ? std::max(digits, std::min(precision, 17)) : digits;
    return FormatNumberStandard(FromFloating(value, significant), letter, precision);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] + 32) : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] + 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

// The text of a floating-point number reduced to what from_chars reads: no white space, no
// "+", no group separators. Also tells whether the number is so small that it reads as zero.
struct CleanNumber {
    std::string text;
    bool negative = false;
    std::optional<double> special;  // NaN or an infinity
    long magnitude = 0;             // rough decimal exponent, to tell underflow from overflow
};

std::optional<CleanNumber> CleanFloating(std::string_view raw) {
    std::string_view text = Trim(raw);
    CleanNumber c;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        c.negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(text, "NaN")) {
        c.special = std::numeric_limits<double>::quiet_NaN();
        return c;
    }
    if (EqualsIgnoreCase(text, "Infinity")) {
        c.special =
            c.negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return c;
    }
    if (c.negative) c.text += '-';
    std::size_t i = 0;
    int digits = 0;
    long leadingPlaces = 0;  // digits before the point after leading zeros
    bool seenNonZero = false;
    long zerosAfterPoint = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            ++digits;
            if (ch != '0') seenNonZero = true;
            if (seenNonZero) ++leadingPlaces;
            c.text += ch;
        } else if (ch == ',' && digits > 0) {
            // group separator inside the whole part
        } else {
            break;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        c.text += '.';
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (!seenNonZero) {
                if (text[i] == '0')
                    ++zerosAfterPoint;
                else
                    seenNonZero = true;
            }
            c.text += text[i++];
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExp = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExp = text[j++] == '-';
        const std::size_t start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            if (exponent < 100'000) exponent = exponent * 10 + (text[j] - '0');
            ++j;
        }
        if (j == start) return std::nullopt;
        if (negativeExp) exponent = -exponent;
        c.text += 'e';
        c.text += std::to_string(exponent);
        i = j;
    }
    if (i != text.size()) return std::nullopt;
    c.magnitude = (leadingPlaces > 0 ? leadingPlaces : -zerosAfterPoint) + exponent;
    return c;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    const auto clean = CleanFloating(text);
    if (!clean) return std::nullopt;
    if (clean->special) return static_cast<F>(*clean->special);
    F value{};
    const char* begin = clean->text.data();
    const char* end = begin + clean->text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold reads as zero; too large is refused.
        if (clean->magnitude < 0) return clean->negative ? -F(0) : F(0);
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != end || std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string ToString(bool value) {
    return value ? "True" : "False";
}
std::string ToString(std::int64_t value) {
    return std::to_string(value);
}
std::string ToString(std::uint64_t value) {
    return std::to_string(value);
}
std::string ToString(double value) {
    return ShortestText(value, kDoubleDigits);
}
std::string ToString(float value) {
    return ShortestText(value, kFloatDigits);
}

std::string Format(double value, std::string_view pattern) {
    return FormatFloating(value, pattern, kDoubleDigits);
}
std::string Format(float value, std::string_view pattern) {
    return FormatFloating(value, pattern, kFloatDigits);
}

std::string Format(std::int64_t value, std::string_view pattern) {
    const bool negative = value < 0;
    return FormatInteger(negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value),
                         negative, pattern);
}

std::string Format(std::uint64_t value, std::string_view pattern) {
    return FormatInteger(value, false, pattern);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const auto value = ParseInt64(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}
std::optional<float> ParseSingle(std::string_view text) {
    return ParseFloating<float>(text);
}

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double whole = std::trunc(value);
    if (std::fabs(value - whole) == 0.5) return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

double RoundHalfAwayFromZero(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    Number n = FromFloating(value, kDoubleDigits);
    RoundNumber(n, n.scale + decimals);
    if (n.IsZero()) return 0.0;
    const std::string text = (n.negative ? "-0." : "0.") + n.digits + "e" + std::to_string(n.scale);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::int32_t ToInt32(double value) {
    const double rounded = RoundHalfToEven(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
        throw std::out_of_range("Value was either too large or too small for an Int32.");
    }
    return static_cast<std::int32_t>(rounded);
}

std::int64_t ToInt64(double value) {
    const double rounded = RoundHalfToEven(value);
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
        throw std::out_of_range("Value was either too large or too small for an Int64.");
    }
    return static_cast<std::int64_t>(rounded);
}

}  // namespace Platform::Invariant

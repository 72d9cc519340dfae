/*
 * Converts between UTF-8 and code points, and does case mapping, white space tests and UTF-16
 * length counting on top of that. Reading goes through DecodeNext, which moves the position on by
 * at least one byte even for malformed input, so the loops over text end. Writing goes through
 * AppendUtf8, which emits only valid code points. Case mapping looks in the short exception tables
 * first and then in kRanges. Nothing here keeps state between calls.
 */
#include "Platform/Text/Unicode.h"

namespace Platform::Unicode {
namespace {

enum class Rule { Delta, Pairs };

// Upper-case ranges and how their lower-case partners are found: by a fixed distance, or as
// the next code point in alternating upper/lower pairs.
struct CaseRange {
    char32_t first;
    char32_t last;
    Rule rule;
    // Distance from upper to lower case; not read for Pairs.
    int delta;
};

// Both ends are inclusive. A Delta row lists only the upper-case side, while a Pairs row covers
// both cases. ToLower stops at the first row containing the character, so rows must not overlap.
constexpr CaseRange kRanges[] = {
    {0x41, 0x5A, Rule::Delta, 32},    {0xC0, 0xD6, Rule::Delta, 32},    {0xD8, 0xDE, Rule::Delta, 32},
    {0x100, 0x12F, Rule::Pairs, 0},   {0x132, 0x137, Rule::Pairs, 0},   {0x139, 0x148, Rule::Pairs, 0},
    {0x14A, 0x177, Rule::Pairs, 0},   {0x179, 0x17E, Rule::Pairs, 0},   {0x1A0, 0x1A5, Rule::Pairs, 0},
    {0x1AF, 0x1B0, Rule::Pairs, 0},  // Vietnamese o/u with horn
    {0x1CD, 0x1DC, Rule::Pairs, 0},   {0x1DE, 0x1EF, Rule::Pairs, 0},   {0x1F4, 0x1F5, Rule::Pairs, 0},
    {0x1F8, 0x21F, Rule::Pairs, 0},  // Romanian s/t with comma
    {0x222, 0x233, Rule::Pairs, 0},   {0x386, 0x386, Rule::Delta, 38},  {0x388, 0x38A, Rule::Delta, 37},
    {0x38C, 0x38C, Rule::Delta, 64},  {0x38E, 0x38F, Rule::Delta, 63},  {0x391, 0x3A1, Rule::Delta, 32},
    {0x3A3, 0x3AB, Rule::Delta, 32},  {0x400, 0x40F, Rule::Delta, 80},  {0x410, 0x42F, Rule::Delta, 32},
    {0x460, 0x481, Rule::Pairs, 0},   {0x48A, 0x4BF, Rule::Pairs, 0},   {0x4C0, 0x4C0, Rule::Delta, 15},
    {0x4C1, 0x4CE, Rule::Pairs, 0},   {0x4D0, 0x52F, Rule::Pairs, 0},   {0x531, 0x556, Rule::Delta, 48},
    {0x1E00, 0x1E95, Rule::Pairs, 0}, {0x1EA0, 0x1EFF, Rule::Pairs, 0}, {0xFF21, 0xFF3A, Rule::Delta, 32},
};

// Lower-case letters whose upper case lies outside the pairs above.
struct Single {
    char32_t lower;
    char32_t upper;
};
// Mostly one-way: U+00B5 goes up to U+039C, which comes back down as U+03BC. U+00FF returns to
// itself because kUpperOnly lists it as well.
constexpr Single kLowerOnly[] = {{0xB5, 0x39C}, {0xFF, 0x178}, {0x131, 0x49}, {0x17F, 0x53}, {0x3C2, 0x3A3}};
constexpr Single kUpperOnly[] = {{0x69, 0x130}, {0xFF, 0x178}};  // U+0130 lower-cases to "i"

// In a range of pairs the first code point is upper case, the next its lower case, and so on.
bool IsPairUpper(const CaseRange& r, char32_t c) {
    // Parity counts from the start of the range, not from zero, because some ranges begin on an
    // odd code point: in 0x139-0x148, 0x139 is upper and 0x13A is lower.
    return (c - r.first) % 2 == 0;
}

}  // namespace

// Needs pos < text.size(), as the first byte is read unchecked. A malformed sequence uses up just
// one byte, so a text ending in E2 82 gives two replacements, one for each byte.
char32_t DecodeNext(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last byte needed is at pos + extra, so it must lie inside the text before the loop reads
    // it.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // min refuses overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence must
    // reach. Surrogates and values past 0x10FFFF are refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each code point takes at least one byte.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out += DecodeNext(text, pos);
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so the branches below see only encodable values.
    // U+20AC, for example, takes the three-byte branch and gives E2 82 AC.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) AppendUtf8(out, c);
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // A replacement character really present in the text is valid, so its own three bytes are
        // told apart from a decoding failure.
        if (DecodeNext(text, pos) == kReplacement && text.substr(start, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    // Code points from 0x10000 up take a surrogate pair in UTF-16; a malformed byte counts as one
    // unit.
    for (std::size_t pos = 0; pos < text.size();) units += DecodeNext(text, pos) >= 0x10000 ? 2 : 1;
    return units;
}

std::string_view Utf16Prefix(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const std::size_t width = DecodeNext(text, next) >= 0x10000 ? 2 : 1;
        // A pair is never split: "a" followed by U+1F600 with maxUnits 2 gives just "a", as 1 + 2
        // exceeds 2.
        if (units + width > maxUnits) break;
        units += width;
        pos = next;
    }
    return text.substr(0, pos);
}

char32_t ToLower(char32_t c) {
    for (const Single& s : kUpperOnly) {
        if (s.upper == c) return s.lower;
    }
    for (const CaseRange& r : kRanges) {
        if (c < r.first || c > r.last) continue;
        if (r.rule == Rule::Delta) return c + static_cast<char32_t>(r.delta);
        return IsPairUpper(r, c) ? c + 1 : c;
    }
    return c;
}

char32_t ToUpper(char32_t c) {
    for (const Single& s : kLowerOnly) {
        if (s.lower == c) return s.upper;
    }
    for (const CaseRange& r : kRanges) {
        if (r.rule == Rule::Delta) {
            // The row holds upper-case bounds, so they are shifted to the lower-case side first.
            // For U+0451 the row 0x400-0x40F becomes 0x450-0x45F, and taking off 80 gives U+0401.
            const char32_t lo = r.first + static_cast<char32_t>(r.delta);
            const char32_t hi = r.last + static_cast<char32_t>(r.delta);
            if (c >= lo && c <= hi) return c - static_cast<char32_t>(r.delta);
        } else if (c >= r.first && c <= r.last && !IsPairUpper(r, c)) {
            return c - 1;
        }
    }
    return c;
}

bool IsUpper(char32_t c) {
    // Characters without a mapping, such as digits, are neither upper nor lower.
    return ToLower(c) != c;
}
bool IsLower(char32_t c) {
    return ToUpper(c) != c;
}

namespace {
template <class Map>
std::string MapText(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    // The result can differ in byte length from the input: U+0131 takes two bytes, its upper case
    // "I" one. Malformed bytes come out as the replacement character.
    for (std::size_t pos = 0; pos < text.size();) AppendUtf8(out, map(DecodeNext(text, pos)));
    return out;
}
}  // namespace

std::string ToUpper(std::string_view text) {
    // The lambda picks the code point overload; the bare name ToUpper would be ambiguous as a
    // template argument.
    return MapText(text, [](char32_t c) { return ToUpper(c); });
}
std::string ToLower(std::string_view text) {
    return MapText(text, [](char32_t c) { return ToLower(c); });
}

std::string ToUpperFirst(std::string_view text) {
    if (text.empty()) return std::string();
    std::size_t pos = 0;
    const char32_t first = DecodeNext(text, pos);
    std::string out;
    AppendUtf8(out, ToUpper(first));
    // The rest is copied byte for byte, so malformed bytes after the first character survive here,
    // unlike in ToUpper.
    out.append(text.substr(pos));
    return out;
}

bool IsWhiteSpace(char32_t c) {
    if (c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
    // Ends before the zero-width space U+200B, which Trim therefore keeps.
    if (c >= 0x2000 && c <= 0x200A) return true;
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!IsWhiteSpace(DecodeNext(text, next))) break;
        begin = next;
    }
    std::size_t end = begin;
    for (std::size_t pos = begin; pos < text.size();) {
        // UTF-8 is decoded forwards only, so end is moved past each non-white character seen. For
        // " a b " begin is 1 and end goes to 2, then 4, giving "a b". All-white text leaves end at
        // begin, an empty view.
        if (!IsWhiteSpace(DecodeNext(text, pos))) end = pos;
    }
    return text.substr(begin, end - begin);
}

}  // namespace Platform::Unicode

#pragma once
// UTF-8 text helpers. The game's texts are UTF-8 std::string, but its limits count characters as
// UTF-16 code units (a character outside the basic plane counts two); the functions here do
// that counting in one place, along with invariant (culture-free) case mapping.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Unicode {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[pos] and moves pos past it; a malformed sequence yields
// U+FFFD and skips one byte.
char32_t DecodeNext(std::string_view text, std::size_t& pos);
std::u32string Decode(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view codePoints);
bool IsValidUtf8(std::string_view text);

// Length in UTF-16 code units.
std::size_t Utf16Length(std::string_view text);
// The longest prefix of at most maxUnits UTF-16 code units; a character is never split (a
// character outside the basic plane that would only half fit is left out).
std::string_view Utf16Prefix(std::string_view text, std::size_t maxUnits);

// Simple invariant case mapping (Latin, Greek, Cyrillic, Armenian, full-width Latin); other
// characters are returned unchanged.
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// The first character upper-cased, the rest kept.
std::string ToUpperFirst(std::string_view text);

// Unicode white space (the separators, tab to carriage return, U+0085 and U+00A0).
bool IsWhiteSpace(char32_t c);
// The text without white space at either end; malformed bytes are kept as they are.
std::string_view Trim(std::string_view text);

}  // namespace Platform::Unicode

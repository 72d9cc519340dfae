/*
 * Parses counted parts out of a term's text and replaces each with the form its number picks.
 * FillTerm runs the whole path: SelectForms finds the parts with ParsePart, Choose picks a form by
 * exact number or plural category, and ApplyParameters then fills the names that remain.
 * CountedPartsOf uses the same parser but lists the parts instead of choosing. Parsed parts are
 * views into the text, so the text must outlive them.
 */
#include "Platform/Localization/PluralForms.h"

#include <cctype>
#include <charconv>

namespace Platform::Localization {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

struct Form {
    std::string_view key;
    std::string_view text;
};

struct Part {
    std::string_view parameter;
    std::vector<Form> forms;
    std::size_t end = 0;  // one past the part's closing brace
};

// The counted part that opens at `open` (a "{"), or none when the brace starts anything else.
std::optional<Part> ParsePart(std::string_view text, std::size_t open) {
    Part part;
    std::size_t at = SkipBlanks(text, open + 1);
    const std::size_t nameStart = at;
    while (at < text.size() && IsNamePart(text[at])) ++at;
    // Rules out "{}" and "{,". A name may start with a digit here, unlike in ApplyParameters.
    if (at == nameStart) return std::nullopt;
    part.parameter = text.substr(nameStart, at - nameStart);
    at = SkipBlanks(text, at);
    if (at >= text.size() || text[at] != ',') return std::nullopt;
    at = SkipBlanks(text, at + 1);
    // `at` is at most text.size(), since a comma was just passed, so substr cannot throw; a
    // shorter tail simply compares unequal.
    if (text.substr(at, 6) != "plural") return std::nullopt;
    at = SkipBlanks(text, at + 6);
    if (at >= text.size() || text[at] != ',') return std::nullopt;
    ++at;
    bool hasOther = false;
    for (;;) {
        at = SkipBlanks(text, at);
        if (at >= text.size()) return std::nullopt;
        // This is the brace that closes the whole part, as the braces of each form are consumed
        // below.
        if (text[at] == '}') break;
        const std::size_t keyStart = at;
        while (at < text.size() && !IsBlank(text[at]) && text[at] != '{' && text[at] != '}') ++at;
        const auto key = text.substr(keyStart, at - keyStart);
        at = SkipBlanks(text, at);
        if (key.empty() || at >= text.size() || text[at] != '{') return std::nullopt;
        const std::size_t formStart = at + 1;
        // Counts braces so that placeholders and nested parts stay inside the form. The loop steps
        // once past the closing brace, hence the "- 1" in the length: for "{ab}" opening at 0,
        // formStart is 1, `at` ends at 4 and the length is 2.
        int depth = 1;
        for (++at; at < text.size() && depth > 0; ++at) {
            if (text[at] == '{') ++depth;
            if (text[at] == '}') --depth;
        }
        if (depth != 0) return std::nullopt;
        part.forms.push_back({key, text.substr(formStart, at - 1 - formStart)});
        hasOther = hasOther || key == "other";
    }
    // Choose relies on this: with "other" required, it has a text to fall back on.
    if (!hasOther) return std::nullopt;
    part.end = at + 1;
    return part;
}

// A count as the views write it: a whole number, maybe signed, maybe with thousands separators.
std::optional<std::int64_t> CountOf(std::string_view value) {
    // Commas are dropped wherever they stand, so "1,250" reads as 1250. "1.5", "+5", an empty
    // value and a number too large for 64 bits all give no count.
    std::string digits;
    for (const char c : value)
        if (c != ',') digits += c;
    std::int64_t count = 0;
    const auto* first = digits.data();
    const auto* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(first, last, count);
    if (error != std::errc() || end != last || digits.empty()) return std::nullopt;
    return count;
}

std::string_view Choose(const Part& part, const TermParameters& parameters, std::string_view code) {
    std::string_view other;
    for (const auto& form : part.forms)
        if (form.key == "other") other = form.text;
    const auto value = parameters.find(part.parameter);
    if (value == parameters.end()) return other;
    const auto count = CountOf(value->second);
    if (!count) return other;
    // Compared as text with the plain number, so the value "1,000" matches the key "=1000", while
    // a key "=01" matches nothing.
    const std::string exact = "=" + std::to_string(*count);
    for (const auto& form : part.forms)
        if (form.key == exact) return form.text;
    const auto category = NameOf(PluralCategoryOf(code, *count));
    for (const auto& form : part.forms)
        if (form.key == category) return form.text;
    return other;
}

// Leaves ordinary placeholders as they are. No parameter value enters the text at this stage, so
// braces in a value are not taken for a counted part.
std::string SelectForms(std::string_view text, const TermParameters& parameters, std::string_view code) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('{', at);
        if (open == std::string_view::npos) break;
        out.append(text, at, open - at);
        if (const auto part = ParsePart(text, open)) {
            // The chosen form is searched again for parts of its own. This ends because a form is
            // shorter than the part that holds it.
            out += SelectForms(Choose(*part, parameters, code), parameters, code);
            at = part->end;
        } else {
            out += '{';
            at = open + 1;
        }
    }
    out.append(text.substr(at));
    return out;
}

// Lists a part before those nested in it, and goes through all its forms, not just one that a
// count would pick.
void CollectParts(std::string_view text, std::vector<CountedPart>& parts) {
    std::size_t at = 0;
    while ((at = text.find('{', at)) != std::string_view::npos) {
        const auto part = ParsePart(text, at);
        if (!part) {
            ++at;
            continue;
        }
        // Copied into strings, so the result does not depend on the text's lifetime.
        CountedPart counted{std::string(part->parameter), {}};
        for (const auto& form : part->forms) counted.keys.emplace_back(form.key);
        parts.push_back(std::move(counted));
        for (const auto& form : part->forms) CollectParts(form.text, parts);
        at = part->end;
    }
}

}  // namespace

std::string_view NameOf(PluralCategory category) {
    switch (category) {
        case PluralCategory::Zero: return "zero";
        case PluralCategory::One: return "one";
        case PluralCategory::Two: return "two";
        case PluralCategory::Few: return "few";
        case PluralCategory::Many: return "many";
        case PluralCategory::Other: break;
    }
    return "other";
}

PluralCategory PluralCategoryOf(std::string_view code, std::int64_t count) {
    // The sign is ignored, so -1 counts as 1. Negating as unsigned also holds for the smallest
    // 64-bit value, whose positive twin does not fit the signed type.
    const std::uint64_t n = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    // French, Spanish, Italian and Portuguese give a round million its own form ("1 million de").
    const bool roundMillion = n != 0 && n % 1000000 == 0;
    if (code == "jp") return PluralCategory::Other;
    if (code == "fr" || code == "pt") {
        // So in "fr" 0 and 1 give One, 2000000 gives Many and 1500000 gives Other.
        if (n <= 1) return PluralCategory::One;  // "0 partie", "0 rodada": zero takes the singular
        return roundMillion ? PluralCategory::Many : PluralCategory::Other;
    }
    if (code == "es" || code == "it") {
        if (n == 1) return PluralCategory::One;
        // Zero is a multiple of a million too; the n != 0 test in roundMillion keeps it in Other
        // here.
        return roundMillion ? PluralCategory::Many : PluralCategory::Other;
    }
    return n == 1 ? PluralCategory::One : PluralCategory::Other;  // "en", "de" and any other
}

std::vector<CountedPart> CountedPartsOf(std::string_view text) {
    std::vector<CountedPart> parts;
    CollectParts(text, parts);
    return parts;
}

// Forms are chosen before the names are filled. With AMOUNT = "1,250" in "en", "{AMOUNT, plural,
// one {{AMOUNT} win} other {{AMOUNT} wins}}" first becomes "{AMOUNT} wins" and then "1,250 wins",
// separators kept.
std::string FillTerm(std::string_view text, const TermParameters& parameters, std::string_view code) {
    if (text.find('{') == std::string_view::npos) return std::string(text);
    return ApplyParameters(SelectForms(text, parameters, code), parameters);
}

}  // namespace Platform::Localization

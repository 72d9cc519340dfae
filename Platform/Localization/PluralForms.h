#pragma once
// Counted texts: a term whose words follow a number holds one form per plural category of its
// language, and the number picks the form by that language's plural rule.
//
// A counted part names the parameter that carries the number and lists its forms, each form an
// ordinary text with its own placeholders:
//
//     "{AMOUNT, plural, one {Win {AMOUNT} bingo} other {Win {AMOUNT} bingos}}"
//
//     FillTerm(text, {{"AMOUNT", "1"}}, "en")   -> "Win 1 bingo"
//     FillTerm(text, {{"AMOUNT", "2"}}, "en")   -> "Win 2 bingos"
//
// The keys are the plural categories ("zero", "one", "two", "few", "many", "other") or an exact
// number ("=0"); an exact number wins over the category, and "other" stands in for a category the
// text has no form for. A missing or non-numeric count reads as "other". A part may stand among
// plain words and beside other parts; a form may hold a counted part of its own.
//
// The rules are those of the seven languages the game ships (the CLDR cardinal rules for whole
// numbers): "en", "de", "es", "it", "pt", "fr" and "jp" (Japanese, which has only "other"); an
// unknown language takes the English rule. Counts are whole numbers, so the rules' decimal
// operands never come into play.
#include "Platform/Localization/Localization.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Localization {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

std::string_view NameOf(PluralCategory category);

// The category `count` falls in for the language `code`.
PluralCategory PluralCategoryOf(std::string_view code, std::int64_t count);

// One counted part of a text: the parameter holding the number and the keys of its forms, in
// the text's order.
struct CountedPart {
    std::string parameter;
    std::vector<std::string> keys;
};

// The counted parts of a text, nested ones included; none for a plain text. A part whose syntax
// is broken (an unclosed brace, a key without a form, no "other" form) is not one: it is left as
// written, so the fault shows on screen and in the term files' test.
std::vector<CountedPart> CountedPartsOf(std::string_view text);

// `text` with every counted part replaced by the form its count picks in `code`, then with the
// named parameters filled (ApplyParameters).
std::string FillTerm(std::string_view text, const TermParameters& parameters, std::string_view code);

}  // namespace Platform::Localization

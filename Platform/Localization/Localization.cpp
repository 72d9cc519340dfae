/*
 * Keeps the texts of each language in memory and answers look-ups in the current one. Nothing is
 * read at construction: the first call that needs the languages goes through EnsureLoaded to
 * Reload, which parses the manifest and then one term file per listed code. Loading can start from
 * a const reader, so even a const call may change the loaded state. Trouble in the sources ends as
 * console warnings and a shorter list. ApplyParameters stands apart from that state and works only
 * on what it is given.
 */
#include "Platform/Localization/Localization.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/FileSystem.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <cctype>

namespace Platform::Localization {
namespace json = boost::json;
namespace {

// The cast matters: std::isalpha is undefined for a negative char, which a byte of UTF-8 text can
// be.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A missing source and a damaged one both end as no value, with the warning already given, so
// callers need none of their own.
std::optional<json::value> ParseResource(const Storage::ResourceLoader& loader, std::string_view name) {
    const auto text = loader.LoadText(name);
    if (!text) {
        Console::Warning("The localization source " + Storage::QuoteForMessage(name) + " is missing");
        return std::nullopt;
    }
    // With an error code passed in, a syntax error is reported here and not thrown.
    boost::system::error_code error;
    json::value value = json::parse(*text, error);
    if (error) {
        Console::Warning("The localization source " + Storage::QuoteForMessage(name) +
                         " is no valid JSON: " + error.message());
        return std::nullopt;
    }
    return value;
}

std::optional<TermTable> LoadTerms(const Storage::ResourceLoader& loader, const std::string& code) {
    const std::string name = std::string(kTermsResourceFolder) + "/" + code;
    auto value = ParseResource(loader, name);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        Console::Warning("The localization source " + Storage::QuoteForMessage(name) + " is no JSON object");
        return std::nullopt;
    }
    TermTable terms;
    // Counted so that a file with many bad terms gives one warning, not one for each.
    std::size_t skipped = 0;
    for (const auto& entry : value->as_object()) {
        if (!entry.value().is_string()) {
            ++skipped;
            continue;
        }
        terms.emplace(std::string(entry.key()), std::string(entry.value().as_string()));
    }
    if (skipped > 0)
        Console::Warning("The localization source " + Storage::QuoteForMessage(name) + " has " +
                         std::to_string(skipped) + " term(s) whose text is no string; they are left out");
    return terms;
}

}  // namespace

// Copies the stretch before each brace, then either the value or the brace itself. With NAME =
// "Bo", "Hi {NAME}{0}" gives "Hi ", then "Bo", then "{" and the rest "0}".
std::string ApplyParameters(std::string_view text, const TermParameters& parameters) {
    if (parameters.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('{', at);
        if (open == std::string_view::npos) break;
        out.append(text, at, open - at);
        std::size_t end = open + 1;
        if (end < text.size() && IsNameStart(text[end])) {
            while (end < text.size() && IsNamePart(text[end])) ++end;
            if (end < text.size() && text[end] == '}') {
                if (auto found = parameters.find(text.substr(open + 1, end - open - 1));
                    found != parameters.end()) {
                    // The value goes straight to the output and the scan resumes in `text` behind
                    // the closing brace, so a value that holds "{X}" is not expanded.
                    out += found->second;
                    at = end + 1;
                    continue;
                }
            }
        }
        // Not a placeholder with a value: keep the brace and look on after it.
        out += '{';
        // Only the brace is passed, so in "{{NAME}" the second one still opens a placeholder.
        at = open + 1;
    }
    if (at < text.size()) out.append(text, at, std::string_view::npos);
    return out;
}

ResourceLocalizationComponent::ResourceLocalizationComponent() = default;
ResourceLocalizationComponent::ResourceLocalizationComponent(Storage::ResourceLoader loader)
    : _loader(std::move(loader)) {}

void ResourceLocalizationComponent::LoadSources() {
    _record.Add("LoadSources");
    Reload();
}

// Builds the new list aside and then replaces the old one, so texts put in by SetLanguage are
// dropped. The missing terms and the call record stay.
void ResourceLocalizationComponent::Reload() const {
    std::vector<Language> languages;
    if (auto manifest = ParseResource(_loader, kLanguagesResource)) {
        if (!manifest->is_array()) {
            Console::Warning("The localization source " + Storage::QuoteForMessage(kLanguagesResource) +
                             " is no JSON array of language codes");
        } else {
            for (const auto& item : manifest->as_array()) {
                // The code becomes part of a resource name in LoadTerms, so it is checked before
                // that.
                if (!item.is_string() || !Storage::IsSafePathComponent(item.as_string())) {
                    Console::Warning("The localization source " +
                                     Storage::QuoteForMessage(kLanguagesResource) +
                                     " names a language code that is no safe name; it is left out");
                    continue;
                }
                std::string code(item.as_string());
                // A repeated code keeps its first place. A code whose file failed to load is not
                // in the list, so a repeat of it is tried again.
                const bool known = std::any_of(languages.begin(), languages.end(),
                                               [&](const Language& l) { return l.code == code; });
                if (known) continue;
                if (auto terms = LoadTerms(_loader, code))
                    languages.push_back({std::move(code), std::move(*terms)});
            }
        }
    }
    _languages = std::move(languages);
    // Set even when nothing could be read, so a missing manifest is not read and warned about
    // again at each look-up.
    _loaded = true;
    if (!Find(_current)) _current = _languages.empty() ? std::string() : _languages.front().code;
}

void ResourceLocalizationComponent::EnsureLoaded() const {
    if (!_loaded) Reload();
}

// Does no loading itself, so the public methods call EnsureLoaded first. The pointer leads into
// _languages and holds only until that list changes.
const ResourceLocalizationComponent::Language* ResourceLocalizationComponent::Find(
    std::string_view code) const {
    for (const auto& language : _languages)
        if (language.code == code) return &language;
    return nullptr;
}

std::vector<std::string> ResourceLocalizationComponent::LanguageCodes() const {
    EnsureLoaded();
    std::vector<std::string> codes;
    for (const auto& language : _languages) codes.push_back(language.code);
    return codes;
}

bool ResourceLocalizationComponent::HasLanguage(std::string_view code) const {
    EnsureLoaded();
    return Find(code) != nullptr;
}

std::string ResourceLocalizationComponent::CurrentLanguage() const {
    EnsureLoaded();
    return _current;
}

bool ResourceLocalizationComponent::SetCurrentLanguage(std::string_view code) {
    EnsureLoaded();
    // Recorded before the check, so refused switches show in the record too.
    _record.Add("SetCurrentLanguage", {std::string(code)});
    if (!Find(code)) {
        Console::Warning("The language " + Storage::QuoteForMessage(code) +
                         " has no texts; the language stays " + Storage::QuoteForMessage(_current));
        return false;
    }
    _current = code;
    return true;
}

std::optional<std::string> ResourceLocalizationComponent::Translate(std::string_view term) const {
    EnsureLoaded();
    _record.Add("Translate", {std::string(term)});
    if (const auto* language = Find(_current)) {
        if (auto found = language->terms.find(term); found != language->terms.end()) return found->second;
    }
    // No other language is tried for the term. The set keeps one entry however often it is asked
    // for.
    _missing.emplace(term);
    return std::nullopt;
}

bool ResourceLocalizationComponent::HasTerm(std::string_view term) const {
    EnsureLoaded();
    return std::any_of(_languages.begin(), _languages.end(),
                       [&](const Language& language) { return language.terms.contains(term); });
}

void ResourceLocalizationComponent::SetLanguage(std::string code, TermTable terms) {
    // Loading has to come first: otherwise the next reader would run Reload and wipe out the texts
    // set here.
    EnsureLoaded();
    for (auto& language : _languages) {
        if (language.code == code) {
            language.terms = std::move(terms);
            return;
        }
    }
    _languages.push_back({std::move(code), std::move(terms)});
    // `code` has been moved from by now, so the stored copy is read.
    if (_current.empty()) _current = _languages.back().code;
}

void ResourceLocalizationComponent::RemoveLanguage(std::string_view code) {
    EnsureLoaded();
    std::erase_if(_languages, [&](const Language& language) { return language.code == code; });
    // Removing the current language falls back to the first one left, or to the empty code when
    // none is.
    if (!Find(_current)) _current = _languages.empty() ? std::string() : _languages.front().code;
}

}  // namespace Platform::Localization

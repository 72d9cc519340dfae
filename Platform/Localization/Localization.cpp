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

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::optional<json::value> ParseResource(const Storage::ResourceLoader& loader, std::string_view name) {
    const auto text = loader.LoadText(name);
    if (!text) {
        Console::Warning("The localization source " + Storage::QuoteForMessage(name) + " is missing");
        return std::nullopt;
    }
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
                if (auto found = parameters.find(text.substr(open + 1, end - open - 1)); found != parameters.end()) {
                    out += found->second;
                    at = end + 1;
                    continue;
                }
            }
        }
        // Not a placeholder with a value: keep the brace and look on after it.
        out += '{';
        at = open + 1;
    }
    if (at < text.size()) out.append(text, at, std::string_view::npos);
    return out;
}

ResourceLocalizationComponent::ResourceLocalizationComponent() = default;
ResourceLocalizationComponent::ResourceLocalizationComponent(Storage::ResourceLoader loader)
    : loader_(std::move(loader)) {}

void ResourceLocalizationComponent::LoadSources() {
    record_.Add("LoadSources");
    Reload();
}

void ResourceLocalizationComponent::Reload() const {
    std::vector<Language> languages;
    if (auto manifest = ParseResource(loader_, kLanguagesResource)) {
        if (!manifest->is_array()) {
            Console::Warning("The localization source " + Storage::QuoteForMessage(kLanguagesResource) +
                             " is no JSON array of language codes");
        } else {
            for (const auto& item : manifest->as_array()) {
                if (!item.is_string() || !Storage::IsSafePathComponent(item.as_string())) {
                    Console::Warning("The localization source " + Storage::QuoteForMessage(kLanguagesResource) +
                                     " names a language code that is no safe name; it is left out");
                    continue;
                }
                std::string code(item.as_string());
                const bool known = std::any_of(languages.begin(), languages.end(),
                                               [&](const Language& l) { return l.code == code; });
                if (known) continue;
                if (auto terms = LoadTerms(loader_, code)) languages.push_back({std::move(code), std::move(*terms)});
            }
        }
    }
    languages_ = std::move(languages);
    loaded_ = true;
    if (!Find(current_)) current_ = languages_.empty() ? std::string() : languages_.front().code;
}

void ResourceLocalizationComponent::EnsureLoaded() const {
    if (!loaded_) Reload();
}

const ResourceLocalizationComponent::Language* ResourceLocalizationComponent::Find(std::string_view code) const {
    for (const auto& language : languages_)
        if (language.code == code) return &language;
    return nullptr;
}

std::vector<std::string> ResourceLocalizationComponent::LanguageCodes() const {
    EnsureLoaded();
    std::vector<std::string> codes;
    for (const auto& language : languages_) codes.push_back(language.code);
    return codes;
}

bool ResourceLocalizationComponent::HasLanguage(std::string_view code) const {
    EnsureLoaded();
    return Find(code) != nullptr;
}

std::string ResourceLocalizationComponent::CurrentLanguage() const {
    EnsureLoaded();
    return current_;
}

bool ResourceLocalizationComponent::SetCurrentLanguage(std::string_view code) {
    EnsureLoaded();
    record_.Add("SetCurrentLanguage", {std::string(code)});
    if (!Find(code)) {
        Console::Warning("The language " + Storage::QuoteForMessage(code) + " has no texts; the language stays " +
                         Storage::QuoteForMessage(current_));
        return false;
    }
    current_ = code;
    return true;
}

std::optional<std::string> ResourceLocalizationComponent::Translate(std::string_view term) const {
    EnsureLoaded();
    record_.Add("Translate", {std::string(term)});
    if (const auto* language = Find(current_)) {
        if (auto found = language->terms.find(term); found != language->terms.end()) return found->second;
    }
    missing_.emplace(term);
    return std::nullopt;
}

bool ResourceLocalizationComponent::HasTerm(std::string_view term) const {
    EnsureLoaded();
    return std::any_of(languages_.begin(), languages_.end(),
                       [&](const Language& language) { return language.terms.contains(term); });
}

void ResourceLocalizationComponent::SetLanguage(std::string code, TermTable terms) {
    EnsureLoaded();
    for (auto& language : languages_) {
        if (language.code == code) {
            language.terms = std::move(terms);
            return;
        }
    }
    languages_.push_back({std::move(code), std::move(terms)});
    if (current_.empty()) current_ = languages_.back().code;
}

void ResourceLocalizationComponent::RemoveLanguage(std::string_view code) {
    EnsureLoaded();
    std::erase_if(languages_, [&](const Language& language) { return language.code == code; });
    if (!Find(current_)) current_ = languages_.empty() ? std::string() : languages_.front().code;
}

}  // namespace Platform::Localization

#pragma once
// The localization component: the texts of every term in each enabled language, the current
// language, and the filling of named parameters into a text.
//
// Sources are packaged resources (Platform/Storage/Resources.h):
//   "Localization/Languages"  a JSON array of language codes, in the order they are offered
//   "Localization/<code>"     a JSON object, term -> text, for each of those codes
// A language is enabled when its term file loads. A damaged manifest or term file gives a console
// warning and leaves that language (or all) out; a term whose text is no string is skipped with
// the file's warning. Nothing here raises.
//
// Named parameters: a text holds "{NAME}" where a value goes; NAME starts with a letter or "_" and
// goes on with letters, digits and "_". A placeholder without a value, and anything else in braces
// (such as the "{0}" of a composite format), stays as written. Values go in as they are and are
// not searched for placeholders themselves.
#include "Platform/Device/StandIn.h"
#include "Platform/Storage/Resources.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Localization {

inline constexpr std::string_view kLanguagesResource = "Localization/Languages";
inline constexpr std::string_view kTermsResourceFolder = "Localization";

using TermTable = std::map<std::string, std::string, std::less<>>;
using TermParameters = std::map<std::string, std::string, std::less<>>;

// `text` with each "{NAME}" whose NAME is in `parameters` replaced by its value.
std::string ApplyParameters(std::string_view text, const TermParameters& parameters);

class ILocalizationComponent {
public:
    virtual ~ILocalizationComponent() = default;

    // Reads the sources again; the current language stays when it is still enabled, else the
    // first enabled language becomes current.
    virtual void LoadSources() = 0;
    // The enabled languages' codes, in the manifest's order.
    virtual std::vector<std::string> LanguageCodes() const = 0;
    virtual bool HasLanguage(std::string_view code) const = 0;
    // Empty when no language is enabled.
    virtual std::string CurrentLanguage() const = 0;
    // False (with a console warning, the current language unchanged) for a language that is not
    // enabled: the texts never switch to a language that has none.
    [[nodiscard]] virtual bool SetCurrentLanguage(std::string_view code) = 0;
    // The term's text in the current language; unset when that language has none.
    virtual std::optional<std::string> Translate(std::string_view term) const = 0;
    // Whether any enabled language has a text for the term.
    virtual bool HasTerm(std::string_view term) const = 0;
};

class ResourceLocalizationComponent final : public ILocalizationComponent {
public:
    ResourceLocalizationComponent();  // the packaged resources
    explicit ResourceLocalizationComponent(Storage::ResourceLoader loader);

    void LoadSources() override;
    std::vector<std::string> LanguageCodes() const override;
    bool HasLanguage(std::string_view code) const override;
    std::string CurrentLanguage() const override;
    bool SetCurrentLanguage(std::string_view code) override;
    std::optional<std::string> Translate(std::string_view term) const override;
    bool HasTerm(std::string_view term) const override;

    // --- for tests: in memory, until the next LoadSources ---
    // Enables `code` (at the end of the list when new) with these texts, replacing its old ones.
    void SetLanguage(std::string code, TermTable terms);
    void RemoveLanguage(std::string_view code);

    // The terms asked for that the current language had no text for (distinct, sorted): what the
    // term files still lack.
    std::set<std::string, std::less<>> MissingTerms() const { return _missing; }
    const CallRecord& Record() const { return _record; }

private:
    struct Language {
        std::string code;
        TermTable terms;
    };
    void Reload() const;
    void EnsureLoaded() const;
    const Language* Find(std::string_view code) const;

    Storage::ResourceLoader _loader;
    mutable bool _loaded = false;
    mutable std::vector<Language> _languages;
    mutable std::string _current;
    mutable std::set<std::string, std::less<>> _missing;
    mutable CallRecord _record;
};

using LocalizationSlot = PlatformSlot<ILocalizationComponent, ResourceLocalizationComponent>;

}  // namespace Platform::Localization

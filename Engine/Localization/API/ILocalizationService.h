#pragma once
// Every text the player sees is a localization term turned into the current language's text,
// with named parameters ("{TIME}") filled in. The service wraps the platform's localization
// component and the stored language choice (the preference "LanguageCode").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Localization/Localization.h"

namespace Engine::Localization {

// Parameter name (LocalizationParameterName) -> value text.
using LocalizationParameters = Platform::Localization::TermParameters;

class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;

    // The component's current language code.
    virtual std::string CurrentLanguageCode() const = 0;
    // Stores the code in the preference "LanguageCode", then makes it the component's current
    // language.
    virtual void SetCurrentLanguageCode(const std::string& code) = 0;
    // The stored preference when there is one; else the code of the device's language when the
    // language table knows it; else unset.
    virtual std::optional<std::string> InitialLanguageCode() const = 0;
    // Stores the preference "LanguageCode".
    virtual void SetInitialLanguageCode(const std::string& code) = 0;
    // False for an unset or empty code; else whether the component has the language.
    virtual bool IsLanguageRegistered(const std::optional<std::string>& code) const = 0;
    // The term's text in the current language (the term itself when there is none), with the
    // parameters' values put into its named placeholders.
    virtual std::string Get(std::string_view term,
                            const std::optional<LocalizationParameters>& parameters) const = 0;
    std::string Get(std::string_view term) const { return Get(term, std::nullopt); }
    // Whether the component knows the term.
    virtual bool Has(std::string_view term) const = 0;
    // Whether the game can show the language: the component has it and the fonts draw it.
    virtual bool CanShow(const std::string& code) const { return IsLanguageRegistered(code); }
    // The codes of `allowed` the game can show, in their order: what the language choice offers.
    std::vector<std::string> Offered(const std::vector<std::string>& allowed) const {
        std::vector<std::string> offered;
        for (const auto& code : allowed)
            if (CanShow(code)) offered.push_back(code);
        return offered;
    }
};

}  // namespace Engine::Localization

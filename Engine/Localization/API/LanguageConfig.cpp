/*
 * Holds the language table and its lookups by device language and by code. The entries are static
 * objects, and every lookup and listing walks the array from All, so its order decides the order
 * of the lists. Callers get pointers into the table and must not delete them.
 */
#include "Engine/Localization/API/LanguageConfig.h"

namespace Engine::Localization {

using Platform::Device::SystemLanguage;

const LanguageConfig LanguageConfig::English{"en", "English", SystemLanguage::English};
// The title is split because a hex escape takes in every hex digit that follows: the "a" of "ais"
// would otherwise become part of \xA7.
const LanguageConfig LanguageConfig::French{"fr",
                                            "Fran\xC3\xA7"
                                            "ais",
                                            SystemLanguage::French};
const LanguageConfig LanguageConfig::Italian{"it", "Italiano", SystemLanguage::Italian};
const LanguageConfig LanguageConfig::Spanish{"es", "Espa\xC3\xB1ol", SystemLanguage::Spanish};
const LanguageConfig LanguageConfig::German{"de", "Deutsch", SystemLanguage::German};
const LanguageConfig LanguageConfig::Portuguese{"pt",
                                                "Portugu\xC3\xAA"
                                                "s",
                                                SystemLanguage::Portuguese};
const LanguageConfig LanguageConfig::Japanese{"jp", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                              SystemLanguage::Japanese};

// The array size must match the entries: a larger size with no new entry leaves a null pointer,
// which the loops below dereference.
const std::array<const LanguageConfig*, 7>& LanguageConfig::All() {
    static const std::array<const LanguageConfig*, 7> all{&English, &French,     &Italian, &Spanish,
                                                          &German,  &Portuguese, &Japanese};
    return all;
}

const LanguageConfig* LanguageConfig::Get(SystemLanguage systemLanguage) {
    for (const auto* config : All())
        if (config->Id == systemLanguage) return config;
    return nullptr;
}

// The match is exact and case-sensitive: "jp" finds Japanese, while "JP" gives null.
const LanguageConfig* LanguageConfig::GetByName(std::string_view code) {
    for (const auto* config : All())
        if (config->Name == code) return config;
    return nullptr;
}

std::vector<std::string> LanguageConfig::GetNames() {
    std::vector<std::string> names;
    for (const auto* config : All()) names.emplace_back(config->Name);
    return names;
}

// Runs parallel to GetNames: index 2 is "it" there and "Italiano" here.
std::vector<std::string> LanguageConfig::GetTitles() {
    std::vector<std::string> titles;
    for (const auto* config : All()) titles.emplace_back(config->Title);
    return titles;
}

}  // namespace Engine::Localization

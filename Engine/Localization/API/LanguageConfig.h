#pragma once
// The table of the seven languages the game knows, in this order: en, fr, it, es, de, pt, jp.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Device/Device.h"

namespace Engine::Localization {

// One supported language: its code, the name shown to the player (in that language) and the
// device language it stands for.
struct LanguageConfig {
    std::string_view Name;
    std::string_view Title;
    Platform::Device::SystemLanguage Id;

    static const LanguageConfig English;
    static const LanguageConfig French;
    static const LanguageConfig Italian;
    static const LanguageConfig Spanish;
    static const LanguageConfig German;
    static const LanguageConfig Portuguese;
    static const LanguageConfig Japanese;

    // The seven, in table order.
    static const std::array<const LanguageConfig*, 7>& All();
    // The config of a device language or of a code; null when the table has none.
    static const LanguageConfig* Get(Platform::Device::SystemLanguage systemLanguage);
    static const LanguageConfig* GetByName(std::string_view code);
    static std::vector<std::string> GetNames();
    static std::vector<std::string> GetTitles();
};

}  // namespace Engine::Localization

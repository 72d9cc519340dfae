/*
 * Answers language and text requests by passing them to the platform's component and the device's
 * preferences. It keeps no state of its own: each call fetches what it needs from the slots, which
 * must be filled before the methods run. The preference carries the choice over to the next start,
 * while the component holds the language in use now.
 */
#include "Engine/Localization/Impl/Model/LocalizationService.h"

#include <algorithm>

#include "Engine/LocalStorage/API/StorageSlots.h"
#include "Engine/Localization/API/LanguageConfig.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Device/Device.h"
#include "Platform/Localization/PluralForms.h"
#include "Platform/Screen/GlyphCoverage.h"

namespace Engine::Localization {

std::shared_ptr<Platform::Localization::ILocalizationComponent> LocalizationService::Component() {
    return Platform::Localization::LocalizationSlot::Get();
}

std::shared_ptr<Platform::Storage::IPreferences> LocalizationService::Preferences() {
    return LocalStorage::PreferencesSlot::Get();
}

void LocalizationService::OnRegister() {
    Component()->LoadSources();
}

std::string LocalizationService::CurrentLanguageCode() const {
    return Component()->CurrentLanguage();
}

// The code is not checked here, so callers test it with CanShow first or pass a known one.
void LocalizationService::SetCurrentLanguageCode(const std::string& code) {
    Preferences()->SetString(LanguageCodeKey, code);
    Component()->SetCurrentLanguage(code);
}

// A stored "de" wins on a French device; without it the result is "fr". The stored code is
// returned unchecked, even if the component lacks that language.
std::optional<std::string> LocalizationService::InitialLanguageCode() const {
    auto preferences = Preferences();
    if (preferences->HasKey(LanguageCodeKey)) return preferences->GetString(LanguageCodeKey);
    if (const auto* config = LanguageConfig::Get(Platform::Device::DeviceSlot::Get()->GetSystemLanguage())) {
        return std::string(config->Name);
    }
    return std::nullopt;
}

// Changes only the preference; the component stays in its current language.
void LocalizationService::SetInitialLanguageCode(const std::string& code) {
    Preferences()->SetString(LanguageCodeKey, code);
}

bool LocalizationService::IsLanguageRegistered(const std::optional<std::string>& code) const {
    if (!code || code->empty()) return false;
    const auto codes = Component()->LanguageCodes();
    return std::find(codes.begin(), codes.end(), *code) != codes.end();
}

std::string LocalizationService::Get(std::string_view term,
                                     const std::optional<LocalizationParameters>& parameters) const {
    // No language of the game is written right to left, and numbers stay as they are.
    auto text = Component()->Translate(term);
    // An unknown term comes back as it is, with its parameters unused.
    if (!text) return std::string(term);
    // A counted text picks its form even without parameters (the "other" one).
    return Platform::Localization::FillTerm(*text, parameters ? *parameters : LocalizationParameters{},
                                            Component()->CurrentLanguage());
}

bool LocalizationService::CanShow(const std::string& code) const {
    if (!IsLanguageRegistered(code)) return false;
    const auto* config = LanguageConfig::GetByName(code);
    // A registered code outside the language table has no title to test, so it passes without a
    // font check.
    if (!config || Platform::Screen::GlyphCoverageSlot::Get()->Draws(std::string(config->Title))) return true;
    Engine::Utils::Log::Warn("No installed font draws the language \"{0}\", so it is not offered", code);
    return false;
}

// Tells a missing term apart from one whose text equals the term, which Get cannot do.
bool LocalizationService::Has(std::string_view term) const {
    return Component()->HasTerm(term);
}

}  // namespace Engine::Localization

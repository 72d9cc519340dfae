/*
 * Runs the language flow: choosing at start, switching, and reconciling with served settings. The
 * start choice does not switch by itself when it finds a language; it sends ChangeLanguage, which
 * ChangeLanguageCommand carries out. The common settings and the localization service each hold a
 * language code, and these commands bring the two together. When no choice can be made,
 * CannotDetermineLanguage is sent.
 */
#include "Engine/Localization/Impl/Controller/LocalizationCommands.h"

#include <algorithm>
#include <vector>

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Localization/API/LanguageConfig.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/Settings/API/SettingsFields.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Utils/API/Log.h"

namespace Engine::Localization {

using Utils::Log;

namespace {

constexpr const char* kNotRegistered = "The LocalizationService is not registered";
// Built at program start from an object of another source file. This works because the table's
// entries are made of constants and so have their values before run-time initialization begins; an
// entry computed at run time would lose that guarantee.
const std::string kEnglish(LanguageConfig::English.Name);

// Without the common settings only "en" counts as allowed.
std::vector<std::string> AllowedCodes(const std::shared_ptr<Settings::CommonSettingsProxy>& common) {
    return common ? common->AllowedLanguages() : std::vector<std::string>{kEnglish};
}

bool Contains(const std::vector<std::string>& codes, const std::string& code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

// A term with no translation is still answered, since the service returns the term itself as the
// text.
void RequestLocalizedTextCommand::Execute(const std::string& term) {
    if (term.empty()) {
        Log::Warn("The term is null or empty");
        return;
    }
    auto service = GetService<ILocalizationService, ILocalizationService>();
    if (!service) {
        Log::Error(kNotRegistered);
        return;
    }
    SendNotice(LocalizationNoticeKey::GetLocalizedText, service->Get(term));
}

void DetermineInitialLanguageCommand::Execute() {
    auto service = GetService<ILocalizationService, ILocalizationService>();
    if (!service) {
        Log::Error(kNotRegistered);
        return;
    }
    auto common = GetProxy<Settings::CommonSettingsProxy>();
    const auto allowed = AllowedCodes(common);
    const std::optional<std::string> language = common ? common->Language() : std::nullopt;
    // All three conditions must hold: a settings language "jp" that is allowed but that no font
    // draws falls through to the cases below.
    if (language && service->CanShow(*language) && Contains(allowed, *language)) {
        SendNotice(LocalizationNoticeKey::ChangeLanguage, *language);
        return;
    }
    auto options = GetProxy<App::ApplicationOptionsProxy>();
    if (options && options->IsWebGL()) {
        SendNotice(LocalizationNoticeKey::ChangeLanguage, kEnglish);
        return;
    }
    // Set directly on the service, so the screen has a language while the choice is open. Unlike
    // ChangeLanguage, this leaves the common settings as they are.
    service->SetCurrentLanguageCode(kEnglish);
    SendNotice(LocalizationNoticeKey::CannotDetermineLanguage);
}

void ChangeLanguageCommand::Execute(const std::string& requested) {
    auto service = GetService<ILocalizationService, ILocalizationService>();
    if (!service) {
        Log::Error(kNotRegistered);
        return;
    }
    auto common = GetProxy<Settings::CommonSettingsProxy>();
    std::string code = requested;
    // A language the game cannot show (no terms, or no font that draws it) never becomes the
    // stored one while the screen stays in another: it falls back to English.
    if (!service->CanShow(code)) code = kEnglish;

    using ExternalInterface::IExternalInterfaceService;
    auto page = GetService<IExternalInterfaceService, IExternalInterfaceService>();
    // Read before SetLanguage below; afterwards it would equal the code and the page would not
    // hear of the switch. An unset language differs from any code, so the page is told then too.
    const std::optional<std::string> current = common ? common->Language() : std::nullopt;
    if (page && current != code) page->SetLanguage(code);

    // Loaded assets marked localized are dropped, so that they load again in the new language
    // when next needed.
    if (auto assets = GetProxy<Assets::IAssetsProxy, Assets::IAssetsProxy>()) {
        for (Assets::AssetConfigBase* asset : assets->GetList()) {
            if (asset && asset->Localized) assets->TryRemoveAsset(asset);
        }
    }

    if (common) {
        common->SetLanguage(code);
        Settings::FlushSettings(*this, common->Data);
    }
    service->SetCurrentLanguageCode(code);
}

// The raw settings are only tested for presence; the values come from the common settings, so the
// settings' own parsers must have run first.
void ServedLanguagesCommand::Execute(const Settings::RawSettings& raw) {
    auto service = GetService<ILocalizationService, ILocalizationService>();
    auto common = GetProxy<Settings::CommonSettingsProxy>();
    if (!raw || !service || !common) return;
    const std::string shown = service->CurrentLanguageCode();
    // No language is on screen yet, so there is none to keep.
    if (shown.empty()) return;
    // With "fr" on screen and "de" served, the settings go back to "fr" and are written out; when
    // both agree, nothing is written.
    if (common->Language() != shown) {
        common->SetLanguage(shown);
        Settings::FlushSettings(*this, common->Data);
    }
    // Offered also drops languages the game cannot show. With "fr" on screen and only "en" and
    // "de" allowed, the player is asked, while the settings keep "fr" until a choice is made.
    if (Contains(service->Offered(common->AllowedLanguages()), shown)) return;
    Log::Warn("The served settings do not allow the language \"{0}\" on screen; the player chooses again",
              shown);
    SendNotice(LocalizationNoticeKey::CannotDetermineLanguage);
}

}  // namespace Engine::Localization

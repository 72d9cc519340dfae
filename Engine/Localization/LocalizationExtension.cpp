/*
 * Binds the localization commands to their notices and registers the service they look up when
 * they run. The commands fetch the service at execution, so they can be bound before it.
 */
#include "Engine/Localization/LocalizationExtension.h"

#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/Localization/Impl/Controller/LocalizationCommands.h"
#include "Engine/Localization/Impl/Model/LocalizationService.h"

namespace Engine::Localization {

void LocalizationExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    BindCommands(table);
    table.AddService<ILocalizationService, LocalizationService>();
}

// ServedLanguagesCommand listens to a key of the settings and needs their parsers to run first, so
// the settings must be installed earlier.
void LocalizationExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<RequestLocalizedTextCommand>(LocalizationNoticeKey::RequestLocalizedText)
        .BindCommand<DetermineInitialLanguageCommand>(LocalizationNoticeKey::DetermineInitialLanguage)
        .BindCommand<ChangeLanguageCommand>(LocalizationNoticeKey::ChangeLanguage)
        .BindCommand<ServedLanguagesCommand>(Settings::SettingsNoticeKey::ParseSettings);
}

}  // namespace Engine::Localization

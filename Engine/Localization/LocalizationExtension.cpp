#include "Engine/Localization/LocalizationExtension.h"

#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/Localization/Impl/Controller/LocalizationCommands.h"
#include "Engine/Localization/Impl/Model/LocalizationService.h"

namespace Engine::Localization {

void LocalizationExtension::Extend() {
    Extension::Extend();
    BindCommands();
    AddProxy<ILocalizationService, LocalizationService>();
}

void LocalizationExtension::CleanUp() {
    RemoveProxy<ILocalizationService>();
    UnbindCommands();
    Extension::CleanUp();
}

void LocalizationExtension::BindCommands() {
    BindCommand<RequestLocalizedTextCommand>(LocalizationNoticeKey::RequestLocalizedText);
    BindCommand<DetermineInitialLanguageCommand>(LocalizationNoticeKey::DetermineInitialLanguage);
    BindCommand<ChangeLanguageCommand>(LocalizationNoticeKey::ChangeLanguage);
}

void LocalizationExtension::UnbindCommands() {
    UnbindCommand<RequestLocalizedTextCommand>(LocalizationNoticeKey::RequestLocalizedText);
    UnbindCommand<DetermineInitialLanguageCommand>(LocalizationNoticeKey::DetermineInitialLanguage);
    UnbindCommand<ChangeLanguageCommand>(LocalizationNoticeKey::ChangeLanguage);
}

}  // namespace Engine::Localization

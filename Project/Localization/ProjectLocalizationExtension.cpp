#include "Project/Localization/ProjectLocalizationExtension.h"

#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Project/Localization/Impl/Controller/CannotDetermineLanguageCommand.h"

namespace Project::Localization {

using Engine::Localization::LocalizationNoticeKey;

void ProjectLocalizationExtension::BindCommands() {
    LocalizationExtension::BindCommands();
    BindCommand<CannotDetermineLanguageCommand>(LocalizationNoticeKey::CannotDetermineLanguage);
}

void ProjectLocalizationExtension::UnbindCommands() {
    UnbindCommand<CannotDetermineLanguageCommand>(LocalizationNoticeKey::CannotDetermineLanguage);
    LocalizationExtension::UnbindCommands();
}

}  // namespace Project::Localization

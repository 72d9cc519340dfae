/*
 * Adds one command to the engine's localization bindings, so that a language that cannot be
 * determined leads to the game's own popup.
 */
#include "Project/Localization/ProjectLocalizationExtension.h"

#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Project/Localization/Impl/Controller/CannotDetermineLanguageCommand.h"

namespace Project::Localization {

using Engine::Localization::LocalizationNoticeKey;

void ProjectLocalizationExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    // Keeps the engine's bindings, which this override would otherwise replace.
    LocalizationExtension::BindCommands(table);
    table.BindCommand<CannotDetermineLanguageCommand>(LocalizationNoticeKey::CannotDetermineLanguage);
}

}  // namespace Project::Localization

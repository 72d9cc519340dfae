#pragma once
// The game's localization: the engine's, plus CannotDetermineLanguage opening the choose-language
// popup.
#include "Engine/Localization/LocalizationExtension.h"

namespace Project::Localization {

class ProjectLocalizationExtension : public Engine::Localization::LocalizationExtension {
public:
    ProjectLocalizationExtension() = default;

protected:
    // The base's, then CannotDetermineLanguage to CannotDetermineLanguageCommand.
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Localization

#pragma once
// The game's localization: the engine's, plus CannotDetermineLanguage opening the choose-language
// popup.
#include "Engine/Localization/LocalizationExtension.h"

namespace Project::Localization {

class ProjectLocalizationExtension : public Engine::Localization::LocalizationExtension {
public:
    ProjectLocalizationExtension() = default;

protected:
    void BindCommands() override;
    void UnbindCommands() override;
};

}  // namespace Project::Localization

#pragma once
// Installs localization: the three commands (RequestLocalizedText, DetermineInitialLanguage,
// ChangeLanguage), then LocalizationService under ILocalizationService.
#include "Framework/Patterns/Extension.h"

namespace Engine::Localization {

class LocalizationExtension : public Quillon::Patterns::Extension {
protected:
    LocalizationExtension() = default;
    void Extend() override;
    void CleanUp() override;
    virtual void BindCommands();
    virtual void UnbindCommands();
};

}  // namespace Engine::Localization

#pragma once
// Installs localization: the commands (RequestLocalizedText, DetermineInitialLanguage,
// ChangeLanguage, and ServedLanguages on the settings' ParseSettings, after the settings' own
// parsers since the settings are installed first), then LocalizationService under
// ILocalizationService.
#include "Framework/Patterns/Extension.h"

namespace Engine::Localization {

class LocalizationExtension : public Quillon::Patterns::Extension {
protected:
    LocalizationExtension() = default;
    // BindCommands, then the service.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Localization

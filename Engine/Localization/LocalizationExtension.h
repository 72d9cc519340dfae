#pragma once
// Installs localization: the three commands (RequestLocalizedText, DetermineInitialLanguage,
// ChangeLanguage), then LocalizationService under ILocalizationService.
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

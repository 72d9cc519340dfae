#pragma once
// Installs the engine's settings: the five record proxies (each under its own class) and the four
// "gameConfig" parsers bound to ParseSettings. The game installs its subclass.
#include "Framework/Patterns/Extension.h"

namespace Engine::Settings {

class SettingsExtension : public Quillon::Patterns::Extension {
protected:
    SettingsExtension() = default;
    // AddProxies, then BindCommands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Settings

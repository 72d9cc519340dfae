#pragma once
// Installs the engine's settings: the five record proxies (each under its own class) and the four
// "gameConfig" parsers bound to ParseSettings. The game installs its subclass.
#include "Framework/Patterns/Extension.h"

namespace Engine::Settings {

class SettingsExtension : public Quillon::Patterns::Extension {
protected:
    SettingsExtension() = default;
    void Extend() override;
    void CleanUp() override;
    virtual void AddProxies();
    virtual void BindCommands();
    virtual void RemoveProxies();
    virtual void UnbindCommands();
};

}  // namespace Engine::Settings

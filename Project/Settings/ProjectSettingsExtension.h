#pragma once
// The one settings extension the game installs: the engine's five records and parsers, plus the
// game's own record (ProjectSettingsProxy), its parser and the start-up step on Initialize.
#include "Engine/Settings/SettingsExtension.h"

namespace Project::Settings {

class ProjectSettingsExtension : public Engine::Settings::SettingsExtension {
public:
    ProjectSettingsExtension() = default;

protected:
    // The base's, then ProjectSettingsProxy.
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    // The base's, then the start-up step on Initialize and the game's parser on ParseSettings.
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Settings

#pragma once
// The one settings extension the game installs: the engine's five records and parsers, plus the
// game's own record (ProjectSettingsProxy), its parser and the start-up step on Initialize.
#include "Engine/Settings/SettingsExtension.h"

namespace Project::Settings {

class ProjectSettingsExtension : public Engine::Settings::SettingsExtension {
public:
    ProjectSettingsExtension() = default;

protected:
    void AddProxies() override;
    void BindCommands() override;
    void RemoveProxies() override;
    void UnbindCommands() override;
};

}  // namespace Project::Settings

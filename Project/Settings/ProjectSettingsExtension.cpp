/*
 * Registers the game's settings proxy and binds its two commands to notices. The commands find the
 * proxy by its type, so without this registration the parser stops with an error and the start-up
 * step skips the game's record.
 */
#include "Project/Settings/ProjectSettingsExtension.h"

#include <boost/json/object.hpp>

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/Settings/Impl/Controller/ProjectSettingsCommands.h"

namespace Project::Settings {

using Engine::App::ApplicationNoticeKey;
using Engine::Settings::SettingsNoticeKey;

void ProjectSettingsExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    SettingsExtension::AddProxies(table);
    table.AddProxy<ProjectSettingsProxy>();
}

// The start-up command calls the engine's start-up step itself, through its base class.
void ProjectSettingsExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    SettingsExtension::BindCommands(table);
    table.BindCommand<InitializeProjectSettingsCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseProjectSettingsCommand>(SettingsNoticeKey::ParseSettings);
}

}  // namespace Project::Settings

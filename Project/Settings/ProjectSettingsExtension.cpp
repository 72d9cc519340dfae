#include "Project/Settings/ProjectSettingsExtension.h"

#include <boost/json/object.hpp>

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Project/Settings/Impl/Controller/ProjectSettingsCommands.h"
#include "Project/Settings/Impl/Model/ProjectSettingsProxy.h"

namespace Project::Settings {

using Engine::App::ApplicationNoticeKey;
using Engine::Settings::SettingsNoticeKey;

void ProjectSettingsExtension::AddProxies() {
    SettingsExtension::AddProxies();
    AddProxy<ProjectSettingsProxy>();
}

void ProjectSettingsExtension::RemoveProxies() {
    RemoveProxy<ProjectSettingsProxy>();
    SettingsExtension::RemoveProxies();
}

void ProjectSettingsExtension::BindCommands() {
    SettingsExtension::BindCommands();
    BindCommand<InitializeProjectSettingsCommand>(ApplicationNoticeKey::Initialize);
    BindCommand<ParseProjectSettingsCommand>(SettingsNoticeKey::ParseSettings);
}

void ProjectSettingsExtension::UnbindCommands() {
    UnbindCommand<InitializeProjectSettingsCommand>(ApplicationNoticeKey::Initialize);
    UnbindCommand<ParseProjectSettingsCommand>(SettingsNoticeKey::ParseSettings);
    SettingsExtension::UnbindCommands();
}

}  // namespace Project::Settings

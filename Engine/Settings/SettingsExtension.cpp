#include "Engine/Settings/SettingsExtension.h"

#include <boost/json/object.hpp>

#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Engine/Settings/Impl/Controller/SettingsCommands.h"
#include "Engine/Settings/Impl/Model/SettingsProxies.h"

namespace Engine::Settings {

void SettingsExtension::Extend() {
    Extension::Extend();
    AddProxies();
    BindCommands();
}

void SettingsExtension::CleanUp() {
    RemoveProxies();
    UnbindCommands();
    Extension::CleanUp();
}

void SettingsExtension::AddProxies() {
    AddProxy<CommonSettingsProxy>();
    AddProxy<VersionSettingsProxy>();
    AddProxy<ServerSettingsProxy>();
    AddProxy<TallywiseSettingsProxy>();
    AddProxy<MobileSettingsProxy>();
}

void SettingsExtension::RemoveProxies() {
    RemoveProxy<CommonSettingsProxy>();
    RemoveProxy<VersionSettingsProxy>();
    RemoveProxy<ServerSettingsProxy>();
    RemoveProxy<TallywiseSettingsProxy>();
    RemoveProxy<MobileSettingsProxy>();
}

// ParseMobileSettingsCommand is not bound: the per-store settings come from the stored data file
// only, so the server's "mobileSettings" section does not replace them.
void SettingsExtension::BindCommands() {
    BindCommand<ParseCommonSettingsCommand>(SettingsNoticeKey::ParseSettings);
    BindCommand<ParseServerSettingsCommand>(SettingsNoticeKey::ParseSettings);
    BindCommand<ParseVersionSettingsCommand>(SettingsNoticeKey::ParseSettings);
    BindCommand<ParseStatisticSettingsCommand>(SettingsNoticeKey::ParseSettings);
}

void SettingsExtension::UnbindCommands() {
    UnbindCommand<ParseCommonSettingsCommand>(SettingsNoticeKey::ParseSettings);
    UnbindCommand<ParseServerSettingsCommand>(SettingsNoticeKey::ParseSettings);
    UnbindCommand<ParseVersionSettingsCommand>(SettingsNoticeKey::ParseSettings);
    UnbindCommand<ParseStatisticSettingsCommand>(SettingsNoticeKey::ParseSettings);
}

}  // namespace Engine::Settings

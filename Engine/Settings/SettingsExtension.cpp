#include "Engine/Settings/SettingsExtension.h"

#include <boost/json/object.hpp>

#include "Engine/Settings/API/SettingsCommands.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"

namespace Engine::Settings {

void SettingsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void SettingsExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<CommonSettingsProxy>()
        .AddProxy<VersionSettingsProxy>()
        .AddProxy<ServerSettingsProxy>()
        .AddProxy<TallywiseSettingsProxy>()
        .AddProxy<MobileSettingsProxy>();
}

// ParseMobileSettingsCommand is not bound: the per-store settings come from the stored data file
// only, so the server's "mobileSettings" section does not replace them.
void SettingsExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<ParseCommonSettingsCommand>(SettingsNoticeKey::ParseSettings)
        .BindCommand<ParseServerSettingsCommand>(SettingsNoticeKey::ParseSettings)
        .BindCommand<ParseVersionSettingsCommand>(SettingsNoticeKey::ParseSettings)
        .BindCommand<ParseStatisticSettingsCommand>(SettingsNoticeKey::ParseSettings);
}

}  // namespace Engine::Settings

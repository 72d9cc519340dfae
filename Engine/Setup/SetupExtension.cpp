/*
 * Registers the start-up feature in the binding table: the service and the call sources first,
 * then a command for each request and reply notice. Both steps are virtual, so a subclass can
 * extend either.
 */
#include "Engine/Setup/SetupExtension.h"

#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/Setup/API/SetupCallSourcesProxy.h"
#include "Engine/Setup/Impl/Controller/AuthCommands.h"
#include "Engine/Setup/Impl/Controller/GetClientVersionCommands.h"
#include "Engine/Setup/Impl/Controller/PlayerCommands.h"
#include "Engine/Setup/Impl/Controller/SettingsCommands.h"
#include "Engine/Setup/Impl/Model/SetupApiService.h"

namespace Engine::Setup {

void SetupExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    // An override replaces its step entirely, so it has to call the base version to keep the
    // bindings made here.
    AddProxies(table);
    BindCommands(table);
}

void SetupExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddService<SetupApiService>().AddProxy<SetupCallSourcesProxy>();
}

void SetupExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    using Config = SetupApiConfig;
    // Both keys of a call come from the same config entry, which keeps its request and response
    // paired; a new call needs a binding in each half of this chain.
    table.BindCommand<SettingsRequestCommand>(Config::Settings().RequestNoticeKey())
        .BindCommand<PlayerRequestCommand>(Config::Player().RequestNoticeKey())
        .BindCommand<AuthRequestCommand>(Config::Auth().RequestNoticeKey())
        .BindCommand<GetClientVersionRequestCommand>(Config::GetClientVersion().RequestNoticeKey())
        .BindCommand<SettingsResponseCommand>(Config::Settings().ResponseNoticeKey())
        .BindCommand<PlayerResponseCommand>(Config::Player().ResponseNoticeKey())
        .BindCommand<AuthResponseCommand>(Config::Auth().ResponseNoticeKey())
        .BindCommand<GetClientVersionResponseCommand>(Config::GetClientVersion().ResponseNoticeKey());
}

}  // namespace Engine::Setup

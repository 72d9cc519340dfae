/*
 * Wires the support call into the binding table, service before commands, so that a request notice
 * finds the service to send with.
 */
#include "Engine/Support/SupportExtension.h"

#include "Engine/Support/API/SupportApiConfig.h"
#include "Engine/Support/Impl/Controller/SupportCommands.h"
#include "Engine/Support/Impl/Model/SupportApiService.h"

namespace Engine::Support {

void SupportExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void SupportExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddService<SupportApiService>();
}

void SupportExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    // One config entry supplies both keys, which keeps the request and its reply on the same call.
    const auto& call = SupportApiConfig::Support();
    table.BindCommand<SupportRequestCommand>(call.RequestNoticeKey())
        .BindCommand<SupportResponseCommand>(call.ResponseNoticeKey());
}

}  // namespace Engine::Support

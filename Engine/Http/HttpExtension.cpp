/*
 * Registers the model side first and the commands second; which commands are bound is left to the
 * derived class.
 */
#include "Engine/Http/HttpExtension.h"

#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Http/API/RequestQueueProxies.h"

namespace Engine::Http {

void HttpExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void HttpExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    // Passed as a factory because this proxy needs a provider at construction, unlike the two
    // added by type alone.
    auto queue = [] {
        return std::make_shared<PendingRequestProxy>(std::make_shared<PlatformWebRequestProvider>());
    };
    table.AddProxy(queue).AddProxy<BadRequestProxy>().AddProxy<ApiCallSourcesProxy>();
}

}  // namespace Engine::Http

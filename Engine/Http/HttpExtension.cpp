#include "Engine/Http/HttpExtension.h"

#include "Engine/Http/Impl/Model/ApiServiceBase.h"
#include "Engine/Http/Impl/Model/PlatformWebRequestProvider.h"
#include "Engine/Http/Impl/Model/RequestQueueProxies.h"

namespace Engine::Http {

void HttpExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void HttpExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    auto queue = [] {
        return std::make_shared<PendingRequestProxy>(std::make_shared<PlatformWebRequestProvider>());
    };
    table.AddProxy(queue).AddProxy<BadRequestProxy>().AddProxy<ApiCallSourcesProxy>();
}

}  // namespace Engine::Http

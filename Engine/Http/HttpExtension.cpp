#include "Engine/Http/HttpExtension.h"

#include "Engine/Http/Impl/Model/ApiServiceBase.h"
#include "Engine/Http/Impl/Model/PlatformWebRequestProvider.h"
#include "Engine/Http/Impl/Model/RequestQueueProxies.h"

namespace Engine::Http {

void HttpExtension::Extend() {
    Extension::Extend();
    AddProxies();
    BindCommands();
}

void HttpExtension::CleanUp() {
    RemoveProxies();
    UnbindCommands();
    Extension::CleanUp();
}

void HttpExtension::AddProxies() {
    AddProxy(std::make_shared<PendingRequestProxy>(std::make_shared<PlatformWebRequestProvider>()));
    AddProxy<BadRequestProxy>();
    AddProxy<ApiCallSourcesProxy>();
}

void HttpExtension::RemoveProxies() {
    RemoveProxy<PendingRequestProxy>();
    RemoveProxy<BadRequestProxy>();
    RemoveProxy<ApiCallSourcesProxy>();
}

}  // namespace Engine::Http

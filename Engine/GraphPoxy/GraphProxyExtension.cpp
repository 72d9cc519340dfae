/*
 * Wires the token exchange. Both commands take their keys from one call configuration, so request
 * and reply cannot drift apart, and the request command finds the service through the interface
 * registered here.
 */
#include "Engine/GraphPoxy/GraphProxyExtension.h"

#include "Engine/GraphPoxy/API/GraphProxyApiConfig.h"
#include "Engine/GraphPoxy/Impl/Controller/GraphProxyCommands.h"
#include "Engine/GraphPoxy/Impl/Model/GraphProxyApiService.h"

namespace Engine::GraphPoxy {

void GraphProxyExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    const auto& call = GraphProxyApiConfig::GetLongLivedAccessToken();
    table.AddService<IGraphProxyApiService, GraphProxyApiService>()
        .BindCommand<GetLongLivedAccessTokenRequestCommand>(call.RequestNoticeKey())
        .BindCommand<GetLongLivedAccessTokenResponseCommand>(call.ResponseNoticeKey());
}

}  // namespace Engine::GraphPoxy

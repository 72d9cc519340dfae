#pragma once
// The exchange's service: the common form, "getlat" = "True", "sat" = the short token, then "ak"
// (the player's session key) replacing any other.
#include "Engine/GraphPoxy/API/GraphProxyApiConfig.h"
#include "Engine/Http/API/ApiServiceBase.h"

namespace Engine::GraphPoxy {

class GraphProxyApiService final : public Http::AuthKeyApiServiceBase<GraphProxyApiConfig>,
                                   public IGraphProxyApiService {
public:
    void GetLongLivedAccessToken(const std::string& shortLivedAccessToken) override {
        Request(GraphProxyApiConfig::GetLongLivedAccessToken(), {std::string("True"), shortLivedAccessToken});
    }
};

}  // namespace Engine::GraphPoxy

#pragma once
// The long-lived token exchange: the game server trades the social network's short-lived token
// for a long-lived one ("graphproxy" on the general script).
//
//     SendNotice(GraphProxyApiConfig::GetLongLivedAccessToken().RequestNoticeKey(), FacebookTokenNotice{token});
//
// The reply body is AccessTokenJson: {"access_token", "expires_in"} (seconds).
#include "Engine/Http/API/ApiConfigBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine::GraphPoxy {

class GraphProxyApiConfig final
    : public Http::ApiConfigClass<GraphProxyApiConfig, Http::ApiMethod::Post, Http::ApiFileName::General> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(GetLongLivedAccessToken, "graphproxy", "getlat", "sat")
};

// The reply: the long-lived token (a secret) and its lifetime in seconds.
struct AccessTokenJson {
    std::optional<std::string> access_token;
    std::int64_t expires_in = 0;
};

class IGraphProxyApiService {
public:
    virtual ~IGraphProxyApiService() = default;
    virtual void GetLongLivedAccessToken(const std::string& shortLivedAccessToken) = 0;
};

}  // namespace Engine::GraphPoxy

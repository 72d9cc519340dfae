#include "Engine/GraphPoxy/Impl/Controller/GraphProxyCommands.h"

#include "Engine/Facebook/API/IFacebookService.h"
#include "Engine/GraphPoxy/API/GraphProxyApiConfig.h"
#include "Engine/Http/API/RequestParameter.h"
#include "Engine/Utils/API/Log.h"

#include <boost/json/object.hpp>

namespace Engine::GraphPoxy {
namespace {

constexpr const char* kResponseFile = "Engine/GraphPoxy/Impl/Controller/Response/GetLongLivedAccessTokenResponseCommand";

AccessTokenJson ReadToken(const boost::json::object& body) {
    AccessTokenJson token;
    if (const auto* text = body.if_contains("access_token"); text && text->is_string())
        token.access_token = std::string(text->as_string());
    if (const auto* seconds = body.if_contains("expires_in")) {
        if (seconds->is_int64()) token.expires_in = seconds->get_int64();
        else if (seconds->is_uint64() && seconds->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
            token.expires_in = static_cast<std::int64_t>(seconds->get_uint64());
    }
    return token;
}

}  // namespace

void GetLongLivedAccessTokenRequestCommand::Execute(const Facebook::FacebookTokenNotice& token) {
    GetService<IGraphProxyApiService>()->GetLongLivedAccessToken(token.TokenString);
}

void GetLongLivedAccessTokenResponseCommand::Execute(const Http::HttpResponsePtr& response) {
    AccessTokenJson token;
    if (response && response->Error.HasError()) {
        Engine::Utils::Log::Warn(response->Error.ToString(), kResponseFile, "Execute");
    } else if (!response || response->ResponseText.empty()) {
        Engine::Utils::Log::Error("Response is null", kResponseFile, "Execute");
    } else if (response->Body) {
        token = ReadToken(*response->Body);
    }
    auto service = FindProxy<Facebook::IFacebookService>();
    if (!service) return;
    // The exchanged short token names whose token this is: the one in use now may be another's.
    std::optional<std::string> exchanged;
    if (response && response->RequestForm)
        for (const auto& [name, value] : *response->RequestForm)
            if (name == Http::RequestParameter::ShortLivedAccessToken) exchanged = value;
    service->HandleLongLivedAccessTokenResponse(exchanged, token.access_token,
                                                Platform::DateTime::Now().AddSeconds(static_cast<double>(token.expires_in)));
}

}  // namespace Engine::GraphPoxy

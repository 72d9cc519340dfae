#include "Engine/GraphPoxy/Impl/Controller/GraphProxyCommands.h"

#include "Engine/Facebook/API/IFacebookService.h"
#include "Engine/GraphPoxy/API/GraphProxyApiConfig.h"
#include "Engine/Http/API/RequestParameter.h"
#include "Engine/Utils/API/Log.h"

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <fmt/format.h>

#include <cstdint>
#include <string_view>

namespace Engine::GraphPoxy {
namespace {

constexpr const char* kResponseFile = "Engine/GraphPoxy/Impl/Controller/Response/GetLongLivedAccessTokenResponseCommand";

// The longest lifetime a token keeps: far beyond the network's sixty days, and short enough that
// now plus it is still a date (a longer one would fail the reply instead of keeping the token).
constexpr std::int64_t kMaxLifetimeSeconds = 100LL * 365 * 86'400;

// A lifetime below zero is an expired token, one above the longest is the longest: one warning.
std::int64_t ClampedLifetime(std::int64_t seconds, std::string_view raw) {
    if (seconds >= 0 && seconds <= kMaxLifetimeSeconds) return seconds;
    const std::int64_t kept = seconds < 0 ? 0 : kMaxLifetimeSeconds;
    Engine::Utils::Log::Warn(
        fmt::format("The long-lived token's lifetime {} s is out of range: {} s is kept", raw, kept),
        kResponseFile, "Execute");
    return kept;
}

AccessTokenJson ReadToken(const boost::json::object& body) {
    AccessTokenJson token;
    if (const auto* text = body.if_contains("access_token"); text && text->is_string())
        token.access_token = std::string(text->as_string());
    if (const auto* seconds = body.if_contains("expires_in")) {
        if (seconds->is_int64())
            token.expires_in = ClampedLifetime(seconds->get_int64(), boost::json::serialize(*seconds));
        else if (seconds->is_uint64())  // beyond every int64
            token.expires_in = ClampedLifetime(INT64_MAX, boost::json::serialize(*seconds));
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

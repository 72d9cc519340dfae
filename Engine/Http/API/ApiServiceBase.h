#pragma once
// The services that make server calls. A feature has one service for its configuration class;
// each of its methods builds the call's values in parameter order and calls `Request`:
//
//     class ProjectGameApiService final : public Engine::Http::AuthKeyApiServiceBase<ProjectGameApiConfig> {
//     public:
//         void CollectBonus(std::int32_t id) { Request(ProjectGameApiConfig::CollectBonus(),
//         {std::to_string(id)}); }
//     };
//
// The reply comes back on the call's `ResponseNoticeKey()` with an `HttpResponsePtr` payload,
// once per outcome (the request queue retries network errors silently). The two refusals (no
// valid server address: 502; values not matching the parameter names: 400, both flagged as
// network errors) reach the response command before `Request` returns and never touch the
// network.
#include "Engine/Http/API/ApiCallSources.h"
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/IHttpProvider.h"
#include "Engine/Http/API/RequestParameter.h"
#include "Framework/Quillon.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Http {

// The sources a call reads (ApiCallSources.h). Registered by the HTTP extension with the
// program's defaults; the settings and player features (and tests) may replace a source.
class ApiCallSourcesProxy : public Quillon::Patterns::Proxy<ApiCallSources> {
public:
    ApiCallSourcesProxy();
    // What a new proxy holds: the server address and "v", "network", "lang", "vendor", "cpv" from
    // the settings proxies, "ak" from IPlayerProxy, each read when a call is made (nothing while
    // the proxy is not registered).
    static ApiCallSources DefaultSources();
};

class ApiServiceCore : public Quillon::Patterns::Service {
public:
    using Values = std::vector<std::optional<std::string>>;

    // Makes the call: `values` in the order of the configuration's parameter names (an entry
    // may be null, sent as an empty field).
    void Request(const ApiConfigBase& config, Values values);
    // The same for a call repeated on a timer: the newest request of the call supersedes the
    // older ones and backs off while the connection is lost (RequestQueueProxies.h).
    void Poll(const ApiConfigBase& config, Values values);

    // The server address: Sheme, HttpServer and HttpServerPath of the server settings.
    virtual std::string GetServerUrl();
    // "v", "network", "lang", "vendor", "cpv", "action", then the call's own fields in order; a
    // parameter named like an earlier field replaces that field's value in its place.
    virtual Utils::FormFieldList CreateFormFields(const std::string& action,
                                                  const std::vector<std::string>& requestParams,
                                                  const Values& values);

    // Sets a field in place when the name is there already, else appends it.
    static void SetField(Utils::FormFieldList& fields, const std::string& name,
                         std::optional<std::string> value);
    // The absolute, normalised form of an address (lower-case scheme and host, no default port,
    // "/" for an empty path); nothing when it is not a well-formed absolute URI.
    static std::optional<std::string> NormalizeServerUrl(const std::string& address);

protected:
    ApiServiceCore() = default;

    // Both: `poll` marks the request as a poll of its call.
    void Request(const ApiConfigBase& config, Values values, bool poll);

    // The value of one of the call sources, read now.
    std::optional<std::string> ReadSource(ApiCallSources::Text ApiCallSources::*source) const;
};

// The service of one configuration class: `Request` takes only its own calls.
template <class TConfig>
class ApiServiceBase : public ApiServiceCore {
public:
    void Request(const TConfig& config, Values values) { ApiServiceCore::Request(config, std::move(values)); }
    void Poll(const TConfig& config, Values values) { ApiServiceCore::Poll(config, std::move(values)); }

protected:
    ApiServiceBase() = default;
};

// The common form plus "ak": the player's session key, read at the moment of the call.
template <class TConfig>
class AuthKeyApiServiceBase : public ApiServiceBase<TConfig> {
public:
    Utils::FormFieldList CreateFormFields(const std::string& action,
                                          const std::vector<std::string>& requestParams,
                                          const ApiServiceCore::Values& values) override {
        Utils::FormFieldList fields =
            ApiServiceBase<TConfig>::CreateFormFields(action, requestParams, values);
        ApiServiceCore::SetField(fields, RequestParameter::AuthKey,
                                 this->ReadSource(&ApiCallSources::authKey).value_or(""));
        return fields;
    }
};

// The common form plus "decode" = "true" (the setup script's calls).
template <class TConfig>
class DecodeApiServiceBase : public ApiServiceBase<TConfig> {
public:
    Utils::FormFieldList CreateFormFields(const std::string& action,
                                          const std::vector<std::string>& requestParams,
                                          const ApiServiceCore::Values& values) override {
        Utils::FormFieldList fields =
            ApiServiceBase<TConfig>::CreateFormFields(action, requestParams, values);
        ApiServiceCore::SetField(fields, RequestParameter::Decode, "true");
        return fields;
    }
};

}  // namespace Engine::Http

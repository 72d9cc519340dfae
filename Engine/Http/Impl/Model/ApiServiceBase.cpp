/*
 * Turns a configured server call into an address and a form, and its reply into a notice. Request
 * resolves the server address, checks the parameter count and the method, builds the form and
 * passes everything to the queue along with a reply handler. The address and the common fields are
 * read through ApiCallSourcesProxy, whose functions look up the settings and player proxies at the
 * time of the call. A source that cannot be read gives no value instead of stopping the call,
 * except that a call without a valid server address is answered with a failure at once.
 */
#include "Engine/Http/API/ApiServiceBase.h"

#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Http/API/RequestQueueProxies.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"

#include <fmt/format.h>
#include <boost/url.hpp>

namespace Engine::Http {
namespace {

using Utils::Log;

// The handler shares ownership of the service, so the service lives until the reply has been
// handled. The configuration is captured by reference only and has to outlive the handler, replays
// included.
HttpReplyHandler MakeReplyHandler(std::shared_ptr<ApiServiceCore> service, const ApiConfigBase& config) {
    return [service = std::move(service), &config](const HttpResponsePtr& response) {
        Log::Info("Execute response [{0}]", config.Name(), __FILE__, "Request");
        // A service removed with its feature has no facade left to tell.
        if (!service->Facade()) return;
        service->SendNotice(Quillon::NoticeKey(config.ResponseNoticeKey()), response);
    };
}

}  // namespace

// ---- ApiCallSourcesProxy ----

ApiCallSourcesProxy::ApiCallSourcesProxy() : Proxy(DefaultSources()) {}

namespace {

// A proxy of the facade by its class (or interface), or null when none is registered.
template <class TProxy>
std::shared_ptr<TProxy> Find(Quillon::Interfaces::IFacade& facade) {
    // Asks HasProxy first, so that an unregistered proxy gives null without a retrieval being
    // tried.
    const auto key = Quillon::TypeKey::Of<TProxy>();
    return facade.HasProxy(key) ? facade.RetrieveProxy<TProxy>(key) : nullptr;
}

// A source reading one text of a proxy, nothing when the proxy is not registered.
template <class TProxy, class TRead>
ApiCallSources::Text FromProxy(TRead read) {
    return [read](Quillon::Interfaces::IFacade& facade) -> std::optional<std::string> {
        const auto proxy = Find<TProxy>(facade);
        // The explicit conversion lets the reader return either a plain text or an optional one;
        // an optional without a value stays without one.
        return proxy ? std::optional<std::string>(read(*proxy)) : std::nullopt;
    };
}

}  // namespace

ApiCallSources ApiCallSourcesProxy::DefaultSources() {
    using Settings::CommonSettingsProxy;
    using Settings::ServerSettingsProxy;
    using Settings::VersionSettingsProxy;
    // The sources are functions of the facade, not stored texts, so a setting changed between two
    // calls shows in the second one.
    ApiCallSources sources;
    sources.serverUrl = [](Quillon::Interfaces::IFacade& facade) -> std::optional<std::string> {
        const auto server = Find<ServerSettingsProxy>(facade);
        if (!server) return std::nullopt;
        return server->Sheme().value_or("") + server->HttpServer().value_or("") +
               server->HttpServerPath().value_or("");
    };
    sources.clientVersion =
        FromProxy<VersionSettingsProxy>([](const VersionSettingsProxy& p) -> std::optional<std::string> {
            const auto current = p.Current();
            return current ? std::optional<std::string>(current->ToString()) : std::nullopt;
        });
    sources.protocol =
        FromProxy<VersionSettingsProxy>([](const VersionSettingsProxy& p) { return p.Protocol(); });
    sources.network =
        FromProxy<CommonSettingsProxy>([](const CommonSettingsProxy& p) { return p.Network(); });
    sources.language =
        FromProxy<CommonSettingsProxy>([](const CommonSettingsProxy& p) { return p.Language(); });
    sources.vendor = FromProxy<CommonSettingsProxy>([](const CommonSettingsProxy& p) { return p.Vendor(); });
    sources.authKey =
        FromProxy<Users::IPlayerProxy>([](const Users::IPlayerProxy& p) { return p.GetAuthKey(); });
    return sources;
}

// ---- ApiServiceCore ----

std::optional<std::string> ApiServiceCore::ReadSource(ApiCallSources::Text ApiCallSources::*source) const {
    // The pointer to member picks which source to read. No facade, no sources proxy and no value
    // all look the same to the caller: nullopt.
    auto* facade = Facade();
    if (!facade) return std::nullopt;
    const auto key = Quillon::TypeKey::Of<ApiCallSourcesProxy>();
    if (!facade->HasProxy(key)) return std::nullopt;
    const auto proxy = facade->RetrieveProxy<ApiCallSourcesProxy>(key);
    return proxy ? ApiCallSources::Read(proxy->Data.*source, *facade) : std::nullopt;
}

std::string ApiServiceCore::GetServerUrl() {
    return ReadSource(&ApiCallSources::serverUrl).value_or("");
}

void ApiServiceCore::SetField(Utils::FormFieldList& fields, const std::string& name,
                              std::optional<std::string> value) {
    // An existing field is overwritten where it stands, so names stay unique and the order of the
    // form does not change. A new name goes to the end.
    for (auto& field : fields)
        if (field.first == name) {
            field.second = std::move(value);
            return;
        }
    fields.emplace_back(name, std::move(value));
}

Utils::FormFieldList ApiServiceCore::CreateFormFields(const std::string& action,
                                                      const std::vector<std::string>& requestParams,
                                                      const Values& values) {
    Utils::FormFieldList fields;
    fields.reserve(7 + requestParams.size());
    fields.emplace_back(RequestParameter::Version, ReadSource(&ApiCallSources::clientVersion));
    fields.emplace_back(RequestParameter::Network, ReadSource(&ApiCallSources::network));
    fields.emplace_back(RequestParameter::Lang, ReadSource(&ApiCallSources::language));
    fields.emplace_back(RequestParameter::Vendor, ReadSource(&ApiCallSources::vendor));
    fields.emplace_back(RequestParameter::CurrentProtocolVersion, ReadSource(&ApiCallSources::protocol));
    fields.emplace_back(RequestParameter::Action, action);
    // The common fields are already in place, so a parameter with the same name as one of them
    // replaces its value. A parameter without a matching value is still sent, as a null field:
    // with three names and two values, the third becomes nullopt.
    for (std::size_t i = 0; i < requestParams.size(); ++i)
        SetField(fields, requestParams[i], i < values.size() ? values[i] : std::nullopt);
    return fields;
}

std::optional<std::string> ApiServiceCore::NormalizeServerUrl(const std::string& address) {
    const auto parsed = boost::urls::parse_absolute_uri(address);
    if (!parsed) return std::nullopt;
    boost::urls::url url(*parsed);
    // "http://" alone (an authority without a host) names no server.
    if (url.has_authority() && url.encoded_host().empty()) return std::nullopt;
    url.normalize();
    if ((url.scheme_id() == boost::urls::scheme::http && url.port() == "80") ||
        (url.scheme_id() == boost::urls::scheme::https && url.port() == "443"))
        url.remove_port();
    std::string text(url.buffer());
    // An address with a host and no path reads as its root.
    if (url.has_authority() && url.encoded_path().empty()) text.insert(url.encoded_origin().size(), "/");
    return text;
}

void ApiServiceCore::Request(const ApiConfigBase& config, Values values) {
    Request(config, std::move(values), false);
}

// Differs from Request in the key it makes the queue attach: a newer poll of the same call
// replaces older ones, and polls are thinned out during an outage.
void ApiServiceCore::Poll(const ApiConfigBase& config, Values values) {
    Request(config, std::move(values), true);
}

void ApiServiceCore::Request(const ApiConfigBase& config, Values values, bool poll) {
    Log::Info("Execute request [{0}]", config.Name());
    const HttpReplyHandler handler =
        MakeReplyHandler(std::static_pointer_cast<ApiServiceCore>(shared_from_this()), config);

    const std::string serverUrl = GetServerUrl();
    const auto address = NormalizeServerUrl(serverUrl);
    if (!address) {
        Log::Error("A request has not been executed cause the URL of the server is invalid: [{0}]",
                   AddressForLog(serverUrl));
        // Goes straight to the handler, so the response notice is sent before Request returns. The
        // queue never sees the call, which means no retry and no place on the bad-request list.
        handler(std::make_shared<HttpResponse>(std::string(), 502, true));
        return;
    }
    // Checked before the form is built, because CreateFormFields would fill a missing value with
    // null and ignore a surplus one.
    if (values.size() != config.RequestParamCount()) {
        Log::Error("The number of expected parameters of the {0} request does not match", config.Action());
        handler(std::make_shared<HttpResponse>(std::string(), 400, true));
        return;
    }

    if (!config.Method()) {
        // No reply ever comes for it, and nothing goes on the bad-request list.
        Log::Error(fmt::format("The request method \"{0}\" is unsupported", config.RequestMethod()));
        return;
    }

    std::string uri = *address;
    if (const auto& file = config.FileName()) uri += *file;
    // A new form object for this call, shared and constant. Replays send the same fields again,
    // and the queue tells two polls of one key apart by which form object they carry, not by its
    // contents.
    auto form = std::make_shared<const Utils::FormFieldList>(
        CreateFormFields(config.Action(), config.RequestParamNames(), values));
    const auto queue = GetProxy<PendingRequestProxy>();
    if (!queue) {
        Log::Error("The request [{0}] has not been executed: no request queue is registered", config.Name());
        return;
    }
    // An ordinary call carries an empty poll key, which the queue takes as the sign that it must
    // not be replaced by a later one.
    queue->Request(std::move(uri), std::move(form), handler, config.Method(), true,
                   poll ? config.RequestNoticeKey() : std::string());
}

}  // namespace Engine::Http

#pragma once
// Where a call reads the server address and the common form fields, at the moment it is made.
// The defaults (ApiCallSourcesProxy) read the settings proxies and the player; tests and other
// servers' set-ups may replace one. A source that gives nothing sends its field empty, and a
// missing server address makes every call fail with the synthetic 502.
#include <functional>
#include <optional>
#include <string>

namespace Quillon::Interfaces {
class IFacade;
}

namespace Engine::Http {

struct ApiCallSources {
    using Text = std::function<std::optional<std::string>(Quillon::Interfaces::IFacade& facade)>;

    Text serverUrl;      // Sheme, HttpServer and HttpServerPath of the server settings, joined
    Text clientVersion;  // "v": the running client's version (Current of the version settings)
    Text network;        // "network": Network of the common settings
    Text language;       // "lang": Language of the common settings
    Text vendor;         // "vendor": Vendor of the common settings
    Text protocol;       // "cpv": Protocol of the version settings
    Text authKey;        // "ak": AuthKey of the player

    // The value of a source; nothing when it is not set.
    static std::optional<std::string> Read(const Text& source, Quillon::Interfaces::IFacade& facade) {
        return source ? source(facade) : std::nullopt;
    }
};

}  // namespace Engine::Http

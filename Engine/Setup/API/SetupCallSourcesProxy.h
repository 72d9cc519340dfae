#pragma once
// Where the start-up calls read what other features hold: the social network's access token and
// the parameters of the last dynamic link. The engine's defaults read the social network service
// and no dynamic links; the game replaces a source when its feature is there (and tests may too).
#include "Framework/Patterns/Proxy.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quillon::Interfaces {
class IFacade;
}

namespace Engine::Setup {

struct SetupCallSources {
    // In the link's order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The social network's current access token text; nothing when it holds none.
    std::function<std::optional<std::string>(Quillon::Interfaces::IFacade&)> accessToken;
    // The query parameters of the last dynamic link received; nothing when there are none.
    std::function<std::optional<Parameters>(Quillon::Interfaces::IFacade&)> dynamicLinkParameters;
    // Forgets those parameters, so that they go with one account call only.
    std::function<void(Quillon::Interfaces::IFacade&)> clearDynamicLinkParameters;
};

class SetupCallSourcesProxy : public Quillon::Patterns::Proxy<SetupCallSources> {
public:
    SetupCallSourcesProxy();
    static SetupCallSources DefaultSources();

    // The sources read now; nothing while the proxy is not registered or a source is unset.
    std::optional<std::string> AccessToken() const;
    std::optional<SetupCallSources::Parameters> DynamicLinkParameters() const;
    void ClearDynamicLinkParameters() const;
};

}  // namespace Engine::Setup

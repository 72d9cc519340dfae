/*
 * Holds the functions that supply values for the start-up calls and runs them against the facade.
 * The defaults fill in only the access token; a source left unset yields nothing.
 */
#include "Engine/Setup/API/SetupCallSourcesProxy.h"

#include "Engine/Setup/Impl/Model/SocialNetworkKeys.h"

namespace Engine::Setup {

SetupCallSourcesProxy::SetupCallSourcesProxy() : Proxy(DefaultSources()) {}

SetupCallSources SetupCallSourcesProxy::DefaultSources() {
    SetupCallSources sources;
    sources.accessToken = [](Quillon::Interfaces::IFacade& facade) -> std::optional<std::string> {
        const auto key = Quillon::TypeKey::Of<IFacebookService>();
        // With the service missing, or present without a token, the result is nullopt rather than
        // an empty text.
        if (!facade.HasProxy(key)) return std::nullopt;
        const auto service = facade.RetrieveProxy<IFacebookService>(key);
        const auto token = service ? service->AccessToken() : std::nullopt;
        return token ? std::optional<std::string>(token->TokenString) : std::nullopt;
    };
    return sources;
}

std::optional<std::string> SetupCallSourcesProxy::AccessToken() const {
    auto* facade = Facade();
    // The condition covers both the facade and the source, so the source runs only when it is set
    // and has a facade to read from.
    return facade && Data.accessToken ? Data.accessToken(*facade) : std::nullopt;
}

std::optional<SetupCallSources::Parameters> SetupCallSourcesProxy::DynamicLinkParameters() const {
    auto* facade = Facade();
    return facade && Data.dynamicLinkParameters ? Data.dynamicLinkParameters(*facade) : std::nullopt;
}

void SetupCallSourcesProxy::ClearDynamicLinkParameters() const {
    if (auto* facade = Facade(); facade && Data.clearDynamicLinkParameters)
        Data.clearDynamicLinkParameters(*facade);
}

}  // namespace Engine::Setup

/*
 * Adds three account calls and a source of dynamic link parameters to the engine's start-up
 * module. Each override runs the base version first and then adds its own part. Extend stores two
 * functions in SetupCallSourcesProxy, one to read the link parameters and one to clear them; both
 * look the link proxy up at the moment they are called. Each account call is bound twice, once to
 * its request notice and once to its response notice.
 */
#include "Project/Setup/ProjectSetupExtension.h"

#include "Engine/Setup/API/SetupCallSourcesProxy.h"
#include "Engine/Setup/API/SetupNoticeKey.h"
#include "Engine/FirebaseDynamicLink/API/FirebaseDynamicLinkProxy.h"
#include "Project/Setup/API/ProjectSetupApiConfig.h"
#include "Project/Setup/Impl/Controller/ChangeNetworkCommands.h"
#include "Project/Setup/Impl/Controller/DisconnectCommands.h"
#include "Project/Setup/Impl/Controller/PlayerAuthorizedCommand.h"
#include "Project/Setup/Impl/Controller/SetActiveBalanceCommands.h"
#include "Project/Setup/Impl/Model/ProjectSetupApiService.h"

namespace Project::Setup {

namespace {

using Config = ProjectSetupApiConfig;
using Engine::Setup::SetupCallSources;

// The game's dynamic links: the parameters of the last one received, held by its proxy while
// that is registered.
std::shared_ptr<Engine::FirebaseDynamicLink::FirebaseDynamicLinkProxy> DynamicLinks(Quillon::Interfaces::IFacade& facade) {
    // Asks HasProxy first, so an unregistered link proxy gives a null pointer that both callers
    // test before use.
    const auto key = Quillon::TypeKey::Of<Engine::FirebaseDynamicLink::FirebaseDynamicLinkProxy>();
    return facade.HasProxy(key) ? facade.RetrieveProxy<Engine::FirebaseDynamicLink::FirebaseDynamicLinkProxy>(key) : nullptr;
}

}  // namespace

void ProjectSetupExtension::Extend() {
    SetupExtension::Extend();
    // When the sources proxy is absent, neither function is installed and the rest of the set-up
    // goes on unchanged.
    if (auto sources = GetProxy<Engine::Setup::SetupCallSourcesProxy>()) {
        sources->Data.dynamicLinkParameters =
            [](Quillon::Interfaces::IFacade& facade) -> std::optional<SetupCallSources::Parameters> {
            const auto links = DynamicLinks(facade);
            // A missing proxy and a proxy holding no link end the same way, as nullopt. A link
            // that was received with zero parameters is different: it gives an empty but present
            // Parameters.
            const auto data = links ? links->GetData() : std::nullopt;
            if (!data) return std::nullopt;
            return SetupCallSources::Parameters(data->begin(), data->end());
        };
        sources->Data.clearDynamicLinkParameters = [](Quillon::Interfaces::IFacade& facade) {
            // Clearing empties the proxy's data and leaves the proxy registered, so the reader
            // above returns nullopt until new data is set.
            if (const auto links = DynamicLinks(facade)) links->SetData(std::nullopt);
        };
    }
}

void ProjectSetupExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    SetupExtension::AddProxies(table);
    table.AddService<ProjectSetupApiService>();
}

void ProjectSetupExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    SetupExtension::BindCommands(table);
    table.BindCommand<PlayerAuthorizedCommand>(Engine::Setup::SetupNoticeKey::PlayerAuthorized)
        .BindCommand<ChangeNetworkRequestCommand>(Config::ChangeNetwork().RequestNoticeKey())
        .BindCommand<DisconnectRequestCommand>(Config::Disconnect().RequestNoticeKey())
        .BindCommand<SetActiveBalanceRequestCommand>(Config::SetActiveBalance().RequestNoticeKey())
        .BindCommand<ChangeNetworkResponseCommand>(Config::ChangeNetwork().ResponseNoticeKey())
        .BindCommand<DisconnectResponseCommand>(Config::Disconnect().ResponseNoticeKey())
        .BindCommand<SetActiveBalanceResponseCommand>(Config::SetActiveBalance().ResponseNoticeKey());
}

}  // namespace Project::Setup

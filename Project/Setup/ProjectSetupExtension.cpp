#include "Project/Setup/ProjectSetupExtension.h"

#include "Engine/Setup/API/SetupNoticeKey.h"
#include "Engine/Setup/Impl/Model/SetupCallSourcesProxy.h"
#include "Project/Placeholders/Analytics.h"
#include "Project/Setup/Impl/Configs/ProjectSetupApiConfig.h"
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
std::shared_ptr<Placeholders::FirebaseDynamicLinkProxy> DynamicLinks(Quillon::Interfaces::IFacade& facade) {
    const auto key = Quillon::TypeKey::Of<Placeholders::FirebaseDynamicLinkProxy>();
    return facade.HasProxy(key) ? facade.RetrieveProxy<Placeholders::FirebaseDynamicLinkProxy>(key) : nullptr;
}

}  // namespace

// The seven bindings after the base's: X(command, key).
#define PROJECT_SETUP_BINDINGS(X)                                                      \
    X(PlayerAuthorizedCommand, Engine::Setup::SetupNoticeKey::PlayerAuthorized)        \
    X(ChangeNetworkRequestCommand, Config::ChangeNetwork().RequestNoticeKey())         \
    X(DisconnectRequestCommand, Config::Disconnect().RequestNoticeKey())               \
    X(SetActiveBalanceRequestCommand, Config::SetActiveBalance().RequestNoticeKey())   \
    X(ChangeNetworkResponseCommand, Config::ChangeNetwork().ResponseNoticeKey())       \
    X(DisconnectResponseCommand, Config::Disconnect().ResponseNoticeKey())             \
    X(SetActiveBalanceResponseCommand, Config::SetActiveBalance().ResponseNoticeKey())

void ProjectSetupExtension::AddProxies() {
    SetupExtension::AddProxies();
    AddProxy<ProjectSetupApiService>();
    if (auto sources = GetProxy<Engine::Setup::SetupCallSourcesProxy>()) {
        sources->Data.dynamicLinkParameters =
            [](Quillon::Interfaces::IFacade& facade) -> std::optional<SetupCallSources::Parameters> {
            const auto links = DynamicLinks(facade);
            if (!links || !links->GetData()) return std::nullopt;
            return SetupCallSources::Parameters(links->GetData()->begin(), links->GetData()->end());
        };
        sources->Data.clearDynamicLinkParameters = [](Quillon::Interfaces::IFacade& facade) {
            if (const auto links = DynamicLinks(facade)) links->SetData(std::nullopt);
        };
    }
}

void ProjectSetupExtension::RemoveProxies() {
    RemoveProxy<ProjectSetupApiService>();
    SetupExtension::RemoveProxies();
}

void ProjectSetupExtension::BindCommands() {
    SetupExtension::BindCommands();
#define PROJECT_SETUP_BIND(Command, key) BindCommand<Command>(key);
    PROJECT_SETUP_BINDINGS(PROJECT_SETUP_BIND)
#undef PROJECT_SETUP_BIND
}

void ProjectSetupExtension::UnbindCommands() {
#define PROJECT_SETUP_UNBIND(Command, key) UnbindCommand<Command>(key);
    PROJECT_SETUP_BINDINGS(PROJECT_SETUP_UNBIND)
#undef PROJECT_SETUP_UNBIND
    SetupExtension::UnbindCommands();
}

#undef PROJECT_SETUP_BINDINGS

}  // namespace Project::Setup

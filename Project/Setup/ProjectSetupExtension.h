#pragma once
// The game's start-up calls: the engine's four, plus the account switching ("changeNetwork",
// "disconnect", "setActiveBalance") and the choice, after each authorisation, between offering
// the social network and logging in to it.
#include "Engine/Setup/SetupExtension.h"

namespace Project::Setup {

class ProjectSetupExtension : public Engine::Setup::SetupExtension {
public:
    ProjectSetupExtension() = default;

protected:
    // The base's table, then the dynamic link source reads the game's dynamic link parameters.
    void Extend() override;
    // The base's, then ProjectSetupApiService.
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    // The base's eight, then PlayerAuthorizedCommand and the three calls' request and response
    // commands.
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Setup

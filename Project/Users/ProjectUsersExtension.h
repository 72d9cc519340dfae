#pragma once
// The game's users feature: registers the game's player proxies and binds the game's half of the
// player parse chain on top of the engine's parsers.
#include "Engine/Users/UsersExtension.h"

namespace Project::Users {

class ProjectUsersExtension : public Engine::Users::UsersExtension {
public:
    ProjectUsersExtension() = default;

protected:
    // ProjectPlayerProxy under IPlayerProxy, ProjectAnotherPlayerProxy under IAnotherPlayerProxy.
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    // The engine's bindings, then the game's.
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Users

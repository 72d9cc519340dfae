#pragma once
// The game's users feature: registers the game's player proxies and binds the game's half of the
// player parse chain on top of the engine's parsers.
#include "Engine/Users/UsersExtension.h"

namespace Project::Users {

class ProjectUsersExtension : public Engine::Users::UsersExtension {
public:
    ProjectUsersExtension() = default;

protected:
    void AddProxies() override;
    void BindCommands() override;
    void RemoveProxies() override;
    void UnbindCommands() override;
};

}  // namespace Project::Users

#pragma once
// The users feature of the engine: binds the player parse chain. Abstract: the game's subclass
// registers the player proxies and adds its own parsers after the engine's.
#include "Framework/Quillon.h"

namespace Engine::Users {

class UsersExtension : public Quillon::Patterns::Extension {
protected:
    UsersExtension() = default;

    // The base step, then AddProxies, then BindCommands.
    void Extend() override;
    // RemoveProxies, then UnbindCommands, then the base step.
    void CleanUp() override;
    virtual void AddProxies() = 0;
    virtual void BindCommands();
    virtual void RemoveProxies() = 0;
    virtual void UnbindCommands();
};

}  // namespace Engine::Users

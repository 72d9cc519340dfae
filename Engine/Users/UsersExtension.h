#pragma once
// The users feature of the engine: binds the player parse chain. Abstract: the game's subclass
// registers the player proxies and adds its own parsers after the engine's.
#include "Framework/Quillon.h"

namespace Engine::Users {

class UsersExtension : public Quillon::Patterns::Extension {
protected:
    UsersExtension() = default;

    // AddProxies, then BindCommands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table) = 0;
    // The engine's seven parsers on ParsePlayer, in the order they write into the copy, then the
    // user fields' parser on ParseAnotherPlayer.
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Users

#pragma once
// The start-up calls of the setup script: the settings and catalogues ("getGameData"), the guest
// authorisation ("loadUserAuthData"), the player's account ("getUserData") and the client version
// bounds ("getClientVersions"). The game installs its subclass, which adds the account switching.
#include "Framework/Patterns/Extension.h"

namespace Engine::Setup {

class SetupExtension : public Quillon::Patterns::Extension {
protected:
    SetupExtension() = default;

    // AddProxies, then BindCommands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;

    // SetupApiService and the sources the calls read (SetupCallSourcesProxy).
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    // The four request commands, then the four response commands, in call order (Settings,
    // Player, Auth, GetClientVersion).
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Setup

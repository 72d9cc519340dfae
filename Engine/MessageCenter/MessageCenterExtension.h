#pragma once
// The message centre: the server messages and gifts addressed to the player, and the sends to
// other players. Registers MessageCenterApiService, then MessageListProxy, then binds the eight
// request commands, the eight response commands (both in call order), the catalogue's two fill
// commands and the once-a-minute refresh. The game installs ProjectMessageCenterExtension, which
// adds its own bindings after these.
#include "Framework/Quillon.h"

namespace Engine::MessageCenter {

class MessageCenterExtension : public Quillon::Patterns::Extension {
public:
    MessageCenterExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::MessageCenter

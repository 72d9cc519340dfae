#pragma once
// The room chat's client: registers ChatApiService, ChatProxy and ChatBlackListProxy; binds the
// eight request commands on the calls' request keys and the eight response commands on their
// response keys (both in the calls' order), ParseChatMessagesCommand on ParseMessages,
// ParseBlackListCommand on ParseBlackList, ChatAuthorizationCommand on Authorization and the
// poll on EverySecond. Its removal undoes all of it. The chat views bind their own commands.
#include "Framework/Patterns/Extension.h"

namespace Project::Chat {

class ChatExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Chat

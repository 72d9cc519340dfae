#pragma once
// The round server's module: registers BrokerApiService, then BrokerListProxy; binds the twelve
// request commands on the calls' request keys (in the calls' order), the reply commands on their
// response keys (GetUserDataResponseCommand on both user-data keys), InitializeBrokerListCommand
// on Initialize and ParseBrokersCommand on ParseGameData. Its removal undoes all of it.
// Installed by the round feature, first of its modules.
#include "Framework/Patterns/Extension.h"

namespace Project::Broker {

class BrokerExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Broker

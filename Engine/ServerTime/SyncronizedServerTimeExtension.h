#pragma once
// Installs the server clock: SyncronizedServerTimeService under ISyncronizedServerTimeService,
// and the StartTimer / StopTimer commands.
#include "Framework/Patterns/Extension.h"

namespace Engine::ServerTime {

class SyncronizedServerTimeExtension : public Quillon::Patterns::Extension {
protected:
    SyncronizedServerTimeExtension() = default;
    // The service, then the two commands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::ServerTime

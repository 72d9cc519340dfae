#pragma once
// Installs the server clock: SyncronizedServerTimeService under ISyncronizedServerTimeService,
// and the StartTimer / StopTimer commands.
#include "Framework/Patterns/Extension.h"

namespace Engine::ServerTime {

class SyncronizedServerTimeExtension : public Quillon::Patterns::Extension {
protected:
    SyncronizedServerTimeExtension() = default;
    void Extend() override;
    void CleanUp() override;
    virtual void AddProxies();
    virtual void BindCommands();
    virtual void RemoveProxies();
    virtual void UnbindCommands();
};

}  // namespace Engine::ServerTime

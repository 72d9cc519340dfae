/*
 * Fills the extension's binding table in one chain: the clock class is tied to the interface that
 * callers ask for, and the StartTimer and StopTimer notices are each tied to the command they run.
 */
#include "Engine/ServerTime/SyncronizedServerTimeExtension.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/ServerTime/Impl/Controller/SyncronizedServerTimerCommands.h"
#include "Engine/ServerTime/Impl/Model/SyncronizedServerTimeService.h"

namespace Engine::ServerTime {

void SyncronizedServerTimeExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddService<ISyncronizedServerTimeService, SyncronizedServerTimeService>()
        .BindCommand<StartSyncronizedServerTimer>(TimeNoticeKey::StartTimer)
        .BindCommand<StopSyncronizedServerTimer>(TimeNoticeKey::StopTimer);
}

}  // namespace Engine::ServerTime

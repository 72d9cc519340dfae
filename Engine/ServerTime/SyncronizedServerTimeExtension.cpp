#include "Engine/ServerTime/SyncronizedServerTimeExtension.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/ServerTime/Impl/Controller/SyncronizedServerTimerCommands.h"
#include "Engine/ServerTime/Impl/Model/SyncronizedServerTimeService.h"

namespace Engine::ServerTime {

void SyncronizedServerTimeExtension::Extend() {
    Extension::Extend();
    AddProxies();
    BindCommands();
}

void SyncronizedServerTimeExtension::CleanUp() {
    RemoveProxies();
    UnbindCommands();
    Extension::CleanUp();
}

void SyncronizedServerTimeExtension::AddProxies() {
    AddProxy<ISyncronizedServerTimeService, SyncronizedServerTimeService>();
}

void SyncronizedServerTimeExtension::BindCommands() {
    BindCommand<StartSyncronizedServerTimer>(TimeNoticeKey::StartTimer);
    BindCommand<StopSyncronizedServerTimer>(TimeNoticeKey::StopTimer);
}

void SyncronizedServerTimeExtension::RemoveProxies() {
    RemoveProxy<ISyncronizedServerTimeService>();
}

void SyncronizedServerTimeExtension::UnbindCommands() {
    UnbindCommand<StartSyncronizedServerTimer>(TimeNoticeKey::StartTimer);
    UnbindCommand<StopSyncronizedServerTimer>(TimeNoticeKey::StopTimer);
}

}  // namespace Engine::ServerTime

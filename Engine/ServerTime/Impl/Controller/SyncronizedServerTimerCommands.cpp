/*
 * Passes the start and stop notices on to the server clock. Each command looks the service up anew
 * on every run; if the lookup yields null, it logs the shared error text and does nothing more.
 */
#include "Engine/ServerTime/Impl/Controller/SyncronizedServerTimerCommands.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Utils/API/Log.h"

namespace Engine::ServerTime {

namespace {
constexpr const char* kNotRegistered = "The SyncronizedServerTimeService is not registered";
}

void StartSyncronizedServerTimer::Execute() {
    if (auto clock = GetService<ISyncronizedServerTimeService, ISyncronizedServerTimeService>())
        clock->StartTimer();
    else
        Utils::Log::Error(kNotRegistered);
}

void StopSyncronizedServerTimer::Execute() {
    if (auto clock = GetService<ISyncronizedServerTimeService, ISyncronizedServerTimeService>())
        clock->StopTimer();
    else
        Utils::Log::Error(kNotRegistered);
}

}  // namespace Engine::ServerTime

#pragma once
#include <cstdint>
#include <optional>

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Framework/Patterns/Proxy.h"

namespace Engine::ServerTime {

class SyncronizedServerTimeService : public Quillon::Patterns::Service, public ISyncronizedServerTimeService {
public:
    static constexpr std::int32_t kTickMilliseconds = 1000;

    std::int64_t ServerUnixTime() const override;
    Platform::DateTime ServerDateTime() const override;
    Platform::DateTime ServerDateTimeUTC() const override;
    void StartTimer() override;
    void StopTimer() override;
    void SetDate(std::int64_t serverTime, std::int64_t serverTimeOffset) override;

    bool IsTimerRunning() const { return _intervalId != 0; }

protected:
    // Sets the clock from the device's local wall-clock time (taken as if it were UTC) and its
    // UTC offset, which gives the device's UTC time.
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnTick();

    std::uint64_t _intervalId = 0;
    std::int64_t _serverTimeInTicks = 0;  // 100 ns units since the Unix epoch
    std::int64_t _serverTimeOffset = 0;   // seconds
    std::int64_t _clientTimeOffset = 0;   // seconds
    std::int64_t _ticks = 0;              // the device's UTC clock at the last update, 100 ns units
    // The reading at the end of the previous tick; unset until the first tick after StartTimer.
    std::optional<std::int64_t> _lastTickUnixTime;
};

}  // namespace Engine::ServerTime

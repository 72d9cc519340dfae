#pragma once
// The clock the game judges time by. It is set from the server time the settings carry, but the
// device's offset from that time is added back at every reading, so what it reads is the device's
// UTC time in whole seconds as of the last update. It moves only in SetDate and in its ticks,
// which run once a second of game time from StartTimer (the first lobby) on and send
// EverySecond, EveryMinute and EveryFiveMinutes of TimeNoticeKey.
#include <cstdint>

#include "Platform/Time/TimeFwd.h"

namespace Engine::ServerTime {

class ISyncronizedServerTimeService {
public:
    virtual ~ISyncronizedServerTimeService() = default;

    // The reading as Unix seconds.
    virtual std::int64_t ServerUnixTime() const = 0;
    // The reading shifted by the server's time-zone offset (kind Unspecified).
    virtual Platform::DateTime ServerDateTime() const = 0;
    // The reading as a UTC date-time.
    virtual Platform::DateTime ServerDateTimeUTC() const = 0;
    // Starts (or restarts) the one-second tick; StopTimer stops it.
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    // serverTime in Unix seconds, serverTimeOffset in minutes.
    virtual void SetDate(std::int64_t serverTime, std::int64_t serverTimeOffset) = 0;
};

}  // namespace Engine::ServerTime

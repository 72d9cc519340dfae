#include "Engine/ServerTime/Impl/Model/SyncronizedServerTimeService.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>

#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Engine/Clock.h"
#include "Platform/Time/DateTime.h"

namespace Engine::ServerTime {

namespace chr = std::chrono;
using Platform::DateTime;
using Platform::TimeSpan;

namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
// The last second the calendar holds (9999-12-31 23:59:59 UTC) as Unix seconds.
constexpr std::int64_t kMaxUnixSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / kTicksPerSecond;
constexpr std::int64_t kMinUnixSeconds = -DateTime::UnixEpochTicks / kTicksPerSecond;

std::int64_t DeviceUtcTicks() {
    return chr::duration_cast<TimeSpan::Ticks>(Platform::Clock::UtcNow().time_since_epoch()).count();
}

// Floor division, so that boundaries before the epoch count the same way.
std::int64_t FloorDiv(std::int64_t value, std::int64_t by) {
    std::int64_t q = value / by;
    return (value % by != 0 && (value < 0) != (by < 0)) ? q - 1 : q;
}

DateTime FromUnixSeconds(std::int64_t seconds) {
    if (seconds > kMaxUnixSeconds) seconds = kMaxUnixSeconds;
    if (seconds < kMinUnixSeconds) seconds = kMinUnixSeconds;
    return DateTime(DateTime::UnixEpochTicks + seconds * kTicksPerSecond, Platform::DateTimeKind::Utc);
}

}  // namespace

void SyncronizedServerTimeService::OnRegister() {
    const auto local = Platform::Clock::LocalNow();
    const std::int64_t localSeconds = chr::duration_cast<chr::seconds>(local.time_since_epoch()).count();
    // Registration hands the offset in minutes, the unit SetDate takes.
    SetDate(localSeconds, Platform::Clock::UtcOffset().count() / 60);
}

void SyncronizedServerTimeService::OnRemove() {
    StopTimer();
}

std::int64_t SyncronizedServerTimeService::ServerUnixTime() const {
    return _serverTimeInTicks / kTicksPerSecond + _clientTimeOffset;
}

DateTime SyncronizedServerTimeService::ServerDateTime() const {
    return DateTime(FromUnixSeconds(ServerUnixTime() + _serverTimeOffset).Ticks(),
                    Platform::DateTimeKind::Unspecified);
}

DateTime SyncronizedServerTimeService::ServerDateTimeUTC() const {
    return FromUnixSeconds(ServerUnixTime());
}

void SyncronizedServerTimeService::StartTimer() {
    StopTimer();
    _lastTickUnixTime.reset();
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    _intervalId = Utils::TimerUtil::SetInterval(
        [self, this] {
            if (auto alive = self.lock()) OnTick();
        },
        kTickMilliseconds, 0);
}

void SyncronizedServerTimeService::StopTimer() {
    Utils::TimerUtil::Clear(_intervalId);
    _intervalId = 0;
}

void SyncronizedServerTimeService::SetDate(std::int64_t serverTime, std::int64_t serverTimeOffset) {
    // A value outside the calendar would overflow the tick count; such a time is no time at all.
    if (serverTime < kMinUnixSeconds || serverTime > kMaxUnixSeconds ||
        serverTimeOffset < -kMaxUnixSeconds / 60 || serverTimeOffset > kMaxUnixSeconds / 60) {
        Utils::Log::Warn("The server time {0} (offset {1} min) is out of range and is ignored", serverTime,
                         serverTimeOffset);
        return;
    }
    _serverTimeInTicks = serverTime * kTicksPerSecond;
    _serverTimeOffset = serverTimeOffset * 60;
    const std::int64_t now = DeviceUtcTicks();
    _clientTimeOffset = (now - _serverTimeInTicks) / kTicksPerSecond;  // truncated toward zero
    _ticks = DeviceUtcTicks();
}

void SyncronizedServerTimeService::OnTick() {
    const std::int64_t reading = DeviceUtcTicks();
    _serverTimeInTicks += reading - _ticks;
    _ticks = reading;

    const std::optional<std::int64_t> previous = _lastTickUnixTime;
    SendNotice(TimeNoticeKey::EverySecond, ServerDateTimeUTC());

    // A tick that lands late (the timer waits a full second after each run, so ticks drift)
    // can step over the second 0 of a minute: EveryMinute and EveryFiveMinutes go out once when
    // their boundary was passed since the previous tick. The first tick after StartTimer has no
    // previous one (it catches up all the time since the clock was set), so it sends them only
    // on the whole minute itself; a clock set backwards passes no boundary.
    auto passed = [&](std::int64_t period) {
        const std::int64_t now = ServerUnixTime();
        if (previous) return FloorDiv(now, period) > FloorDiv(*previous, period);
        return period == 60 ? now - FloorDiv(now, 60) * 60 == 0 : FloorDiv(now, 60) % 5 == 0;
    };
    if (passed(60)) {
        SendNotice(TimeNoticeKey::EveryMinute, ServerDateTimeUTC());
        if (passed(300)) SendNotice(TimeNoticeKey::EveryFiveMinutes, ServerDateTimeUTC());
    }
    _lastTickUnixTime = ServerUnixTime();
}

}  // namespace Engine::ServerTime

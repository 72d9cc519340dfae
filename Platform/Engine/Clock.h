#pragma once
// The device's clocks: UTC and local wall time, a millisecond tick count, and the steady time
// with a sleep that the engine's real-time frame loop paces itself by. Everything reads one
// injectable source, so tests set the time and never sleep.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Platform {

using UtcTimePoint = std::chrono::system_clock::time_point;
using LocalTimePoint = std::chrono::local_time<std::chrono::system_clock::duration>;
using SteadyTimePoint = std::chrono::steady_clock::time_point;

class IClockSource {
public:
    virtual ~IClockSource() = default;
    virtual UtcTimePoint UtcNow() const = 0;
    // Local wall time minus UTC at the instant `at` (daylight saving included).
    virtual std::chrono::seconds UtcOffset(UtcTimePoint at) const = 0;
    virtual SteadyTimePoint SteadyNow() const = 0;
    // Returns once SteadyNow() has reached `until` (at once when it has already).
    virtual void SleepUntil(SteadyTimePoint until) = 0;
};

// The operating system's clocks and time zone.
class SystemClockSource final : public IClockSource {
public:
    UtcTimePoint UtcNow() const override;
    std::chrono::seconds UtcOffset(UtcTimePoint at) const override;
    SteadyTimePoint SteadyNow() const override;
    void SleepUntil(SteadyTimePoint until) override;
};

// A clock that moves only when told to. Sleeping moves it to the wake-up time, so a real-time
// frame loop on it runs as if it had slept, without sleeping.
class ManualClockSource final : public IClockSource {
public:
    explicit ManualClockSource(UtcTimePoint utc = UtcTimePoint{},
                               std::chrono::seconds utcOffset = std::chrono::seconds{0});

    void SetUtc(UtcTimePoint utc);
    void SetUtcOffset(std::chrono::seconds offset);
    // Moves the wall clock and the steady clock forward together.
    void Advance(std::chrono::nanoseconds by);

    UtcTimePoint UtcNow() const override;
    std::chrono::seconds UtcOffset(UtcTimePoint at) const override;
    SteadyTimePoint SteadyNow() const override;
    void SleepUntil(SteadyTimePoint until) override;

private:
    mutable std::mutex _mutex;
    UtcTimePoint _utc;
    std::chrono::seconds _offset;
    SteadyTimePoint _steady{};
};

// The device's clock in fast mode: the wall clock (UTC and local time) starts at the reading of
// the clock it stands on and then moves only when the frame loop advances it, so the server
// clock's seconds, minutes and days follow game time; the steady clock and sleeping stay those
// of the clock underneath, so real-time limits (a transfer's time-out) keep real time.
class FrameClockSource final : public IClockSource {
public:
    explicit FrameClockSource(std::shared_ptr<IClockSource> underneath);

    // Moves the wall clock forward (one frame's step); a step of 0 or less does nothing.
    void Advance(std::chrono::nanoseconds by);

    UtcTimePoint UtcNow() const override;
    std::chrono::seconds UtcOffset(UtcTimePoint at) const override;
    SteadyTimePoint SteadyNow() const override;
    void SleepUntil(SteadyTimePoint until) override;

private:
    std::shared_ptr<IClockSource> _underneath;
    mutable std::mutex _mutex;
    UtcTimePoint _utc;
};

class Clock {
public:
    static UtcTimePoint UtcNow();
    static LocalTimePoint LocalNow();
    static std::chrono::seconds UtcOffset();
    // Milliseconds of the steady clock (never goes back; not related to the wall time).
    static std::int64_t TickCount();
    static SteadyTimePoint SteadyNow();
    static void SleepUntil(SteadyTimePoint until);

    static std::shared_ptr<IClockSource> Source();
    // Tests: read every clock from `source` until ResetSource (nullptr resets too).
    static void SetSource(std::shared_ptr<IClockSource> source);
    static void ResetSource();
};

}  // namespace Platform

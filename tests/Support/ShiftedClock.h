#pragma once
// The device's wall clock set to a chosen instant, for tests whose server clock was set with
// `_test/clock`: the client's server clock reads the device's time, so both sides then agree on
// what "now" is. It moves on with real time from there, and by what the test adds with Advance
// (for game time that runs faster than the wall clock); the steady clock and sleeping stay the
// system's, so real-time limits keep real time.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "Platform/Engine/Clock.h"

namespace TestSupport {

class ShiftedClockSource final : public Platform::IClockSource {
public:
    // Starts at the system's own time.
    ShiftedClockSource() : _shift(0) {}
    explicit ShiftedClockSource(std::int64_t unixSeconds)
        : _shift(Platform::UtcTimePoint(std::chrono::seconds(unixSeconds)) - _system.UtcNow()) {}
    Platform::UtcTimePoint UtcNow() const override {
        return _system.UtcNow() + _shift + std::chrono::seconds(_advanced.load());
    }
    std::chrono::seconds UtcOffset(Platform::UtcTimePoint) const override { return std::chrono::seconds(0); }
    Platform::SteadyTimePoint SteadyNow() const override { return _system.SteadyNow(); }
    void SleepUntil(Platform::SteadyTimePoint until) override { _system.SleepUntil(until); }

    // Moves the wall clock on; safe while the game's threads read it.
    void Advance(std::chrono::seconds by) { _advanced += by.count(); }

private:
    Platform::SystemClockSource _system;
    Platform::UtcTimePoint::duration _shift;
    std::atomic<std::int64_t> _advanced{0};
};

}  // namespace TestSupport

#pragma once
// The device's wall clock set to a chosen instant, for tests whose server clock was set with
// `_test/clock`: the client's server clock reads the device's time, so both sides then agree on
// what "now" is. It moves on with real time from there; the steady clock and sleeping stay the
// system's, so real-time limits keep real time.
#include <chrono>
#include <cstdint>

#include "Platform/Engine/Clock.h"

namespace TestSupport {

class ShiftedClockSource final : public Platform::IClockSource {
public:
    explicit ShiftedClockSource(std::int64_t unixSeconds)
        : _shift(Platform::UtcTimePoint(std::chrono::seconds(unixSeconds)) - _system.UtcNow()) {}
    Platform::UtcTimePoint UtcNow() const override { return _system.UtcNow() + _shift; }
    std::chrono::seconds UtcOffset(Platform::UtcTimePoint) const override { return std::chrono::seconds(0); }
    Platform::SteadyTimePoint SteadyNow() const override { return _system.SteadyNow(); }
    void SleepUntil(Platform::SteadyTimePoint until) override { _system.SleepUntil(until); }

private:
    Platform::SystemClockSource _system;
    Platform::UtcTimePoint::duration _shift;
};

}  // namespace TestSupport

/*
 * Answers time questions through one replaceable source: the static calls fetch the current source
 * and forward to it, with the operating system's clocks as the fallback. The manual source moves
 * only when told to or when slept on; the frame source keeps its own wall time and passes the rest
 * to the source beneath it. Sources with changing state guard it with a mutex, and the current
 * source has another, so threads may share them.
 */
#include "Platform/Engine/Clock.h"

#include <ctime>
#include <thread>

namespace Platform {
namespace chr = std::chrono;

UtcTimePoint SystemClockSource::UtcNow() const {
    return chr::system_clock::now();
}

chr::seconds SystemClockSource::UtcOffset(UtcTimePoint at) const {
    const std::time_t t = chr::system_clock::to_time_t(at);
    std::tm local{};
    // A failed conversion yields offset 0, so local time then reads as UTC.
    if (::localtime_r(&t, &local) == nullptr) return chr::seconds{0};
    return chr::seconds{local.tm_gmtoff};
}

SteadyTimePoint SystemClockSource::SteadyNow() const {
    return chr::steady_clock::now();
}

void SystemClockSource::SleepUntil(SteadyTimePoint until) {
    std::this_thread::sleep_until(until);
}

ManualClockSource::ManualClockSource(UtcTimePoint utc, chr::seconds utcOffset)
    : _utc(utc), _offset(utcOffset) {}

void ManualClockSource::SetUtc(UtcTimePoint utc) {
    std::lock_guard lock(_mutex);
    _utc = utc;
}

void ManualClockSource::SetUtcOffset(chr::seconds offset) {
    std::lock_guard lock(_mutex);
    _offset = offset;
}

void ManualClockSource::Advance(chr::nanoseconds by) {
    std::lock_guard lock(_mutex);
    // Zero and negative steps are dropped, so the steady reading never goes back; only SetUtc can
    // move the wall time backwards.
    if (by <= chr::nanoseconds::zero()) return;
    _utc += chr::duration_cast<UtcTimePoint::duration>(by);
    _steady += chr::duration_cast<SteadyTimePoint::duration>(by);
}

UtcTimePoint ManualClockSource::UtcNow() const {
    std::lock_guard lock(_mutex);
    return _utc;
}

chr::seconds ManualClockSource::UtcOffset(UtcTimePoint) const {
    std::lock_guard lock(_mutex);
    return _offset;
}

SteadyTimePoint ManualClockSource::SteadyNow() const {
    std::lock_guard lock(_mutex);
    return _steady;
}

void ManualClockSource::SleepUntil(SteadyTimePoint until) {
    chr::nanoseconds by;
    {
        // The lock ends before Advance, which takes the same non-recursive mutex. With steady time
        // at 10 s and until at 12 s both clocks move 2 s; a past time gives a negative step, which
        // Advance ignores.
        std::lock_guard lock(_mutex);
        by = until - _steady;
    }
    Advance(by);
}

// The source must not be null: its reading seeds _utc, which works because _underneath is
// declared, and so initialized, first.
FrameClockSource::FrameClockSource(std::shared_ptr<IClockSource> underneath)
    : _underneath(std::move(underneath)), _utc(_underneath->UtcNow()) {}

void FrameClockSource::Advance(chr::nanoseconds by) {
    if (by <= chr::nanoseconds::zero()) return;
    std::lock_guard lock(_mutex);
    _utc += chr::duration_cast<UtcTimePoint::duration>(by);
}

UtcTimePoint FrameClockSource::UtcNow() const {
    std::lock_guard lock(_mutex);
    return _utc;
}

chr::seconds FrameClockSource::UtcOffset(UtcTimePoint at) const {
    return _underneath->UtcOffset(at);
}

SteadyTimePoint FrameClockSource::SteadyNow() const {
    return _underneath->SteadyNow();
}

void FrameClockSource::SleepUntil(SteadyTimePoint until) {
    _underneath->SleepUntil(until);
}

namespace {

struct ClockState {
    std::mutex mutex;
    std::shared_ptr<IClockSource> source;
};

ClockState& GetState() {
    static ClockState state;
    return state;
}

std::shared_ptr<IClockSource> SystemSource() {
    static const auto source = std::make_shared<SystemClockSource>();
    return source;
}

}  // namespace

// The shared pointer keeps the source alive for its caller even if another thread replaces it
// meanwhile.
std::shared_ptr<IClockSource> Clock::Source() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.source ? s.source : SystemSource();
}

void Clock::SetSource(std::shared_ptr<IClockSource> source) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

void Clock::ResetSource() {
    SetSource(nullptr);
}

UtcTimePoint Clock::UtcNow() {
    return Source()->UtcNow();
}

LocalTimePoint Clock::LocalNow() {
    // One source serves both the time and its offset, so a swap in between cannot mix two clocks.
    // 12:00 UTC with an offset of 3600 s gives 13:00.
    const auto source = Source();
    const auto utc = source->UtcNow();
    return LocalTimePoint{utc.time_since_epoch() + source->UtcOffset(utc)};
}

chr::seconds Clock::UtcOffset() {
    const auto source = Source();
    return source->UtcOffset(source->UtcNow());
}

std::int64_t Clock::TickCount() {
    return chr::duration_cast<chr::milliseconds>(Source()->SteadyNow().time_since_epoch()).count();
}

SteadyTimePoint Clock::SteadyNow() {
    return Source()->SteadyNow();
}

void Clock::SleepUntil(SteadyTimePoint until) {
    Source()->SleepUntil(until);
}

}  // namespace Platform

#pragma once
// Timeouts and intervals on AsyncCall's routines, held by 64-bit ids. Each timer waits its time
// in scaled game time (time scale 0 holds it; 0 ms or less fires in the next frame), runs its
// action, and waits afresh after the action returns: once (SetTimeout, or a repeat count of 1),
// n times, or until cleared (a count of 0 or less).
//
// Ids start at 1 and only ever increase, so an id a caller still holds never names a later
// timer; 0 is never an id. The forms taking `std::uint64_t& id` clear the timer the caller holds
// first and store the new id there, so one field per timer can be re-armed without leaking the
// old one; Clear(std::ref(id)) clears and sets the caller's id to 0.
//
// An action may set and clear timers, its own included (clearing its own timer stops its further
// runs). An action that raises an error ends that timer's runs (the engine reports the error);
// the timer stays listed until cleared. Timers set before AsyncCall is initialized are listed but
// never run.
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine::Utils {

class TimerUtil {
public:
    using Action = std::function<void()>;

    static std::uint64_t SetTimeout(Action action, std::int32_t milliseconds);
    static void SetTimeout(std::uint64_t& id, Action action, std::int32_t milliseconds);
    static std::uint64_t SetInterval(Action action, std::int32_t milliseconds, std::int32_t repeatCount);
    static void SetInterval(std::uint64_t& id, Action action, std::int32_t milliseconds,
                            std::int32_t repeatCount);
    // Stops and removes the timer; nothing for 0 or an id that names no live timer.
    static void Clear(std::uint64_t id);
    static void Clear(std::reference_wrapper<std::uint64_t> id);

    // Whether the id names a listed timer.
    static bool Contains(std::uint64_t id);
    static std::size_t Count();

    // Tests: remove every timer and start the ids from 1 again.
    static void ResetForTests();

private:
    class Timer;
    static std::uint64_t Set(Action action, std::int32_t milliseconds, std::int32_t repeatCount);
};

}  // namespace Engine::Utils

#pragma once
// Frame-stepped routines: C++20 coroutines that a component hosts and the engine resumes once a
// frame at most. A routine is written as a function returning `Routine` that `co_await`s one of
// the waits below:
//
//     Platform::Routine Blink(Lamp& lamp) {
//         for (;;) {
//             lamp.Toggle();
//             co_await Platform::WaitSeconds{0.5};
//         }
//     }
//     auto handle = component.StartRoutine(Blink(lamp));
//
// Starting runs the routine at once up to its first wait. Waits:
//   NextFrame          resumes in the next frame, after the components' updates
//   EndOfFrame         resumes at the end of this frame (the next one when awaited there)
//   WaitSeconds{s}     scaled game time; 0 or less resumes in the next frame; time scale 0 holds it
//   WaitRealSeconds{s} unscaled time
//   WaitUntil{cond}    goes on at once when cond() holds, else checks it once a frame
//   Completion<T>      goes on once someone calls Set (any thread); gives the value
//   WaitFor(handle)    until another routine has ended
// An error that leaves a step ends the routine and is reported (ErrorTrap.h). Stopping a
// routine destroys its frame (locals are destroyed); a routine that stops itself runs on to its
// next wait or its end and is then destroyed.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace Platform {

class Component;
class GameEngine;

namespace RoutineDetail {

enum class WaitKind { NextFrame, EndOfFrame, ScaledTime, UnscaledTime, Condition };

struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    std::int64_t frame = 0;        // frame count when it began (EndOfFrame: the frame to end)
    std::int64_t untilMicros = 0;  // for the timed waits
    std::function<bool()> condition;
};

// What the engine knows of one routine; shared by the Routine, its handles and the engine.
struct State {
    std::coroutine_handle<> frame;
    GameEngine* engine = nullptr;
    std::weak_ptr<Component> host;
    const Component* hostKey = nullptr;
    Wait wait;
    std::exception_ptr error;
    bool started = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();
    void DestroyFrame() noexcept;
};

// Records what the suspended routine waits for (implemented by the engine).
void Suspend(State& state, WaitKind kind, double seconds = 0, std::function<bool()> condition = {});

}  // namespace RoutineDetail

class Routine {
public:
    struct promise_type {
        RoutineDetail::State* state = nullptr;

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { state->error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;

    bool IsValid() const { return _state != nullptr; }
    bool IsStarted() const { return _state && _state->started; }
    bool IsRunning() const { return _state && _state->started && !_state->finished; }
    bool IsFinished() const { return _state && _state->finished; }

    friend bool operator==(const Routine& a, const Routine& b) { return a._state == b._state; }

private:
    friend class GameEngine;
    friend class RoutineHandle;
    explicit Routine(std::shared_ptr<RoutineDetail::State> state) : _state(std::move(state)) {}
    std::shared_ptr<RoutineDetail::State> _state;
};

// A started routine, as the host gives it back. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(const Routine& routine) : _state(routine._state), _key(routine._state.get()) {}

    bool IsValid() const { return _key != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool IsRunning() const {
        auto state = _state.lock();
        return state && state->started && !state->finished;
    }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._key == b._key; }

private:
    friend class GameEngine;
    std::weak_ptr<RoutineDetail::State> _state;
    const void* _key = nullptr;
};

inline Routine Routine::promise_type::get_return_object() {
    auto shared = std::make_shared<RoutineDetail::State>();
    shared->frame = Handle::from_promise(*this);
    this->state = shared.get();
    return Routine(std::move(shared));
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineDetail::Suspend(*h.promise().state, RoutineDetail::WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineDetail::Suspend(*h.promise().state, RoutineDetail::WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineDetail::Suspend(*h.promise().state, RoutineDetail::WaitKind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineDetail::Suspend(*h.promise().state, RoutineDetail::WaitKind::UnscaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle h) const {
        RoutineDetail::Suspend(*h.promise().state, RoutineDetail::WaitKind::Condition, 0, condition);
    }
    void await_resume() const noexcept {}
};

inline WaitUntil WaitFor(RoutineHandle handle) {
    return WaitUntil{[handle] { return !handle.IsRunning(); }};
}

// A result that arrives later (a web request's reply, another thread's answer). Copies share
// one result; the first Set wins. A routine `co_await`s it and gets the value.
template <class T = void>
class Completion {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    struct Shared {
        std::mutex mutex;
        std::atomic<bool> done{false};
        std::optional<Stored> value;
    };

public:
    Completion() : _shared(std::make_shared<Shared>()) {}

    bool IsSet() const { return _shared->done.load(std::memory_order_acquire); }

    bool Set(Stored value) requires(!std::is_void_v<T>) { return Store(std::move(value)); }
    bool Set() requires std::is_void_v<T> { return Store(std::monostate{}); }

    // The value; raises std::logic_error before Set.
    const Stored& Value() const requires(!std::is_void_v<T>) {
        if (!IsSet()) throw std::logic_error("The completion has no value yet");
        return *_shared->value;
    }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<Shared> shared;
            bool await_ready() const noexcept { return shared->done.load(std::memory_order_acquire); }
            void await_suspend(Routine::Handle h) const {
                RoutineDetail::Suspend(*h.promise().state, RoutineDetail::WaitKind::Condition, 0,
                                       [s = shared] { return s->done.load(std::memory_order_acquire); });
            }
            T await_resume() const {
                if constexpr (!std::is_void_v<T>) return *shared->value;
            }
        };
        return Awaiter{_shared};
    }

private:
    bool Store(Stored value) {
        std::lock_guard lock(_shared->mutex);
        if (_shared->done.load(std::memory_order_relaxed)) return false;
        _shared->value.emplace(std::move(value));
        _shared->done.store(true, std::memory_order_release);
        return true;
    }

    std::shared_ptr<Shared> _shared;
};

}  // namespace Platform

#include "Engine/Utils/API/TimerUtil.h"

#include "Engine/Utils/API/AsyncCall.h"
#include "Platform/Engine/Routine.h"

#include <unordered_map>
#include <utility>

namespace Engine::Utils {

class TimerUtil::Timer : public std::enable_shared_from_this<Timer> {
public:
    Timer(Action action, float seconds, std::int32_t repeatCount, std::function<void()> removeAction)
        : _action(std::move(action)),
          _seconds(seconds),
          _repeatCount(repeatCount),
          _removeAction(std::move(removeAction)) {}

    // Creates and starts a fresh waiting routine.
    void Start() {
        _routine = Wait(weak_from_this(), _seconds);
        AsyncCall::StartRoutine(_routine);
    }

    // Stops and forgets the routine; with `clearArguments` also drops the action and zeroes the
    // wait and the count.
    void Stop(bool clearArguments) {
        if (_routine.IsValid()) AsyncCall::StopRoutine(_routine);
        _routine = {};
        if (clearArguments) {
            _action = nullptr;
            _seconds = 0;
            _repeatCount = 0;
        }
    }

    void Remove() {
        _canDoAction = false;
        Stop(true);
        if (auto remove = std::exchange(_removeAction, nullptr)) remove();
    }

private:
    // The routine holds the timer weakly between its steps (a timer that nobody lists is gone),
    // and strongly for the length of its one step, so an action that clears its own timer does not
    // pull the timer out from under it.
    static Platform::Routine Wait(std::weak_ptr<Timer> weak, float seconds) {
        co_await Platform::WaitSeconds{seconds};
        if (const auto self = weak.lock()) self->Fire();
    }

    void Fire() {
        if (!_canDoAction) return;
        const auto action = _action;  // the action may clear this timer and drop its own copy
        action();
        if (!_canDoAction) return;  // it cleared its own timer
        if (_repeatCount == 1) {
            Remove();
            return;
        }
        Stop(false);
        if (_repeatCount > 1) --_repeatCount;
        Start();
    }

    Action _action;
    float _seconds;
    std::int32_t _repeatCount;
    bool _canDoAction = true;
    std::function<void()> _removeAction;
    Platform::Routine _routine;
};

namespace {

struct TimerState {
    std::unordered_map<std::uint64_t, std::shared_ptr<void>> timers;
    std::uint64_t counter = 0;  // the last id issued
};

TimerState& State() {
    static TimerState state;
    return state;
}

}  // namespace

std::uint64_t TimerUtil::Set(Action action, std::int32_t milliseconds, std::int32_t repeatCount) {
    auto& s = State();
    const std::uint64_t id = ++s.counter;
    auto timer = std::make_shared<Timer>(std::move(action), static_cast<float>(milliseconds) / 1000.0f,
                                         repeatCount, [id] { State().timers.erase(id); });
    s.timers[id] = timer;
    timer->Start();
    return id;
}

std::uint64_t TimerUtil::SetTimeout(Action action, std::int32_t milliseconds) {
    return Set(std::move(action), milliseconds, 1);
}

void TimerUtil::SetTimeout(std::uint64_t& id, Action action, std::int32_t milliseconds) {
    Clear(id);
    id = Set(std::move(action), milliseconds, 1);
}

std::uint64_t TimerUtil::SetInterval(Action action, std::int32_t milliseconds, std::int32_t repeatCount) {
    return Set(std::move(action), milliseconds, repeatCount);
}

void TimerUtil::SetInterval(std::uint64_t& id, Action action, std::int32_t milliseconds,
                            std::int32_t repeatCount) {
    Clear(id);
    id = Set(std::move(action), milliseconds, repeatCount);
}

void TimerUtil::Clear(std::uint64_t id) {
    if (id == 0) return;
    auto& timers = State().timers;
    const auto it = timers.find(id);
    if (it == timers.end()) return;
    const auto timer = std::static_pointer_cast<Timer>(it->second);  // alive through its removal
    timer->Remove();
}

void TimerUtil::Clear(std::reference_wrapper<std::uint64_t> id) {
    Clear(id.get());
    id.get() = 0;
}

bool TimerUtil::Contains(std::uint64_t id) {
    return State().timers.contains(id);
}

std::size_t TimerUtil::Count() {
    return State().timers.size();
}

void TimerUtil::ResetForTests() {
    auto& s = State();
    auto timers = std::exchange(s.timers, {});
    for (auto& [id, timer] : timers) {
        auto typed = std::static_pointer_cast<Timer>(timer);
        if (AsyncCall::IsInitialized()) typed->Remove();
    }
    s.counter = 0;
}

}  // namespace Engine::Utils

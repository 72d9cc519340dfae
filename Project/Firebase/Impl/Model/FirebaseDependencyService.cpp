/*
 * Runs the SDK's check in the background and turns its result into one notice or one warning from
 * the timer. The SDK's callback and the timer meet only in CheckState, which one writes and the
 * other reads.
 */
#include "Project/Firebase/API/FirebaseDependencyService.h"

#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Project/Firebase/API/FirebaseNoticeKey.h"

namespace Project::Firebase {

using Platform::Firebase::DependencyStatus;

void FirebaseDependencyService::OnRegister() {
    Service::OnRegister();
    // A weak pointer keeps the timer from holding the service alive; a tick after its end does
    // nothing.
    std::weak_ptr<FirebaseDependencyService> weak =
        std::static_pointer_cast<FirebaseDependencyService>(shared_from_this());
    _dependenciesCheckInterval = Engine::Utils::TimerUtil::SetInterval(
        [weak] {
            if (auto self = weak.lock()) self->CheckForDependencies();
        },
        PollMilliseconds, 0);
    Platform::Firebase::FirebaseSlot::Get()->CheckAndFixDependenciesAsync(
        [state = _state](DependencyStatus status) {
            // The status must be stored before the flag. The release and acquire pair on the flag
            // then makes the status visible to the timer, which is why the status itself can be
            // relaxed.
            state->dependencyStatus.store(status, std::memory_order_relaxed);
            state->dependenciesChecked.store(true, std::memory_order_release);
        });
}

void FirebaseDependencyService::OnRemove() {
    Engine::Utils::TimerUtil::Clear(std::ref(_dependenciesCheckInterval));
    Service::OnRemove();
}

void FirebaseDependencyService::CheckForDependencies() {
    if (!_state->dependenciesChecked.load(std::memory_order_acquire)) return;
    const DependencyStatus status = _state->dependencyStatus.load(std::memory_order_relaxed);
    // Stopped before the notice goes out, so the result is acted on once.
    Engine::Utils::TimerUtil::Clear(std::ref(_dependenciesCheckInterval));
    if (status == DependencyStatus::Available)
        SendNotice(FirebaseNoticeKey::Ready);
    else
        Engine::Utils::Log::Warn("Could not resolve all Firebase dependencies: {0}",
                                 std::string(Platform::Firebase::DependencyStatusName(status)));
}

}  // namespace Project::Firebase

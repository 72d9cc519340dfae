#pragma once
// The Firebase SDK's dependency check. When registered it starts a 100 ms repeating timer and the
// SDK's asynchronous check; the check's completion (possibly off the main thread) stores the
// status, then raises the flag (release), and nothing else. The timer, on the main thread, acts
// once the flag is up (acquire) and clears itself: Available sends FirebaseNoticeKey.Ready, any
// other status logs "Could not resolve all Firebase dependencies: {0}". A check that never ends
// keeps the timer polling; a completion after the service went touches only the shared state.
#include "Framework/Patterns/Proxy.h"
#include "Platform/Firebase/Firebase.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Project::Firebase {

class FirebaseDependencyService : public Quillon::Patterns::Service {
public:
    static constexpr std::int32_t PollMilliseconds = 100;

    // The timer's work.
    void CheckForDependencies();

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    struct CheckState {
        std::atomic<Platform::Firebase::DependencyStatus> dependencyStatus{
            Platform::Firebase::DependencyStatus::UnavailableOther};
        std::atomic<bool> dependenciesChecked{false};
    };
    std::shared_ptr<CheckState> _state = std::make_shared<CheckState>();
    std::uint64_t _dependenciesCheckInterval = 0;
};

}  // namespace Project::Firebase

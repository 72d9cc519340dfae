#pragma once
// The program's one routine host, so that code that is no engine component (proxies, services,
// commands) can start and stop frame-stepped routines. Bound once to the root component; until
// then, and after TryPurge, every routine call is refused with the logged error "AsyncCall has
// not been initialized yet".
#include "Platform/Engine/Routine.h"
#include "Platform/Engine/SceneObject.h"

#include <memory>

namespace Engine::Utils {

class AsyncCall {
public:
    // Sets the host when none is set (a destroyed host counts as none); otherwise logs "AsyncCall
    // has already been initialized. You can do it only once" and keeps the first.
    static void Initialize(const std::shared_ptr<Platform::Component>& host);
    // Whether a live host is set.
    static bool IsInitialized();
    // Starts the routine on the host (running it to its first wait); an empty handle when no host
    // is set or the host refuses it.
    static Platform::RoutineHandle StartRoutine(Platform::Routine routine);
    static void StopRoutine(const Platform::Routine& routine);
    static void StopRoutine(const Platform::RoutineHandle& handle);
    // With a host set: stops every routine on it and unsets it.
    static void TryPurge();
    // Tests: forget the host without touching its routines.
    static void ResetForTests();
};

}  // namespace Engine::Utils

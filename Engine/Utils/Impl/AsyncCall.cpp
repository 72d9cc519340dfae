/*
 * Runs routines on one engine component held by a weak pointer, so this code never keeps that
 * component alive. Initialize must store a host first; starting or stopping without a live one
 * logs an error and does nothing. TryPurge stops the host's routines and forgets it, after which
 * Initialize works again.
 */
#include "Engine/Utils/API/AsyncCall.h"

#include "Engine/Utils/API/Log.h"

namespace Engine::Utils {
namespace {

std::weak_ptr<Platform::Component>& Host() {
    static std::weak_ptr<Platform::Component> host;
    return host;
}

// The host while the engine has not destroyed it.
std::shared_ptr<Platform::Component> LiveHost() {
    // The lock can succeed on a component the engine has already destroyed, because other owners
    // may still hold it, so IsAlive is asked as well.
    auto host = Host().lock();
    return host && host->IsAlive() ? host : nullptr;
}

constexpr const char* kNotInitialized = "AsyncCall has not been initialized yet";

}  // namespace

void AsyncCall::Initialize(const std::shared_ptr<Platform::Component>& host) {
    if (LiveHost()) {
        Log::Error("AsyncCall has already been initialized. You can do it only once");
        return;
    }
    Host() = host;
}

bool AsyncCall::IsInitialized() {
    return LiveHost() != nullptr;
}

Platform::RoutineHandle AsyncCall::StartRoutine(Platform::Routine routine) {
    const auto host = LiveHost();
    if (!host) {
        Log::Error(kNotInitialized);
        return {};
    }
    return host->StartRoutine(std::move(routine));
}

void AsyncCall::StopRoutine(const Platform::Routine& routine) {
    const auto host = LiveHost();
    if (!host) {
        Log::Error(kNotInitialized);
        return;
    }
    host->StopRoutine(routine);
}

void AsyncCall::StopRoutine(const Platform::RoutineHandle& handle) {
    const auto host = LiveHost();
    if (!host) {
        Log::Error(kNotInitialized);
        return;
    }
    host->StopRoutine(handle);
}

void AsyncCall::TryPurge() {
    if (const auto host = LiveHost()) host->StopAllRoutines();
    Host().reset();
}

void AsyncCall::ResetForTests() {
    Host().reset();
}

}  // namespace Engine::Utils

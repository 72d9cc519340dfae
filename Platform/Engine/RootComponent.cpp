/*
 * Keeps two listener lists, one run when the component starts and one when the application quits,
 * each followed by the matching subclass hook. Both lists draw their ids from one counter, so an
 * id names a single listener across the two and removal can simply search both. Every listener and
 * hook runs in its own error trap.
 */
#include "Platform/Engine/RootComponent.h"

#include "Platform/Engine/ErrorTrap.h"
#include "Platform/Engine/GameEngine.h"

#include <algorithm>

namespace Platform {

std::uint64_t RootComponent::AddStartListener(Listener listener) {
    _startListeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
}

std::uint64_t RootComponent::AddQuitListener(Listener listener) {
    _quitListeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
}

void RootComponent::RemoveListener(std::uint64_t id) {
    for (auto* list : {&_startListeners, &_quitListeners})
        std::erase_if(*list, [id](const auto& entry) { return entry.first == id; });
}

void RootComponent::QuitApplication() {
    if (auto* engine = GetEngine()) engine->Quit();
}

void RootComponent::Notify(std::vector<std::pair<std::uint64_t, Listener>>& listeners, const char* what) {
    // Since the copy is what runs, a listener removed by an earlier one is still called.
    const auto snapshot = listeners;  // a listener may add or remove listeners
    for (const auto& [id, listener] : snapshot) TrapErrors(what, listener);
}

void RootComponent::Start() {
    _hasStarted = true;
    Notify(_startListeners, "Root start listener");
    TrapErrors("Root start", [this] { OnRootStart(); });
}

void RootComponent::OnApplicationQuit() {
    Notify(_quitListeners, "Root quit listener");
    TrapErrors("Root quit", [this] { OnRootQuit(); });
}

}  // namespace Platform

#pragma once
// The component the program starts from: placed once in the first scene, it reports the
// engine's start and the application's quit to its listeners, and asks the engine to quit.
#include "Platform/Engine/SceneObject.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

class RootComponent : public Component {
public:
    using Listener = std::function<void()>;

    // Listeners run in the order added, each inside the error trap; ids are never 0.
    std::uint64_t AddStartListener(Listener listener);
    std::uint64_t AddQuitListener(Listener listener);
    void RemoveListener(std::uint64_t id);

    // The "quit application" request: the engine quits at the end of the frame, reporting the quit
    // to every component (this one's quit listeners included) before destroying the scene.
    void QuitApplication();

    bool HasStarted() const { return _hasStarted; }

protected:
    // Subclasses: what the program does on start and on quit (after the listeners).
    virtual void OnRootStart() {}
    virtual void OnRootQuit() {}

private:
    void Start() final;
    void OnApplicationQuit() final;
    void Notify(std::vector<std::pair<std::uint64_t, Listener>>& listeners, const char* what);

    std::vector<std::pair<std::uint64_t, Listener>> _startListeners;
    std::vector<std::pair<std::uint64_t, Listener>> _quitListeners;
    std::uint64_t _nextId = 1;
    bool _hasStarted = false;
};

}  // namespace Platform

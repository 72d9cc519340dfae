#pragma once
// Reading and driving a game run in-process against the local server: a proxy of the running game
// facade, whether the lobby is shown, and frames stepped until a condition holds (at most 60 s of
// real time; while a transfer is in flight each frame first waits a little for the network, so the
// virtual clock never races past a reply).
//
//     RunUntil(engine, InLobby);
//     auto halls = Get<Project::Halls::HallListProxy>();
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Framework/Patterns/Facade.h"
#include "Platform/Engine/GameEngine.h"
#include "Project/ProjectFacade.h"

#include <chrono>
#include <functional>
#include <memory>

namespace InProcessGame {

template <class TProxy>
std::shared_ptr<TProxy> Get() {
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    return facade ? facade->RetrieveProxy<TProxy>(Quillon::TypeKey::Of<TProxy>()) : nullptr;
}

inline bool InLobby() {
    auto scenes = Get<Engine::UI::SceneProxy>();
    return scenes && scenes->CurrentScene() && scenes->CurrentScene()->Name() == "Lobby";
}

inline void RunUntil(Platform::GameEngine& engine, const std::function<bool()>& done) {
    auto facility = Engine::Http::WebRequestFacility::Shared();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        if (facility->InFlightCount() > 0)
            facility->Transport().WaitForActivity(std::chrono::milliseconds(16));
        engine.Step(1.0 / 60);
    }
}

}  // namespace InProcessGame

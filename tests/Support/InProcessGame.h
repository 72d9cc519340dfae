#pragma once
// The game run in-process against the local server, for the integration tests that drive it on the
// engine's virtual clock.
//
// The fixture starts heathmoor-server on an ephemeral port, puts the platform stand-ins in their
// slots and points the game at the server; its TearDown ends the game still standing, drops the
// program's shared web connection (otherwise the server waits out its keep-alive before it stops,
// some 5 s a test) and empties the slots. A fixture that keeps its own engine ends that game in its
// own TearDown, then calls this one; a test that needs no engine of its own takes the fixture's.
//
//     class LobbyTest : public TestSupport::InProcessGameTest {
//     protected:
//         LobbyTest() : InProcessGameTest("lobby-device") {}
//     };
//     TEST_F(LobbyTest, ...) {
//         auto& engine = StartEngine();
//         auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
//         TestSupport::RunUntil(engine, TestSupport::InLobby);
//         auto halls = TestSupport::Get<Project::Halls::HallListProxy>();
//         TestSupport::RunSeconds(engine, 2);
//         EXPECT_EQ(TestSupport::CountOf(Requests(), "getUserData"), 1u);
//     }
//
// The frame loops step 1/60 s frames; while a transfer is in flight each frame first waits a little
// for the network, so the virtual clock never races past a reply (as the client's fast mode does).
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Framework/Patterns/Facade.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Support/LocalServer.h"
#include "Support/RequestRecord.h"
#include "Support/ServerControl.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestSupport {

// A proxy of the running game facade, or null.
template <class TProxy>
std::shared_ptr<TProxy> Get() {
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    return facade ? facade->RetrieveProxy<TProxy>(Quillon::TypeKey::Of<TProxy>()) : nullptr;
}

inline bool SceneIs(std::string_view name) {
    auto scenes = Get<Engine::UI::SceneProxy>();
    return scenes && scenes->CurrentScene() && scenes->CurrentScene()->Name() == name;
}

inline bool InLobby() { return SceneIs("Lobby"); }

namespace Detail {
inline void StepFrame(Platform::GameEngine& engine) {
    auto facility = Engine::Http::WebRequestFacility::Shared();
    if (facility->InFlightCount() > 0) facility->Transport().WaitForActivity(std::chrono::milliseconds(16));
    engine.Step(1.0 / 60);
}
}  // namespace Detail

// Frames until `done` holds, for at most 60 s of real time (the caller's assertion names a miss).
inline void RunUntil(Platform::GameEngine& engine, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) Detail::StepFrame(engine);
}

// Frames until no transfer of the game is in flight (bounded as RunUntil): every request it sent
// has been answered and read.
inline void RunUntilIdle(Platform::GameEngine& engine) {
    RunUntil(engine, [] { return Engine::Http::WebRequestFacility::Shared()->InFlightCount() == 0; });
}

// Frames of this much game time.
inline void RunSeconds(Platform::GameEngine& engine, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) Detail::StepFrame(engine);
}

class InProcessGameTest : public ::testing::Test {
protected:
    explicit InProcessGameTest(std::string deviceId, std::vector<std::string> serverArguments = {})
        : server(std::move(serverArguments)), _deviceId(std::move(deviceId)) {}

    void SetUp() override {
        slots.emplace(_deviceId);
        Project::Settings::SetGameServerOverride(
            Project::Settings::GameServerAddress{"http://", "127.0.0.1:" + std::to_string(server.Port()), "/"});
    }
    void TearDown() override {
        EndGame();
        Engine::Http::WebRequestFacility::SetShared(nullptr);
        Project::Settings::SetGameServerOverride(std::nullopt);
        slots.reset();
    }

    // An engine for the test's game, which the fixture ends before the engine goes, whether the test
    // quit the game or stopped half-way. A second call ends the first game.
    Platform::GameEngine& StartEngine() {
        EndGame();
        _engine.emplace();
        return *_engine;
    }
    // Takes the game out of the registry of facades (where it would stand, holding the shared web
    // connection through its providers, until the program ends), then the engine.
    void EndGame() {
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        _engine.reset();
    }

    // A test control of the server (GET without a form, POST with one), answered within 10 s.
    Platform::Http::HttpResult Control(const std::string& path, Platform::Http::FormFields form = {}) {
        Platform::Http::HttpRequest request;
        request.method = form.empty() ? Platform::Http::HttpMethod::Get : Platform::Http::HttpMethod::Post;
        request.url = server.BaseUrl() + path;
        request.form = std::move(form);
        return SendAndWait(controls, std::move(request));
    }
    // A test control that must be accepted.
    void Post(const std::string& path, Platform::Http::FormFields form) {
        const auto result = Control(path, std::move(form));
        ASSERT_EQ(result.statusCode, 200) << path << ": " << result.body;
    }
    // Everything the server was asked so far, in arrival order.
    std::vector<RecordedRequest> Requests() { return RecordedRequests(controls, server.BaseUrl()); }

    std::optional<StandInSlots> slots;
    LocalServer server;
    Platform::Http::CurlHttpTransport controls;
    Platform::Storage::TemporaryFolderRoots folders;

private:
    std::string _deviceId;
    std::optional<Platform::GameEngine> _engine;
};

}  // namespace TestSupport

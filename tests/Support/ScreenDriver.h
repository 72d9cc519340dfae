#pragma once
// The game in-process against the local server, driven the way a player drives it: through the
// screen. `ScreenDriver` reads and clicks elements by their scene path (a click goes through the
// hit test at the element's centre, as the scripted input makes it, so a covered or off-screen
// button fails the click); `ClientScreenTest` is the fixture that starts the client on a chosen
// screen and ends it whatever the test did.
//
//     class GiftsIntegrationTest : public TestSupport::ClientScreenTest {
//     protected:
//         GiftsIntegrationTest() : ClientScreenTest("gifts-device") {}
//     };
//     TEST_F(GiftsIntegrationTest, ...) {
//         StartToLobby(TestSupport::kPhonePortrait);
//         Click("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnProfile");
//         Until([&] { return Active(".../ModalPopups/Profile"); });
//         EXPECT_EQ(TextOf(".../TxtUserName"), "Guest");
//     }
//
// HEATHMOOR_LAYOUT_SHOTS=DIR makes `Shot(NAME)` write the screen as DIR/NAME.png, to look at by eye.
#include "Client/ClientRunner.h"
#include "Framework/Patterns/Facade.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/ProjectFacade.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Support/InProcessGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A screen the client starts on: pixels, density and, from the two, its orientation.
struct ScreenSize {
    int width = 1280;
    int height = 720;
    float dpi = 96;
};
inline constexpr ScreenSize kDesktop{1280, 720, 96};
inline constexpr ScreenSize kDesktopLarge{1920, 1080, 96};
inline constexpr ScreenSize kPhoneLandscape{844, 390, 460};
inline constexpr ScreenSize kPhonePortrait{390, 844, 460};

// Reading and clicking the running game's screen. The deriving class names the engine.
class ScreenDriver {
public:
    virtual ~ScreenDriver() = default;

    std::shared_ptr<Platform::SceneObject> Find(const std::string& path) {
        return Platform::UI::FindElement(DrivenEngine(), path).object;
    }
    // The element stands and shows (it and every parent active).
    bool Active(const std::string& path) {
        auto object = Find(path);
        return object && object->IsAlive() && object->IsActiveInHierarchy();
    }
    // The element's text, or "<none>" when there is no such element or it holds no text.
    std::string TextOf(const std::string& path) {
        auto object = Find(path);
        auto text = object ? object->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    bool Clickable(const std::string& path) {
        return !Client::ClientDriver::WhyNotClickable(DrivenEngine(), path, nullptr, nullptr);
    }
    // Waits until the element can be clicked (a panel still sliding in cannot), then presses and
    // releases the pointer at its centre, a frame each; a miss fails the test with the reason.
    void Click(const std::string& path) {
        Until([&] { return Clickable(path); });
        std::shared_ptr<Platform::SceneObject> found;
        Platform::UI::Vector2 point;
        const auto why = Client::ClientDriver::WhyNotClickable(DrivenEngine(), path, &found, &point);
        ASSERT_FALSE(why) << path << ": " << *why;
        auto& input = Platform::UI::InputSystem::Of(DrivenEngine());
        input.PointerMove(point);
        input.PointerDown(point);
        DrivenEngine().Step(1.0 / 60);
        input.PointerUp(point);
        DrivenEngine().Step(1.0 / 60);
    }
    // Frames until `done` holds (bounded in real time; the caller's assertion names a miss).
    void Until(const std::function<bool()>& done) { RunUntil(DrivenEngine(), done); }
    void RunSeconds(double seconds) { TestSupport::RunSeconds(DrivenEngine(), seconds); }
    // The rect lies on the screen, give or take half a pixel.
    bool InsideScreen(const Platform::Scene::Rect& r) {
        const auto& screen = Platform::UI::Screen::Of(DrivenEngine());
        const auto width = static_cast<float>(screen.Width()), height = static_cast<float>(screen.Height());
        return r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= width + 0.5f && r.y + r.height <= height + 0.5f;
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("HEATHMOOR_LAYOUT_SHOTS");
        if (!dir) return;
        auto& renderer = Platform::Screen::Renderer::Of(DrivenEngine());
        (void)renderer.Render();
        EXPECT_TRUE(renderer.WritePng(std::string(dir) + "/" + name + ".png"));
    }

protected:
    virtual Platform::GameEngine& DrivenEngine() = 0;
};

// The client on its own engine, started into the lobby; TearDown asks it to quit and ends it
// before the server fixture stops.
class ClientScreenTest : public InProcessGameTest, public ScreenDriver {
protected:
    using InProcessGameTest::InProcessGameTest;

    void TearDown() override {
        StopClient();
        InProcessGameTest::TearDown();
    }
    // Starts the client as a guest (or with `script`) and waits for the lobby; on `size` when one
    // is given, else on the local device's screen.
    void StartToLobby(std::optional<ScreenSize> size = std::nullopt,
                      std::vector<Client::ScriptAction> script = Client::PlayAsGuest()) {
        StopClient();
        engine.emplace();
        if (size) {
            auto& screen = Platform::UI::Screen::Of(*engine);
            screen.SetSize(size->width, size->height);
            screen.SetDpi(size->dpi);
            screen.SetOrientation(size->width < size->height ? Platform::Device::ScreenOrientation::Portrait
                                                             : Platform::Device::ScreenOrientation::LandscapeLeft);
        }
        scene = Client::BuildClientScene(*engine, 0, std::move(script));
        RunUntil(*engine, InLobby);
        ASSERT_TRUE(InLobby());
        facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        ASSERT_TRUE(facade);
    }
    // Ends the running client (a later StartToLobby starts the next one on the same account).
    void StopClient() {
        if (scene && engine) {
            scene->driver->AskToQuit();
            RunUntil(*engine, [&] { return engine->HasQuit(); });
        }
        facade.reset();
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        scene.reset();
        engine.reset();
    }
    // A new guest's first lobby shows the tutorial, whose boxes would take the clicks.
    void SkipTutorial() {
        const auto tutorial = Quillon::TypeKey::Of<Project::UI::Game::TutorialProxy>();
        Until([&] { return facade->HasProxy(tutorial); });
        facade->SendNotice(Project::UI::ProjectUINoticeKey::HideTutorial);
        Until([&] { return !facade->HasProxy(tutorial); });
    }

    Platform::GameEngine& DrivenEngine() override { return *engine; }

    std::optional<Platform::GameEngine> engine;
    std::optional<Client::ClientScene> scene;
    std::shared_ptr<Project::ProjectFacade> facade;
};

}  // namespace TestSupport

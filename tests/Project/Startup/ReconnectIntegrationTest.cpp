// The game in this process against heathmoor-server, on frames paced by the network: a settings
// reply that does not read stops the start-up with the connection-lost message, and its RECONNECT
// carries the start-up on to the lobby.
#include "Client/ClientRunner.h"
#include "Engine/Http/API/HttpNoticeKey.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Console/Console.h"
#include "Platform/Device/Device.h"
#include "Platform/Firebase/Firebase.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/Storage/Folders.h"
#include "Platform/WebView/WebView.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/InProcessGame.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

class ReconnectIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    ReconnectIntegrationTest() : InProcessGameTest("device-1") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        Engine::Http::WebRequestFacility::SetShared(std::make_shared<Engine::Http::WebRequestFacility>(curl));
        // The mirror is a plain function, so it writes to the running test's lines through a pointer.
        captured = &lines;
        Engine::Utils::Log::SetMirror([](std::string_view line) {
            if (captured) captured->emplace_back(line);
        });
        Client::QuitSignalled().store(false);
    }
    void TearDown() override {
        Engine::Utils::Log::SetMirror(nullptr);
        captured = nullptr;
        InProcessGameTest::TearDown();
    }

    std::size_t Count(const std::string& text) const {
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    // Frames of 1/60 s, each waiting for the network while a transfer is in flight (as fast mode
    // does), until a kept log line holds `text`; 20 s of real time at most.
    bool RunUntilLogged(Platform::GameEngine& engine, const std::string& text) {
        const auto deadline = SteadyClock::now() + std::chrono::seconds(20);
        while (Count(text) == 0) {
            if (SteadyClock::now() > deadline || engine.HasQuit()) return false;
            if (curl->InFlightCount() > 0) curl->WaitForActivity(std::chrono::milliseconds(16));
            engine.Step(1.0 / 60);
        }
        return true;
    }

    std::shared_ptr<Platform::Http::CurlHttpTransport> curl =
        std::make_shared<Platform::Http::CurlHttpTransport>();
    std::vector<std::string> lines;
    static inline std::vector<std::string>* captured = nullptr;
};

TEST_F(ReconnectIntegrationTest, AGarbageSettingsReplyIsAskedForAgainOnReconnectAndTheStartUpGoesOn) {
    Post("_test/fault", {{"action", "getGameData"}, {"status", "200"}, {"body", "<html>maintenance</html>"}});

    const std::string lost = "SendNotice(Key:HttpNoticeKey.InternetConnectionProblem)";
    const std::string lobby = R"(SendNotice<String>(Key:UINoticeKey.ShowScene, Value:"Lobby"))";
    {
        auto& engine = StartEngine();
        auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
        ASSERT_TRUE(RunUntilLogged(engine, lost));
        EXPECT_EQ(
            Count("Can't call the player authorization. The initial settings are not loaded correctly."), 1u);
        // Nothing goes on by itself: the player is asked.
        for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60);
        EXPECT_EQ(Count("Execute request [Auth]"), 0u);
        EXPECT_EQ(Count(lobby), 0u);

        auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        ASSERT_TRUE(facade);
        facade->SendNotice(Engine::Http::HttpNoticeKey::RetryBadRequest);
        // The message, answered by notice here, goes too: it would cover the preloader's choice.
        facade->SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                           static_cast<const Engine::UI::UIComponentConfigBase*>(
                               &Project::UI::PopupConfig::SystemMessage()));
        EXPECT_TRUE(RunUntilLogged(engine, lobby));
        EXPECT_EQ(Count(lost), 1u);
        EXPECT_EQ(Count("Execute request [Settings]"), 1u);  // one call, sent twice
        EXPECT_EQ(Count("Execute request [Auth]"), 1u);
        scene.driver->AskToQuit();
        for (int i = 0; i < 10 && !engine.HasQuit(); ++i) engine.Step(1.0 / 60);
    }
}

TEST_F(ReconnectIntegrationTest, APlayerPressesReconnectOnTheConnectionLostMessageAndTheLobbyFollows) {
    Post("_test/fault", {{"action", "getGameData"}, {"status", "200"}, {"body", "<html>maintenance</html>"}});

    std::vector<Client::ScriptAction> script;
    ASSERT_EQ(Client::ParseScript("await YesButton 20\nclick YesButton\n", script), std::nullopt);
    const auto guest = Client::PlayAsGuest();
    script.insert(script.end(), guest.begin(), guest.end());
    {
        auto& engine = StartEngine();
        std::ostringstream out, err;
        auto scene = Client::BuildClientScene(engine, 0, script, &out, &err);
        ASSERT_TRUE(RunUntilLogged(engine, "SendNotice(Key:HttpNoticeKey.InternetConnectionProblem)"));
        // The message's button replays the failed call once the popup has hidden; the lobby follows.
        ASSERT_TRUE(RunUntilLogged(engine, "SendNotice(Key:HttpNoticeKey.RetryBadRequest)")) << err.str();
        EXPECT_TRUE(
            RunUntilLogged(engine, R"(SendNotice<String>(Key:UINoticeKey.ShowScene, Value:"Lobby"))"));
        EXPECT_EQ(Count("Execute request [Settings]"), 1u);
        EXPECT_EQ(Count("Execute request [Auth]"), 1u);
        EXPECT_EQ(err.str(), "");
        scene.driver->AskToQuit();
        for (int i = 0; i < 10 && !engine.HasQuit(); ++i) engine.Step(1.0 / 60);
    }
}

}  // namespace

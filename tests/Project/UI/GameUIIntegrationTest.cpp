// The game UI's scene work through the real start-up against heathmoor-server: the settings call
// once, the first lobby's chores once, and the client-version check on the way back to the lobby.
#include "Client/ClientRunner.h"
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Framework/Quillon.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Project/InProcessGame.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/NoticeSpy.h"
#include "Support/StandInSlots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>

namespace GameUIIntegrationTest {

using InProcessGame::InLobby;
using InProcessGame::RunUntil;
using ::testing::ElementsAre;

class GameUIIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        slots.emplace("game-ui-device");
        Project::Settings::SetGameServerOverride(Project::Settings::GameServerAddress{
            "http://", "127.0.0.1:" + std::to_string(server.Port()), "/"});
    }
    void TearDown() override {
        Project::Settings::SetGameServerOverride(std::nullopt);
        slots.reset();
    }
    // How many requests of `action` the game server has had.
    std::size_t Count(std::string_view action) {
        Platform::Http::HttpRequest request;
        request.url = server.BaseUrl() + "_test/requests";
        const auto transferResult = TestSupport::SendAndWait(controls, std::move(request));
        std::size_t count = 0;
        const boost::json::value requests = boost::json::parse(transferResult.body);
        for (const auto& entry : requests.as_array())
            if (entry.as_object().at("action").as_string() == action) ++count;
        return count;
    }

    std::optional<TestSupport::StandInSlots> slots;
    TestSupport::LocalServer server;
    Platform::Http::CurlHttpTransport controls;
    Platform::Storage::TemporaryFolderRoots folders;
    TestSupport::NoticeSpy spy;
};

TEST_F(GameUIIntegrationTest, TheFirstLobbyRunsItsChoresOnceAndTheLobbyAgainChecksTheClientVersion) {
    Platform::GameEngine engine;
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    // The spies go on as soon as the game's facade exists, long before the first lobby.
    RunUntil(engine, [] { return Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>() != nullptr; });
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    ASSERT_TRUE(facade);
    ASSERT_FALSE(InLobby());
    spy.BindSimple(*facade, Engine::Analytics::AnalyticsNoticeKey::CanPlay);
    spy.Bind<std::string>(*facade, Engine::Promo::PromoNoticeKey::UpdatePromos);
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    EXPECT_EQ(Count("getGameData"), 1u);
    const auto versions = Count("getClientVersions");

    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    RunUntil(engine, [] {
        auto scenes = InProcessGame::Get<Engine::UI::SceneProxy>();
        return scenes && scenes->CurrentScene() && scenes->CurrentScene()->Name() == "ChooseCards";
    });
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ExitToLobby);
    RunUntil(engine, [&] { return InLobby() && Count("getClientVersions") > versions; });
    EXPECT_TRUE(InLobby());
    EXPECT_EQ(Count("getClientVersions"), versions + 1);
    EXPECT_EQ(Count("getGameData"), 1u);
    EXPECT_THAT(spy.Keys(), ElementsAre("AnalyticsNoticeKey.CanPlay", "PromoNoticeKey.UpdatePromos",
                                        "PromoNoticeKey.UpdatePromos", "PromoNoticeKey.UpdatePromos"));
    EXPECT_THAT(spy.On<std::string>(Engine::Promo::PromoNoticeKey::UpdatePromos),
                ElementsAre("login", "choose_cards", "lobby"));
}

}  // namespace GameUIIntegrationTest

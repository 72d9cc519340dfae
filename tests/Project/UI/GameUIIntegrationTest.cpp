// The game UI's scene work through the real start-up against heathmoor-server: the settings call
// once, the first lobby's chores once, and the client-version check on the way back to the lobby.
#include "Client/ClientRunner.h"
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Framework/Quillon.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Support/InProcessGame.h"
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

using TestSupport::InLobby;
using TestSupport::RunUntil;
using ::testing::ElementsAre;

class GameUIIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    GameUIIntegrationTest() : InProcessGameTest("game-ui-device") {}
    // How many requests of `action` the game server has had.
    std::size_t Count(std::string_view action) { return TestSupport::CountOf(Requests(), action); }

    TestSupport::NoticeSpy spy;
};

TEST_F(GameUIIntegrationTest, TheFirstLobbyRunsItsChoresOnceAndTheLobbyAgainChecksTheClientVersion) {
    auto& engine = StartEngine();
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
        auto scenes = TestSupport::Get<Engine::UI::SceneProxy>();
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

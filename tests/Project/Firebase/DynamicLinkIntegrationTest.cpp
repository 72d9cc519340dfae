// A dynamic link's parameters reach the game server with the account call, against
// heathmoor-server: after the lobby as an extra account call, during the loading with the
// start-up's own one, from the client's --link option; the server keeps them on the account.
#include "Client/ClientRunner.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Codec/Codec.h"
#include "Platform/Storage/Folders.h"
#include "Project/ProjectFacade.h"
#include "Support/ClientProcess.h"
#include "Support/InProcessGame.h"
#include "Support/RequestRecord.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace DynamicLinkIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;

class DynamicLinkIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    DynamicLinkIntegrationTest() : InProcessGameTest("link-device", {"--seed", "1"}) {}

    // The "additional_data" of each account call, decoded ("" for none).
    std::vector<std::string> AccountCallData() {
        std::vector<std::string> data;
        for (const auto& request : TestSupport::Only(Requests(), "game", {"getUserData"})) {
            const std::string field = request.Field("additional_data");
            data.push_back(field.empty() || field == "<missing>" ? "" : Platform::Codec::Base64Decode(field));
        }
        return data;
    }
    // What the server keeps of the account's link parameters ("" for nothing).
    std::string KeptData() {
        const auto player = Get<Engine::Users::IPlayerProxy>();
        const auto id = player ? player->GetExternalId() : std::nullopt;
        const auto answer = boost::json::parse(Control("_test/account?id=" + id.value_or("")).body);
        const auto* kept = answer.as_object().if_contains("additional_data");
        return kept ? boost::json::serialize(*kept) : "";
    }
    void ToLobby(Platform::GameEngine& engine) {
        RunUntil(engine, InLobby);
        ASSERT_TRUE(InLobby());
        TestSupport::RunSeconds(engine, 1);  // the Firebase features are there by now
        TestSupport::RunUntilIdle(engine);
    }
};

TEST_F(DynamicLinkIntegrationTest, ALinkAfterTheLobbyAsksForTheAccountAgainOnce) {
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    ToLobby(engine);
    ASSERT_EQ(AccountCallData(), std::vector<std::string>{""});
    slots->firebase->DynamicLinks().DeliverLink("https://heathmoor.example/open?ref=abc&x=%20y");
    TestSupport::RunSeconds(engine, 1);
    TestSupport::RunUntilIdle(engine);
    EXPECT_EQ(AccountCallData(), (std::vector<std::string>{"", R"({"ref":"abc","x":" y"})"}));
    EXPECT_EQ(KeptData(), R"({"ref":"abc","x":" y"})");
    // The parameters went with that call only.
    Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>()->SendNotice(std::string("PlayerRequest"));
    TestSupport::RunSeconds(engine, 1);
    TestSupport::RunUntilIdle(engine);
    EXPECT_EQ(AccountCallData(), (std::vector<std::string>{"", R"({"ref":"abc","x":" y"})", ""}));
}

TEST_F(DynamicLinkIntegrationTest, ALinkDuringTheLoadingGoesWithTheStartupsOwnAccountCall) {
    // The settings reply comes late, so the Firebase features (and the link) are there before the
    // start-up asks for the account.
    Post("_test/fault", {{"action", "getGameData"}, {"delay", "1"}});
    slots->firebase->DynamicLinks().SetOpeningLink("heathmoor://open?ref=loading");
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    ToLobby(engine);
    EXPECT_EQ(AccountCallData(), std::vector<std::string>{R"({"ref":"loading"})"});
    EXPECT_EQ(KeptData(), R"({"ref":"loading"})");
}

TEST_F(DynamicLinkIntegrationTest, ALinkOverFourKilobytesStillReachesTheLobbyAndIsNotKept) {
    Post("_test/fault", {{"action", "getGameData"}, {"delay", "1"}});
    slots->firebase->DynamicLinks().SetOpeningLink("heathmoor://open?ref=" + std::string(5000, 'a'));
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    ToLobby(engine);
    ASSERT_EQ(AccountCallData().size(), 1u);
    EXPECT_GT(AccountCallData()[0].size(), 4096u);
    EXPECT_EQ(KeptData(), "");
}

TEST_F(DynamicLinkIntegrationTest, TheLinkOptionOfTheClientReachesTheServer) {
    // As above: the link is there before the start-up's account call.
    Post("_test/fault", {{"action", "getGameData"}, {"delay", "1"}});
    const auto data = Platform::Storage::Folders::Data() / "spawned";
    const auto cache = Platform::Storage::Folders::Cache() / "spawned";
    const auto client = TestSupport::RunClient(
        {"--game-server", server.BaseUrl(), "--data-dir", data.string(), "--cache-dir", cache.string(),
         "--input", HEATHMOOR_SOURCE_DIR "/scripts/play-as-guest.txt", "--fast", "--seconds", "10",
         "--headless", "--link", "heathmoor://open?ref=abc&x=%20y"},
        Platform::Storage::Folders::Data() / "spawned.log");
    ASSERT_EQ(client.status, 0) << client.log;
    const auto calls = AccountCallData();
    ASSERT_FALSE(calls.empty()) << client.log;
    EXPECT_EQ(calls.front(), R"({"ref":"abc","x":" y"})") << client.log;
}

}  // namespace DynamicLinkIntegrationTest

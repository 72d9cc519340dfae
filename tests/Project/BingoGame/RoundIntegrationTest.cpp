// The client plays a round against heathmoor-server's round server: buys cards, polls, is taken
// to the game when the round starts, daubs a called and an uncalled number, and returns to the card
// choice when the round ends; the server's record shows the requests in order with their fields.
#include "Client/ClientRunner.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/UI/API/ProjectUINoticeKey.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Framework/Quillon.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Console/Console.h"
#include "Platform/Device/Device.h"
#include "Platform/Firebase/Firebase.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/Storage/Folders.h"
#include "Platform/WebView/WebView.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/InProcessGame.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Support/LocalServer.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <optional>

#include <algorithm>
#include <chrono>

namespace RoundIntegrationTest {

using InProcessGame::Get;
using InProcessGame::InLobby;
using InProcessGame::RunUntil;

using SteadyClock = std::chrono::steady_clock;
using Project::Broker::BrokerApiConfig;

class RoundIntegrationTest : public ::testing::Test {
protected:
    std::optional<TestSupport::StandInSlots> slots;

    void SetUp() override {
        slots.emplace("round-device");
        Project::Settings::SetGameServerOverride(Project::Settings::GameServerAddress{
            "http://", "127.0.0.1:" + std::to_string(server.Port()), "/"});
    }
    void TearDown() override {
        Project::Settings::SetGameServerOverride(std::nullopt);
        slots.reset();
    }

    // A control request to the server, answered within 10 s.
    Platform::Http::HttpResult Control(Platform::Http::HttpRequest request) {
        const auto transfer = controls.Send(std::move(request));
        const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
        while (!transfer->IsDone() && SteadyClock::now() < deadline) {
            controls.WaitForActivity(std::chrono::milliseconds(20));
            controls.Poll();
        }
        return transfer->Result();
    }
    void Step(int seconds) {
        Platform::Http::HttpRequest request;
        request.method = Platform::Http::HttpMethod::Post;
        request.url = server.BaseUrl() + "_test/broker/step";
        request.form = {{"seconds", std::to_string(seconds)}};
        ASSERT_EQ(Control(std::move(request)).statusCode, 200);
    }
    // The round server's requests so far: action and fields, in arrival order.
    std::vector<std::pair<std::string, boost::json::array>> BrokerRequests() {
        Platform::Http::HttpRequest request;
        request.url = server.BaseUrl() + "_test/requests";
        std::vector<std::pair<std::string, boost::json::array>> seen;
        const auto json = boost::json::parse(Control(std::move(request)).body);
        for (const auto& entry : json.as_array()) {
            const auto& record = entry.as_object();
            if (record.at("server") != "broker") continue;
            seen.emplace_back(
                std::string(record.at("action").as_string()),
                record.at("fields").is_array() ? record.at("fields").as_array() : boost::json::array{});
        }
        return seen;
    }
    static std::string FieldOf(const boost::json::array& fields, std::string_view name) {
        for (const auto& field : fields)
            if (field.as_array()[0].as_string() == name) return std::string(field.as_array()[1].as_string());
        return "<missing>";
    }
    static bool SceneIs(const char* name) {
        auto scenes = Get<Engine::UI::SceneProxy>();
        return scenes && scenes->CurrentScene() && scenes->CurrentScene()->Name() == name;
    }

    TestSupport::LocalServer server;
    Platform::Http::CurlHttpTransport controls;
    Platform::Storage::TemporaryFolderRoots folders;
};

TEST_F(RoundIntegrationTest, AWholeRoundFromThePurchaseBackToTheCardChoice) {
    Step(0);  // the round clock moves only when stepped
    Platform::GameEngine engine;
    auto scene = Client::BuildClientScene(engine, 0, {});
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto model = Get<Project::BingoGame::RoomStateProxy>();
    ASSERT_TRUE(facade && model);

    model->SetHallId(1);
    facade->SendNotice(Quillon::NoticeKey(BrokerApiConfig::GetCards().RequestNoticeKey()), std::int32_t{2});
    RunUntil(engine, [&] { return model->Updatable() && model->Cards().size() == 2; });
    ASSERT_TRUE(model->Updatable());
    RunUntil(engine, [&] { return SceneIs("ChooseCards"); });  // waiting for the round
    ASSERT_TRUE(SceneIs("ChooseCards"));

    Step(30);
    RunUntil(engine, [&] { return SceneIs("Game"); });
    ASSERT_TRUE(SceneIs("Game"));
    Step(12);
    RunUntil(engine, [&] { return model->DroppedBalls()->size() >= 3; });
    ASSERT_GE(model->DroppedBalls()->size(), 3u);

    // One daub on a called number and one on a number not called.
    const auto cards = model->Cards();
    const auto& card = cards.begin()->second;
    std::int32_t called = -1, uncalled = -1;
    for (std::size_t i = 0; i < card.Cells->size(); ++i) {
        const auto value = (*card.Cells)[i].Value;
        if (value == 0) continue;
        if (model->IsBallWasDropped(value) && called < 0) called = static_cast<std::int32_t>(i);
        if (!model->IsBallWasDropped(value) && uncalled < 0) uncalled = static_cast<std::int32_t>(i);
    }
    ASSERT_GE(uncalled, 0);
    const std::int32_t daubed = called >= 0 ? called : 12;  // the free centre when no ball is on the card
    for (std::int32_t cell : {daubed, uncalled})
        facade->SendNotice(Quillon::NoticeKey(BrokerApiConfig::UpdateCell().RequestNoticeKey()),
                           Project::GameUI::UpdateCellNotice(0, card.Id, cell, {}, 0));
    RunUntil(engine, [&] { return model->UpdateCardsTrigger() >= 1; });
    EXPECT_EQ(model->UpdateCardsTrigger(), 1) << "one accepted click";

    Step(400);  // every ball drawn: the round ends
    RunUntil(engine, [&] { return SceneIs("ChooseCards"); });
    EXPECT_TRUE(SceneIs("ChooseCards"));

    const auto seen = BrokerRequests();
    ASSERT_FALSE(seen.empty());
    std::vector<std::string> actions;
    for (const auto& [action, fields] : seen)
        if (actions.empty() || actions.back() != action) actions.push_back(action);
    EXPECT_EQ(actions.front(), "updateUserData");  // the start-up's player refresh
    const auto at = [&](std::string_view action) {
        return std::find_if(seen.begin(), seen.end(), [&](const auto& one) { return one.first == action; });
    };
    const auto purchase = at("getCards");
    ASSERT_NE(purchase, seen.end());
    EXPECT_EQ(FieldOf(purchase->second, "hallId"), "1");
    EXPECT_EQ(FieldOf(purchase->second, "cardsCount"), "2");
    EXPECT_EQ(FieldOf(purchase->second, "r").size(), 17u);
    EXPECT_EQ(FieldOf(purchase->second, "udid"), "round-device");
    EXPECT_EQ(FieldOf(purchase->second, "gid"), "round-device");
    EXPECT_LT(purchase - seen.begin(), at("getRoomState") - seen.begin());
    const auto daub = at("updateCell");
    ASSERT_NE(daub, seen.end());
    EXPECT_EQ(FieldOf(daub->second, "cardId"), std::to_string(card.Id));
    EXPECT_EQ(FieldOf(daub->second, "cellId"), std::to_string(daubed));
    EXPECT_EQ(FieldOf(daub->second, "fields"), "e30=");
    EXPECT_EQ(FieldOf((daub + 1)->second, "cellId"), std::to_string(uncalled));

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
    EXPECT_TRUE(engine.HasQuit());
}

// Records that the double-session message was asked for.
struct DoubleSession {
    static inline int shown = 0;
};
class RecordDoubleSessionCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override { ++DoubleSession::shown; }
};

TEST_F(RoundIntegrationTest, AnotherDeviceGetsTheDoubleSessionUntilItClaimsTheAccount) {
    Step(0);
    Platform::GameEngine engine;
    auto scene = Client::BuildClientScene(engine, 0, {});
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto model = Get<Project::BingoGame::RoomStateProxy>();
    auto device = Get<Engine::App::DeviceInfoProxy>();
    ASSERT_TRUE(facade && model && device);
    DoubleSession::shown = 0;
    facade->BindCommand<RecordDoubleSessionCommand>(Engine::UI::ProjectUINoticeKey::ShowDoubleSession);

    model->SetHallId(1);
    facade->SendNotice(Quillon::NoticeKey(BrokerApiConfig::GetCards().RequestNoticeKey()), std::int32_t{1});
    RunUntil(engine, [&] { return model->Updatable() && !model->Cards().empty(); });
    ASSERT_TRUE(model->Updatable());

    // The same session from a second device id: the polls are refused.
    device->Data.UniqueDeviceId = "second-device";
    RunUntil(engine, [&] { return DoubleSession::shown > 0; });
    EXPECT_GT(DoubleSession::shown, 0);

    // The message's button: the player refresh claims the account for this device.
    facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, true);
    const auto claimed = [&] {
        const auto seen = BrokerRequests();
        return std::any_of(seen.begin(), seen.end(), [](const auto& one) {
            return one.first == "updateUserData" && FieldOf(one.second, "setUdid") == "1" &&
                   FieldOf(one.second, "udid") == "second-device";
        });
    };
    RunUntil(engine, claimed);
    ASSERT_TRUE(claimed());
    const int before = DoubleSession::shown;
    const std::size_t polls = BrokerRequests().size();
    int frames = 0;
    RunUntil(engine, [&] { return ++frames > 4 * 60; });  // four seconds of polls
    EXPECT_GE(BrokerRequests().size(), polls + 3);
    EXPECT_EQ(DoubleSession::shown, before) << "the polls succeed again";

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
}

}  // namespace RoundIntegrationTest

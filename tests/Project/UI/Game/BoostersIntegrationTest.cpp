// The boosters panel against heathmoor-server's round server: daubs charge the booster, the
// full charge shows the reserved booster on the panel, and a press on it spends that booster.
#include "Client/ClientRunner.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Platform/UI/Core/UI.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/InProcessGame.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <chrono>
#include <optional>
#include <set>

namespace BoostersIntegrationTest {

using InProcessGame::Get;
using InProcessGame::InLobby;
using InProcessGame::RunUntil;
using Project::BingoGame::BingoGameNoticeKey;

class BoostersIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        slots.emplace("boosters-device");
        Project::Settings::SetGameServerOverride(Project::Settings::GameServerAddress{
            "http://", "127.0.0.1:" + std::to_string(server.Port()), "/"});
    }
    void TearDown() override {
        Project::Settings::SetGameServerOverride(std::nullopt);
        slots.reset();
    }
    Platform::Http::HttpResult Control(Platform::Http::HttpRequest request) {
        return TestSupport::SendAndWait(controls, std::move(request));
    }
    void Step(int seconds) {
        Platform::Http::HttpRequest request;
        request.method = Platform::Http::HttpMethod::Post;
        request.url = server.BaseUrl() + "_test/broker/step";
        request.form = {{"seconds", std::to_string(seconds)}};
        ASSERT_EQ(Control(std::move(request)).statusCode, 200);
    }
    std::vector<std::string> BrokerActions() {
        Platform::Http::HttpRequest request;
        request.url = server.BaseUrl() + "_test/requests";
        std::vector<std::string> seen;
        const auto requests = boost::json::parse(Control(std::move(request)).body);
        for (const auto& entry : requests.as_array())
            if (entry.at("server") == "broker") seen.emplace_back(entry.at("action").as_string());
        return seen;
    }
    static bool SceneIs(const char* name) {
        auto scenes = Get<Engine::UI::SceneProxy>();
        return scenes && scenes->CurrentScene() && scenes->CurrentScene()->Name() == name;
    }

    std::optional<TestSupport::StandInSlots> slots;
    TestSupport::LocalServer server{std::vector<std::string>{"--seed", "1"}};
    Platform::Http::CurlHttpTransport controls;
    Platform::Storage::TemporaryFolderRoots folders;
};

TEST_F(BoostersIntegrationTest, FiveDaubsChargeTheBoosterAndAPressSpendsIt) {
    Step(0);  // the round clock moves only when stepped
    Platform::GameEngine engine;
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto model = Get<Project::BingoGame::RoomStateProxy>();
    auto player = facade->RetrieveProxy<Project::Users::IProjectPlayerProxy>(
        Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    ASSERT_TRUE(model && player);
    RunUntil(engine, [&] { return player->GetBoosterCount() > 0; });
    const auto daubBoosters = [&] {
        if (const auto boosters = player->GetBoosters())
            for (const auto& [code, booster] : *boosters)
                if (code == "single_daub") return booster.Amount;
        return -1;
    };
    const int held = daubBoosters();
    ASSERT_GT(held, 0) << "a new player holds single daubs";

    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    facade->SendNotice(BingoGameNoticeKey::BuyCards, std::int32_t{1});
    RunUntil(engine, [&] { return model->Updatable() && model->Cards().size() == 1; });
    Step(30);
    RunUntil(engine, [&] { return SceneIs("Game"); });
    ASSERT_TRUE(SceneIs("Game"));
    auto panel = Platform::UI::FindElement(engine, "BoostersPanel").object;
    ASSERT_TRUE(panel);
    auto view = panel->GetComponent<Project::UI::Game::BoostersPanelBehaviour>();
    ASSERT_TRUE(view);

    // Daub drawn numbers until five are taken: 20 charge points each.
    std::set<std::size_t> daubed;
    for (int batch = 0; batch < 15 && daubed.size() < 5; ++batch) {
        Step(4 * 4);
        const auto balls = model->DroppedBalls()->size();
        RunUntil(engine, [&] { return model->DroppedBalls()->size() > balls; });
        const auto card = model->Cards().begin()->second;
        for (std::size_t cell = 0; cell < card.Cells->size() && daubed.size() < 5; ++cell) {
            const auto value = (*card.Cells)[cell].Value;
            if (value == 0 || !model->IsBallWasDropped(value) || !daubed.insert(cell).second) continue;
            facade->SendNotice(
                BingoGameNoticeKey::CellClicked,
                Project::GameUI::UpdateCellNotice(0, card.Id, static_cast<std::int32_t>(cell), {}, 0));
        }
        RunUntil(engine,
                 [&] { return model->UpdateCardsTrigger() >= static_cast<std::int32_t>(daubed.size()); });
    }
    ASSERT_EQ(daubed.size(), 5u);
    // The room state polls bring the full charge, then the reservation the panel shows.
    RunUntil(engine, [&] { return view->BoosterReadyPanel()->IsActiveInHierarchy() && !view->IsLocked(); });
    ASSERT_TRUE(view->BoosterReadyPanel()->IsActiveInHierarchy());
    EXPECT_EQ(model->Charging(), 3);
    EXPECT_EQ(model->ReservedBooster(), Project::BingoGame::BoosterType::SingleDaub);

    // A daubed gift box may have added one since the round began.
    const int before = daubBoosters();
    auto press = panel->Find("BoosterReadyPanel")->GetComponent<Platform::UI::Button>();
    ASSERT_TRUE(press);
    press->Click();
    RunUntil(engine, [&] { return daubBoosters() == before - 1; });
    EXPECT_EQ(daubBoosters(), before - 1);
    const auto actions = BrokerActions();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "applyPowerUp"), 1);
    // The charge starts again.
    RunUntil(engine, [&] { return model->Charging() == 0 && view->IsLocked(); });
    EXPECT_EQ(model->Charging(), 0);
}

}  // namespace BoostersIntegrationTest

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
#include "Support/InProcessGame.h"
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

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;
using TestSupport::SceneIs;
using Project::BingoGame::BingoGameNoticeKey;

// Runs the whole client in the test process against a round server whose clock the test moves
// itself. A change in the round therefore takes two moves: step the server, then run the engine
// until its polls have brought the news.
class BoostersIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    BoostersIntegrationTest() : InProcessGameTest("boosters-device", {"--seed", "1"}) {}
    void Step(int seconds) { Post("_test/broker/step", {{"seconds", std::to_string(seconds)}}); }
    // Keeps the order of the requests and their repeats, so a caller can count how often one
    // action was sent.
    std::vector<std::string> BrokerActions() {
        std::vector<std::string> seen;
        for (const auto& request : TestSupport::Only(Requests(), "broker")) seen.push_back(request.action);
        return seen;
    }
};

TEST_F(BoostersIntegrationTest, FiveDaubsChargeTheBoosterAndAPressSpendsIt) {
    Step(0);  // the round clock moves only when stepped
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto model = Get<Project::BingoGame::RoomStateProxy>();
    // The proxy is looked up under the engine's interface key but returned as the project's
    // interface, which has the booster calls.
    auto player = facade->RetrieveProxy<Project::Users::IProjectPlayerProxy>(
        Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    ASSERT_TRUE(model && player);
    RunUntil(engine, [&] { return player->GetBoosterCount() > 0; });
    // Reads the proxy anew on each call, so it can serve as a wait condition. It gives -1 both
    // without a booster map and without the code, which keeps "not known" apart from 0 held.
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
        // Counted before the engine runs again, so the wait below ends at the first ball the
        // client learns of after this step.
        const auto balls = model->DroppedBalls()->size();
        RunUntil(engine, [&] { return model->DroppedBalls()->size() > balls; });
        const auto card = model->Cards().begin()->second;
        for (std::size_t cell = 0; cell < card.Cells->size() && daubed.size() < 5; ++cell) {
            const auto value = (*card.Cells)[cell].Value;
            // The order of the tests matters: the insert comes last, so only a cell whose number
            // has dropped enters the set. Value 0 is skipped because it is no ball number.
            if (value == 0 || !model->IsBallWasDropped(value) || !daubed.insert(cell).second) continue;
            facade->SendNotice(
                BingoGameNoticeKey::CellClicked,
                Project::GameUI::UpdateCellNotice(0, card.Id, static_cast<std::int32_t>(cell), {}, 0));
        }
        // Compared with the total taken so far, not with this batch's share, so a batch that took
        // nothing does not wait.
        RunUntil(engine,
                 [&] { return model->UpdateCardsTrigger() >= static_cast<std::int32_t>(daubed.size()); });
    }
    // The loop also ends after 15 batches, so the five daubs have to be proved before the charge
    // is awaited.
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
    // The spent booster shows as a count one below the reading taken just before the press, not
    // below the count at the start.
    RunUntil(engine, [&] { return daubBoosters() == before - 1; });
    EXPECT_EQ(daubBoosters(), before - 1);
    const auto actions = BrokerActions();
    // The server's own record shows that one press sent one request; the lower count alone would
    // not rule out a repeat.
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "applyPowerUp"), 1);
    // The charge starts again.
    RunUntil(engine, [&] { return model->Charging() == 0 && view->IsLocked(); });
    EXPECT_EQ(model->Charging(), 0);
}

}  // namespace BoostersIntegrationTest

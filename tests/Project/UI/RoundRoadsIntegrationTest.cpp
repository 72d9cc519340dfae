// The side roads around a round, in-process against heathmoor-server and driven through the
// screen: the room poll through an outage of the round server, the ways out of the rewards popup,
// and a return to a room whose last round ended while the player was away. Each test ends on the
// screen the player expects and counts what the server was asked.
#include "Engine/Http/API/HttpNoticeKey.h"
#include "Engine/Http/API/RequestQueueProxies.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Support/FixedRound.h"
#include "Support/NoticeSpy.h"
#include "Support/ScreenDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace RoundRoadsIntegrationTest {

using Project::BingoGame::BingoGameNoticeKey;
using Project::BingoGame::RoomStateProxy;
using Project::UI::ProjectUINoticeKey;

const std::string kRewards = "VeltraUI/Canvas/Popups/Rewards";
const std::string kPoints = kRewards + "/RewardsTourneyPointsTab/";
const std::string kLobbyButton = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnLobby";
const std::string kCardChoice = "VeltraUI/Canvas/Primary/ChooseCards/PanelChooseCards/CardsLayout/BtnCard1";

class RoundRoadsIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    RoundRoadsIntegrationTest() : ClientScreenTest("round-roads-device") {}

    // The round server's clock moves only when the test steps it.
    void Step(int seconds) { Post("_test/broker/step", {{"seconds", std::to_string(seconds)}}); }
    std::size_t Asked(const std::string& action) { return TestSupport::CountOf(Requests(), action); }
    std::shared_ptr<RoomStateProxy> Model() { return TestSupport::Get<RoomStateProxy>(); }

    // The lobby of the test's guest, its tutorial (a new guest's) out of the way, the round clock
    // stopped.
    void Start() {
        Step(0);
        StartToLobby();
        RunSeconds(2);
        if (facade->HasProxy(Quillon::TypeKey::Of<Project::UI::Game::TutorialProxy>())) SkipTutorial();
    }
    // Into hall 1 with one card of the fixed numbers bought; the room poll runs.
    void EnterAndBuyOne() {
        TestSupport::FixedRoundPlan plan;
        plan.cards = {TestSupport::FixedCard(TestSupport::ColumnCardNumbers())};
        plan.balls = {1, 16, 31, 46, 61};
        plan.countdown = 2;
        plan.secondsPerBall = 1;
        plan.bingoCountToStopRound = 1;
        plan.clockPerRoomState = false;
        ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");
        facade->SendNotice(ProjectUINoticeKey::ShowGame, std::int32_t{1});
        Until([&] { return Clickable(kCardChoice); });
        Click(kCardChoice);
        const auto model = Model();
        Until([&] { return model->Updatable() && model->Cards().size() == 1; });
        ASSERT_EQ(model->Cards().size(), 1u);
    }
    // The bought card's top row daubed as its balls come and claimed; the round ends on the claim
    // and the rewards popup opens over the game.
    void WinToTheRewards() {
        EnterAndBuyOne();
        const auto model = Model();
        Step(2);
        Until([&] { return TestSupport::SceneIs("Game"); });
        ASSERT_TRUE(TestSupport::SceneIs("Game"));
        Step(5);
        Until([&] { return model->DroppedBalls()->size() >= 5; });
        const std::int64_t card = model->Cards().begin()->first;
        for (std::int32_t cell = 0; cell < 5; ++cell)
            facade->SendNotice(BingoGameNoticeKey::CellClicked,
                               Project::GameUI::UpdateCellNotice(0, card, cell, {}, 0));
        Until([&] {
            const auto cells = model->GetCard(card).Cells;
            return cells && std::all_of(cells->begin(), cells->begin() + 5, [](const auto& c) {
                       return c.Selected == Project::BingoGame::CellSelectedState::Right;
                   });
        });
        facade->SendNotice(BingoGameNoticeKey::BingoClicked,
                           std::make_shared<Project::BingoGame::CheckBingoNotice>(
                               card, Project::BingoGame::BingoType::Default));
        Until([&] { return model->GetCard(card).Bingo > 0; });
        ASSERT_GT(model->GetCard(card).Bingo, 0);
        Step(1);
        Until(
            [&] { return Active(kRewards + "/BtnFastForward") && Active(kPoints + "TxtRightBingosAmount"); });
        ASSERT_TRUE(Active(kRewards + "/BtnFastForward"));
    }
};

// The round server stops answering the room poll for 85 s: one connection-lost message, the poll
// backing off (1, 2, 4 ... 30 s) instead of four requests a second, and no stale polls replayed
// once the server is back; RECONNECT on the message goes through at once.
TEST_F(RoundRoadsIntegrationTest, TheRoomPollBacksOffThroughAnOutageAndReconnectGoesThroughAtOnce) {
    Start();
    EnterAndBuyOne();
    TestSupport::NoticeSpy spy;
    spy.BindSimple(*facade, Engine::Http::HttpNoticeKey::InternetConnectionProblem);
    const auto before = Asked("getRoomState");
    Post("_test/fault", {{"action", "getRoomState"}, {"drop", "1"}, {"count", "100000"}});
    RunSeconds(85);
    const auto during = Asked("getRoomState") - before;
    // Polls at 0, 1, 3, 7, 15, 31 and 61 s, each with its three silent retries.
    EXPECT_LE(during, 7u * 4u);
    EXPECT_GE(during, 5u);
    EXPECT_EQ(spy.Keys().size(), 1u) << "one message for the whole outage";
    const auto queue = TestSupport::Get<Engine::Http::PendingRequestProxy>();
    const auto bad = TestSupport::Get<Engine::Http::BadRequestProxy>();
    ASSERT_TRUE(queue && bad);
    EXPECT_TRUE(queue->InOutage());
    EXPECT_EQ(bad->Count(), 1u) << "only the newest poll waits";
    ASSERT_TRUE(Active("VeltraUI/Canvas/ModalPopups/SystemMessage"));

    Post("_test/fault/clear", {{"all", "1"}});  // the server is back
    const auto outage = Asked("getRoomState");
    RunSeconds(3);
    EXPECT_LE(Asked("getRoomState") - outage, 1u) << "no stampede of replayed polls";
    Click("VeltraUI/Canvas/ModalPopups/SystemMessage/Window/YesButton");
    Until([&] { return Asked("getRoomState") > outage && bad->Count() == 0; });
    EXPECT_EQ(bad->Count(), 0u);
    EXPECT_FALSE(queue->InOutage());
    const auto back = Asked("getRoomState");
    RunSeconds(5);
    const auto after = Asked("getRoomState") - back;
    EXPECT_GE(after, 4u) << "the poll goes once a second again";
    EXPECT_LE(after, 6u);
    EXPECT_EQ(spy.Keys().size(), 1u);
    EXPECT_TRUE(Model()->Updatable());
}

// However the rewards popup goes (its X, NEXT ROUND, or LOBBY while it plays) and whatever the
// player does next, the round server hears one log-out, the popup is gone and the player stands
// where the road leads.
TEST_F(RoundRoadsIntegrationTest, EveryWayOutOfTheRewardsLogsOutOnceAndLeavesNoPopupBehind) {
    struct Road {
        const char* name;
        std::string press;
        const char* scene;  // where the press leads
    };
    const Road roads[] = {
        {"close", kRewards + "/BtnClose", "ChooseCards"},
        {"next round", kRewards + "/BtnNextRound", "ChooseCards"},
        {"lobby while it plays", kLobbyButton, "Lobby"},
    };
    Start();
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const auto logOuts = Asked("logOut");
        WinToTheRewards();
        // The round's counters on the first tab, however the round was won.
        EXPECT_EQ(TextOf(kPoints + "TxtRightBingosAmount"), "1");
        for (const char* counter : {"TxtRightSpotsAmount", "TxtLeftScore"}) {
            const auto shown = TextOf(kPoints + counter);
            EXPECT_TRUE(shown != "0" && shown != "<none>") << counter << ": " << shown;
        }
        Click(road.press);
        Until([&] { return TestSupport::SceneIs(road.scene) && !Active(kRewards); });
        EXPECT_TRUE(TestSupport::SceneIs(road.scene));
        EXPECT_FALSE(Active(kRewards)) << "the popup goes with its scene";
        RunSeconds(3);
        EXPECT_TRUE(TestSupport::SceneIs(road.scene)) << "one scene switch";
        EXPECT_EQ(Asked("logOut") - logOuts, 1u);
        // Then LOBBY from wherever that was: no second log-out.
        facade->SendNotice(ProjectUINoticeKey::ExitToLobby);
        Until([&] { return TestSupport::InLobby(); });
        RunSeconds(2);
        EXPECT_TRUE(TestSupport::InLobby());
        EXPECT_FALSE(Active(kRewards));
        EXPECT_EQ(Asked("logOut") - logOuts, 1u);
    }
}

// The guest quits on the rewards popup; at the next start the room still holds that ended round
// with the player's cards. PLAY and a card: the ended round is let go, the poll goes on and the
// round just bought plays, with only its own card.
TEST_F(RoundRoadsIntegrationTest, AReturnToARoomWhoseRoundEndedWithThePlayersCardsPlaysTheRoundJustBought) {
    Start();
    WinToTheRewards();
    const auto awards = Asked("getUserAward");
    StopClient();

    Start();
    EnterAndBuyOne();
    const auto model = Model();
    const auto bought = model->Cards().begin()->first;
    const auto polls = Asked("getRoomState");
    RunSeconds(3);
    EXPECT_GE(Asked("getRoomState") - polls, 2u) << "the poll never stops at the card choice";
    EXPECT_TRUE(model->Updatable());
    EXPECT_TRUE(TestSupport::SceneIs("ChooseCards"));
    Step(2);
    Until([&] { return TestSupport::SceneIs("Game"); });
    ASSERT_TRUE(TestSupport::SceneIs("Game")) << "the round just bought plays";
    ASSERT_EQ(model->Cards().size(), 1u);
    EXPECT_EQ(model->Cards().begin()->first, bought);
    EXPECT_EQ(Asked("getUserAward"), awards) << "the ended round's award is not asked again";
    const auto inRound = Asked("getRoomState");
    RunSeconds(3);
    EXPECT_GE(Asked("getRoomState") - inRound, 2u);
}

}  // namespace RoundRoadsIntegrationTest

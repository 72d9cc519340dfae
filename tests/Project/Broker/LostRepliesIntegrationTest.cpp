// Round-server replies cut after the server acted (`drop=1 handled=1`): the request queue resends
// the call with the same "r", and the round server answers the resend with its first answer. The
// winning claim keeps its bingo without the "no more bingos" message and the rewards follow; the
// booster plays its effect and its count follows the server. A player who leaves just after a
// winning claim sees the award and the rewards before the lobby.
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Support/FixedRound.h"
#include "Support/NoticeSpy.h"
#include "Support/RequestRecord.h"
#include "Support/ScreenDriver.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <array>

namespace LostRepliesIntegrationTest {

using namespace Project::BingoGame;
using Project::Broker::BrokerApiConfig;
using Project::UI::ProjectUINoticeKey;
using TestSupport::Get;
using TestSupport::SceneIs;
namespace json = boost::json;

constexpr const char* kStatusBar = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/";

class LostRepliesIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    LostRepliesIntegrationTest() : ClientScreenTest("lost-device") {}

    // One card whose top row (1, 16, 31, 46, 61) the first five balls fill, in a round that one
    // bingo ends, on the room-state clock. Into the game with the row daubed: the line stands and
    // the booster is fully charged.
    void PlayToALine() {
        TestSupport::FixedRoundPlan plan;
        std::array<int, 25> numbers{};
        for (int i = 0; i < 25; ++i)
            numbers[static_cast<std::size_t>(i)] = i == 12 ? 0 : (i % 5) * 15 + i / 5 + 1;
        plan.cards = {TestSupport::FixedCard(numbers)};
        plan.balls = {1, 16, 31, 46, 61};
        plan.countdown = 2;
        plan.secondsPerBall = 1;
        plan.bingoCountToStopRound = 1;
        ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");

        StartToLobby();
        SkipTutorial();

        model = Get<RoomStateProxy>();
        ASSERT_TRUE(model);
        spy.BindSimple(*facade, ProjectUINoticeKey::ShowNoBingoLeft);
        spy.Bind<RoundAwardData>(*facade, ProjectUINoticeKey::ShowRewards);
        spy.Bind<Project::GameUI::ApplyBoosterNotice>(*facade, BingoGameNoticeKey::ShowUseBoosterAnimation);
        facade->SendNotice(ProjectUINoticeKey::ShowGame, std::int32_t{1});
        facade->SendNotice(BingoGameNoticeKey::BuyCards, std::int32_t{1});
        Until([&] { return SceneIs("Game"); });
        ASSERT_TRUE(SceneIs("Game"));
        Until([&] { return model->DroppedBalls()->size() >= 5; });
        ASSERT_EQ(model->Cards().size(), 1u);
        card = model->Cards().begin()->first;
        for (std::int32_t cell = 0; cell < 5; ++cell)
            facade->SendNotice(BingoGameNoticeKey::CellClicked,
                               Project::GameUI::UpdateCellNotice(0, card, cell, {}, 0));
        Until([&] { return Count("updateCell") == 5 && model->Charging() >= 3; });
        ASSERT_EQ(Count("updateCell"), 5u);
        ASSERT_GE(model->Charging(), 3) << "five daubs charge the booster";
    }
    void Claim() {
        facade->SendNotice(BingoGameNoticeKey::BingoClicked,
                           std::make_shared<CheckBingoNotice>(card, BingoType::Default));
    }
    std::size_t Count(const std::string& action) { return TestSupport::CountOf(Requests(), action); }
    // The first round-server request of the action, as an index into the record (its size when none).
    std::size_t IndexOf(const std::vector<TestSupport::RecordedRequest>& seen, const std::string& action) {
        return static_cast<std::size_t>(
            std::find_if(seen.begin(), seen.end(), [&](const auto& one) { return one.action == action; }) -
            seen.begin());
    }
    // Once the rewards popup stands, however it closes.
    void CloseTheRewards() {
        const auto rewards = *Project::UI::TabbedPopupConfig::Rewards().ExtensionType();
        Until([&] { return facade->HasExtension(rewards); });
        ASSERT_TRUE(facade->HasExtension(rewards));
        facade->SendNotice(Engine::UI::UINoticeKey::HideAllPopups, false);
    }
    std::size_t Rewards() { return spy.On<RoundAwardData>(ProjectUINoticeKey::ShowRewards).size(); }
    std::int64_t SingleDaubsOnServer() {
        const auto account = json::parse(Control("_test/account?id=lost-device%7Cgst").body).as_object();
        for (const auto& [id, booster] : account.at("powerUps").as_object())
            if (booster.at("code").as_string() == "single_daub")
                return booster.at("amount").to_number<std::int64_t>();
        return -1;
    }
    std::int32_t SingleDaubsShown() {
        auto project = facade->RetrieveProxy<Project::Users::IProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        const auto boosters = project ? project->GetBoosters() : nullptr;
        if (!boosters) return -1;
        for (const auto& [code, booster] : *boosters)
            if (code == "single_daub") return booster.Amount;
        return -1;
    }

    TestSupport::NoticeSpy spy;
    std::shared_ptr<RoomStateProxy> model;
    std::int64_t card = 0;
};

TEST_F(LostRepliesIntegrationTest, AWinningClaimWhoseReplyIsCutKeepsItsBingoAndItsRewards) {
    PlayToALine();
    Post("_test/fault", {{"action", "bingo"}, {"drop", "1"}, {"handled", "1"}});
    Claim();
    Until([&] { return Rewards() > 0; });
    EXPECT_EQ(Count("bingo"), 2u) << "the claim and its resend";
    EXPECT_EQ(model->GetCard(card).Bingo, 1);
    EXPECT_EQ(model->GetCard(card).Place, 1);
    ASSERT_EQ(Rewards(), 1u) << "the round's end brings the rewards";
    const auto places = spy.On<RoundAwardData>(ProjectUINoticeKey::ShowRewards)[0].Places;
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(*places, std::vector<std::int32_t>{1});
    const auto keys = spy.Keys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "ProjectUINoticeKey.ShowNoBingoLeft"), 0);
}

TEST_F(LostRepliesIntegrationTest, ABoosterWhoseReplyIsCutPlaysFromTheResentAnswer) {
    PlayToALine();
    const std::int64_t held = SingleDaubsOnServer();
    ASSERT_GT(held, 0);
    Until([&] { return SingleDaubsShown() == held; });
    Post("_test/fault", {{"action", "applyPowerUp"}, {"drop", "1"}, {"handled", "1"}});
    facade->SendNotice(BrokerApiConfig::ApplyPowerUp().RequestNoticeKey());
    const auto played = [&] {
        return spy.On<Project::GameUI::ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimation)
            .size();
    };
    Until([&] { return played() > 0 && SingleDaubsShown() == held - 1; });
    EXPECT_EQ(Count("applyPowerUp"), 2u) << "the use and its resend";
    EXPECT_EQ(SingleDaubsOnServer(), held - 1) << "spent once";
    ASSERT_EQ(played(), 1u);
    EXPECT_EQ(spy.On<Project::GameUI::ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimation)[0]
                  .GetBoosterType(),
              BoosterType::SingleDaub);
    EXPECT_EQ(SingleDaubsShown(), held - 1) << "the history panel's count follows";
}

TEST_F(LostRepliesIntegrationTest, LeavingJustAfterAWinningClaimShowsTheAwardBeforeTheLobby) {
    PlayToALine();
    // The round clock waits, so the claim's round ends only when the test says so.
    Post("_test/broker/clock", {{"mode", "stepped"}});
    Claim();
    Until([&] { return model->GetCard(card).Bingo == 1; });
    ASSERT_EQ(model->GetCard(card).Bingo, 1);
    RunSeconds(0.5);
    ASSERT_TRUE(model->IsRoundStarted()) << "the round counts as running until a room state ends it";
    Click(std::string(kStatusBar) + "BtnLobby");
    Until([&] { return Clickable("BtnYes"); });
    Click("BtnYes");
    RunSeconds(1.5);
    EXPECT_EQ(Count("logOut"), 0u);
    EXPECT_EQ(Count("getUserAward"), 0u);
    Post("_test/broker/step", {{"seconds", "1"}});  // the round ends with its award
    Until([&] { return Rewards() > 0; });
    ASSERT_EQ(Rewards(), 1u) << "the award and the rewards come as at a round's end";
    EXPECT_FALSE(TestSupport::InLobby());
    {
        const std::string bingos = "VeltraUI/Canvas/Popups/Rewards/RewardsTourneyPointsTab/TxtRightBingosAmount";
        Until([&] { return TextOf(bingos) != "<none>"; });
        EXPECT_EQ(TextOf(bingos), "1") << "the rewards count the bingo won before the player asked to leave";
    }
    {
        const auto seen = TestSupport::Only(Requests(), "broker");
        EXPECT_LT(IndexOf(seen, "getUserAward"), seen.size());
        EXPECT_EQ(IndexOf(seen, "logOut"), seen.size()) << "no log-out before the award";
    }
    // However the rewards close, the lobby follows, with one log-out.
    CloseTheRewards();
    Until([&] { return TestSupport::InLobby() && Count("logOut") > 0; });
    EXPECT_TRUE(TestSupport::InLobby());
    RunSeconds(1);
    const auto seen = TestSupport::Only(Requests(), "broker");
    EXPECT_EQ(TestSupport::CountOf(seen, "logOut"), 1u);
    EXPECT_LT(IndexOf(seen, "getUserAward"), IndexOf(seen, "logOut"));
    EXPECT_FALSE(model->LeaveAfterAward());
}

TEST_F(LostRepliesIntegrationTest, LeavingWhileAWonRoundEndsWaitsForItsAward) {
    PlayToALine();
    Claim();
    // The next room state ends the round; the round-over steps run before the award is asked.
    Until([&] { return model->IsUserHaveAwards(); });
    ASSERT_EQ(Count("getUserAward"), 0u);
    facade->SendNotice(ProjectUINoticeKey::ExitToLobby);
    Until([&] { return Rewards() > 0; });
    ASSERT_EQ(Rewards(), 1u);
    CloseTheRewards();
    Until([&] { return TestSupport::InLobby() && Count("logOut") > 0; });
    EXPECT_TRUE(TestSupport::InLobby());
    const auto seen = TestSupport::Only(Requests(), "broker");
    EXPECT_LT(IndexOf(seen, "getUserAward"), IndexOf(seen, "logOut"));
}

}  // namespace LostRepliesIntegrationTest

// The end reward popups end to end: the client in-process against heathmoor-server. A first lobby
// makes the guest; the test records a round's rating and stars and moves the competitions' clock
// past the day and the 30-day period; the next start's lobby then queues the tournament's popup
// and the star tourney's behind it. Clicks go through the hit test as the scripted input's do.
#include "Client/ClientRunner.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/ProjectFacade.h"
#include "Support/InProcessGame.h"
#include "Support/ScreenDriver.h"
#include "Support/ServerControl.h"


#include <gmock/gmock.h>

#include <optional>

namespace EndRewardsIntegrationTest {

using TestSupport::InLobby;
using TestSupport::RunUntil;

constexpr const char* kAccount = "end-rewards-device|gst";
const std::string kTournament = "VeltraUI/Canvas/Popups/TournamentEndReward/Window/";
const std::string kStar = "VeltraUI/Canvas/Popups/StarTourneyEndReward/Window/";

class EndRewardsIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    EndRewardsIntegrationTest() : ClientScreenTest("end-rewards-device") {}
    // A round's award, then the competitions' clock past both periods; the next start sees both
    // results.
    void EndBothWith(std::int64_t rating, std::int64_t stars) {
        StartToLobby();
        Post("_test/competitions/award",
             {{"eid", kAccount}, {"round", "1"}, {"rating", std::to_string(rating)}, {"stars", std::to_string(stars)}});
        Post("_test/competitions/clock", {{"seconds", std::to_string(31 * 86400)}});
        StopClient();
        StartToLobby();
    }
    std::vector<TestSupport::RecordedRequest> Of(const std::string& action) {
        std::vector<TestSupport::RecordedRequest> found;
        for (auto& request : Requests())
            if (request.action == action) found.push_back(std::move(request));
        return found;
    }
};

TEST_F(EndRewardsIntegrationTest, AWinnerGoesOnToTheAwardCollectsItAndThenTheStarTourneys) {
    // The generated players score 10 to 2,000 points and 3 to 300 stars: these lead both.
    EndBothWith(5000, 1000);
    Until([&] { return Clickable(kTournament + "Rank/BtnTournamentGoOn"); });
    EXPECT_EQ(TextOf(kTournament + "RankCup/Badge"), "1");
    EXPECT_FALSE(Active(kTournament + "Rank/RankPercent"));
    EXPECT_FALSE(Active(kStar));  // queued behind
    Click(kTournament + "Rank/BtnTournamentGoOn");
    EXPECT_TRUE(Active(kTournament + "Award"));
    EXPECT_EQ(TextOf(kTournament + "Award/AwardTickets"), "1,000");
    const auto reloads = Of("updateUserData").size();
    Click(kTournament + "Award/BtnTournamentCollect");
    Until([&] { return Of("updateUserData").size() > reloads; });
    const auto collects = Of("collectTournamentsReward");
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_THAT(collects[0].Field("ids"), ::testing::MatchesRegex("\\[[0-9]+\\]"));
    // The star tourney's popup follows once the tournament's has gone.
    Until([&] { return Clickable(kStar + "BtnStarTourneyCollect"); });
    EXPECT_FALSE(Active("VeltraUI/Canvas/Popups/TournamentEndReward"));
    EXPECT_TRUE(Active(kStar + "League"));
    EXPECT_FALSE(Active(kStar + "League/Rank"));  // place 1: no place line
    Click(kStar + "BtnStarTourneyCollect");
    Until([&] { return !Of("collectLeaderBoardsReward").empty() && !Active("VeltraUI/Canvas/Popups/StarTourneyEndReward"); });
    EXPECT_EQ(Of("collectLeaderBoardsReward").size(), 1u);

    // Collected results do not come back with the next start's loads.
    const auto loads = Of("loadTournaments").size();
    StopClient();
    StartToLobby();
    Until([&] { return Of("loadTournaments").size() > loads && !Of("loadLeaderBoards").empty(); });
    TestSupport::RunSeconds(*engine, 2);
    EXPECT_FALSE(Active("VeltraUI/Canvas/Popups/TournamentEndReward"));
    EXPECT_FALSE(Active("VeltraUI/Canvas/Popups/StarTourneyEndReward"));
}

TEST_F(EndRewardsIntegrationTest, ALowRatingShowsTheNoPlaceLayoutAndClosingCollects) {
    EndBothWith(1, 0);  // last of 200; no stars, so no star tourney result
    Until([&] { return Clickable(kTournament + "NoPlace/BtnTournamentNoPlaceClose2"); });
    EXPECT_EQ(TextOf(kTournament + "NoPlace/Rank"), "Your place: 200 of 200");
    Click(kTournament + "NoPlace/BtnTournamentNoPlaceClose2");
    Until([&] { return !Of("collectTournamentsReward").empty() && !Active("VeltraUI/Canvas/Popups/TournamentEndReward"); });
    TestSupport::RunSeconds(*engine, 1);
    EXPECT_FALSE(Active("VeltraUI/Canvas/Popups/StarTourneyEndReward"));
}

TEST_F(EndRewardsIntegrationTest, PlayNowCollectsAndOpensTheCardChoice) {
    EndBothWith(5000, 0);
    Click(kTournament + "Rank/BtnTournamentPlayNow");
    Until([&] { return TestSupport::SceneIs("ChooseCards"); });
    EXPECT_TRUE(TestSupport::SceneIs("ChooseCards"));
    EXPECT_EQ(Of("collectTournamentsReward").size(), 1u);
    // A hall's card choice: its prices, not a hall 0's nothing.
    const std::string price = "VeltraUI/Canvas/Primary/ChooseCards/PanelChooseCards/CardsLayout/BtnCard2/PriceBar/TxtPrice";
    Until([&] { return TextOf(price) == "4"; });
    EXPECT_EQ(TextOf(price), "4");
}

// The star tourney panel from the lobby: the player's framed row, and the info button that opens
// the patterns popup at its star tourney tab.
TEST_F(EndRewardsIntegrationTest, TheStarTourneyPanelShowsThePlayerAndItsInfoOpensThePatterns) {
    StartToLobby();
    Post("_test/competitions/award", {{"eid", kAccount}, {"round", "1"}, {"rating", "0"}, {"stars", "1000"}});
    StopClient();
    StartToLobby();
    Click("VeltraUI/Canvas/Primary/LobbyCollectionPanel/StarTourney/BtnStarTourney");
    const std::string panel = "VeltraUI/Canvas/ModalPopups/StarTourneyPanel/Window/";
    Until([&] { return Active(panel + "Top/Top1"); });
    EXPECT_TRUE(Active(panel + "Top/Top1/Frame"));  // the player leads with 1,000 stars
    EXPECT_EQ(TextOf(panel + "Top/Top1/ScorePanel/Score"), "1000");
    EXPECT_TRUE(Active(panel + "Top/Top5"));
    EXPECT_TRUE(Active(panel + "Sections/HeaderGold"));
    Click(panel + "BtnStarTourneyInfo");
    Until([&] { return !Active("VeltraUI/Canvas/ModalPopups/StarTourneyPanel") && Find("PatternsStarTourneyTab") != nullptr; });
    EXPECT_FALSE(Active("VeltraUI/Canvas/ModalPopups/StarTourneyPanel"));
    EXPECT_NE(Find("PatternsStarTourneyTab"), nullptr);
}

}  // namespace EndRewardsIntegrationTest

// The level-up tab over the real popup: the bonus booster and tickets fly to their counters and
// count them up (the booster first), the round summary and league icon, the level bar, and a
// bonus without a booster.
#include "RewardsTabFixture.h"

#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Rewards/API/RewardsDataCommands.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsLevelUpTab.h"

#include <gmock/gmock.h>

namespace RewardsLevelUpTabTest {

using namespace RewardsTabTesting;
using Project::BingoGame::BoosterType;
using Project::Rewards::RewardsBoosterTotals;

class RewardsLevelUpTabTest : public RewardsTabFixture {
protected:
    std::string TabAsset() const override { return "RewardsLevelUpTab"; }
    // A level-up award (950 + 100 reaches level 6) with that bonus.
    static RoundAwardData LevelUp(std::int32_t credits, std::initializer_list<std::pair<BoosterType, std::int32_t>> items,
                                  std::int32_t rating = 100) {
        RoundAwardData award;
        award.Rating = rating;
        award.LevelUpBonus.Credits = credits;
        if (items.size() > 0) {
            award.LevelUpBonus.Items = std::make_shared<Project::BingoGame::BoosterAmounts>();
            for (const auto& [type, amount] : items) award.LevelUpBonus.Items->try_emplace(type, amount);
        }
        return award;
    }
    // Running totals the earlier tabs left.
    void StartTotals() {
        auto totals = Project::Rewards::ZeroBoosterTotals();
        *totals.Find("tickets") = 100;
        *totals.Find("double_daub") = 3;
        *totals.Find("gift_box") = 5;
        states->SetComponentState(TabbedPopupConfig::Rewards().AsPopup(),
                                  Project::Rewards::RewardsStateName::BoosterData, totals);
    }
    void Open(const RoundAwardData& award) { OpenTab(award, RewardsTabOrder::LevelUp, "LevelUp"); }
    std::string Amount(const std::string& counter) const { return TextOf("RightBoosters/" + counter + "/Amount"); }
    Project::UI::RewardsLevelUpTabBehaviour* View() const {
        auto root = TabRoot();
        return root ? root->GetComponent<Project::UI::RewardsLevelUpTabBehaviour>().get() : nullptr;
    }
};

TEST_F(RewardsLevelUpTabTest, TheFirstBoosterFliesBeforeTheTicketsAndTheOthersKeepTheirStart) {
    StartTotals();
    Open(LevelUp(50, {{BoosterType::DoubleDaub, 2}, {BoosterType::GiftBox, 1}}, 100));
    ASSERT_TRUE(View());
    EXPECT_EQ(TextOf("TxtLeftTickets"), "50");
    EXPECT_EQ(TextOf("TxtLeftBoosters"), "2");
    // Every counter starts at the totals before this tab.
    EXPECT_EQ(Amount("tickets"), "100");
    EXPECT_EQ(Amount("double_daub"), "3");
    EXPECT_EQ(Amount("gift_box"), "5");
    EXPECT_EQ(Amount("single_daub"), "0");
    const auto icon = Part("RightBoosters/double_daub/Icon")->GetComponent<Platform::UI::Image>();
    EXPECT_EQ(Part("LeftBoosters/ImgRightIconBoosters")->GetComponent<Platform::UI::Image>()->Sprite(), icon->Sprite());

    // The booster counts up while the tickets still show their start; then the tickets.
    bool boosterFirst = false;
    for (int i = 0; i < 60 && Amount("tickets") == "100"; ++i) {
        Frames(1);
        if (Amount("double_daub") == "5" && Amount("tickets") == "100") boosterFirst = true;
    }
    EXPECT_TRUE(boosterFirst);
    EXPECT_GT(StepUntilDone(), 0);
    EXPECT_EQ(Amount("double_daub"), "5");
    EXPECT_EQ(Amount("tickets"), "150");
    EXPECT_EQ(Amount("gift_box"), "5") << "only the first booster flies in this tab";
    EXPECT_FALSE(Active("LeftTickets"));
    EXPECT_FALSE(Active("LeftBoosters"));
}

TEST_F(RewardsLevelUpTabTest, ABonusWithoutABoosterPlaysTheTicketPartAlone) {
    struct Case {
        const char* what;
        RoundAwardData award;
        const char* tickets;
    };
    for (const Case& c : {Case{"credits only", LevelUp(40, {}), "40"},
                          Case{"a zero booster", LevelUp(40, {{BoosterType::DoubleXp, 0}}), "40"},
                          Case{"a booster without a counter", LevelUp(40, {{BoosterType::ColumnDaub, 3}}), "40"},
                          Case{"no tickets entry", LevelUp(0, {{BoosterType::DoubleXp, 1}}), "0"}}) {
        Open(c.award);
        ASSERT_TRUE(View()) << c.what;
        const bool booster = std::string(c.what) == "no tickets entry";
        EXPECT_EQ(Active("LeftBoosters"), booster) << c.what;
        EXPECT_EQ(Active("TxtLeftBoosters"), booster) << c.what;
        EXPECT_GT(StepUntilDone(), 0) << c.what << ": the tab ends";
        EXPECT_EQ(Amount("tickets"), c.tickets) << c.what;
        EXPECT_FALSE(Active("LeftTickets")) << c.what << ": the ticket flight played";
        if (booster) {
            EXPECT_EQ(Amount("double_xp"), "1");
        }
        facade->SendNotice(UINoticeKey::HideAllPopups, false);
        Frames(10);
    }
}

TEST_F(RewardsLevelUpTabTest, TheSummaryTheLeagueIconAndTheBar) {
    // No league: no icon, and the start pause runs from the beginning.
    Open(LevelUp(10, {}, 12345));
    ASSERT_TRUE(View());
    EXPECT_EQ(TextOf("TxtRightScore"), "12,345");
    EXPECT_TRUE(Part("IconRoot")->Children().empty());
    EXPECT_EQ(TextOf("TxtRightLvl"), "5");
    EXPECT_EQ(TextOf("TxtRightProgress"), "50%");
    player->SetRating(975);  // sends RatingChanged: the bar is drawn again
    EXPECT_EQ(TextOf("TxtRightProgress"), "75%");
    facade->SendNotice(UINoticeKey::HideAllPopups, false);
    Frames(10);

    UseTournaments();
    tournaments->active = std::make_shared<Project::Tournament::TournamentData>();
    tournaments->active->CurrentUser.LeagueCode = "gold";
    Open(LevelUp(10, {}));
    ASSERT_TRUE(View());
    auto icon = Part("IconRoot/RewardsIconGold");
    ASSERT_TRUE(icon);
    EXPECT_FLOAT_EQ(icon->GetComponent<Platform::UI::Image>()->Alpha(), 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(icon->GetComponent<Platform::UI::Image>()->Alpha(), 1.0f);
}

TEST_F(RewardsLevelUpTabTest, FastForwardDuringTheBoosterFlightRunsTheRestThreeTimesAsFast) {
    const auto award = LevelUp(50, {{BoosterType::DoubleDaub, 2}});
    Open(award);
    const double normal = StepUntilDone(30, 0.05);
    facade->SendNotice(UINoticeKey::HideAllPopups, false);
    Frames(10);

    Open(award);
    Frames(12, 0.05);  // past the fade-in and the pause: the booster is in flight
    ASSERT_TRUE(Active("LeftBoosters"));
    EXPECT_EQ(Amount("double_daub"), "0");
    auto* button = PopupRoot()->Find("BtnFastForward")->GetComponent<Platform::UI::Button>().get();
    button->Click();
    EXPECT_EQ(View()->TotalSequence()->TimeScale(), 3.0);
    const double fast = StepUntilDone(30, 0.05) + 0.6;
    // What remained of the sequence runs at 3; the completion call 0.1 s after it does not.
    EXPECT_NEAR(fast, 0.6 + (normal - 0.1 - 0.6) / 3 + 0.1, 0.12);
}

}  // namespace RewardsLevelUpTabTest

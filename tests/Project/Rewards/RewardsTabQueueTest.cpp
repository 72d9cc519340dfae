// The rewards popup's tab queue: which tabs a round's award queues, the tabs added later, the
// next-tab runner, the tab opener and the animation speed.
#include "RewardsTestSupport.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/Rewards/API/RewardsCommands.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"

#include <gmock/gmock.h>

namespace RewardsTabQueueTest {

using namespace RewardsTesting;
using Engine::Analytics::AnalyticsNoticeKey;
using Project::UI::RewardsNoticeKey;
using ::testing::ElementsAre;
using ::testing::Pair;
using Order = RewardsTabOrder;

// Drives the tab queue through notices: ShowRewards stores an award and fills the queue, the two
// add commands put tabs in later, and the next-tab command takes them out. The queue and the award
// live in the UI state under the rewards popup, where the tests read them back.
class RewardsTabQueueTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        facade->BindCommand<Project::Rewards::ShowRewardsCommand>(Project::UI::ProjectUINoticeKey::ShowRewards);
        facade->BindCommand<Project::Rewards::RewardsAddTourneyPlacementTabCommand>(
            RewardsNoticeKey::AddTourneyPlacementTab);
        facade->BindCommand<Project::Rewards::RewardsAddAchievementsTabCommand>(RewardsNoticeKey::AddAchievementsTab);
        facade->BindCommand<Project::Rewards::RewardsOpenNextTabCommand>(RewardsNoticeKey::OpenNextTab);
        facade->BindCommand<Project::Rewards::RewardsOpenTabCommand>(RewardsNoticeKey::OpenTab);
        facade->BindCommand<Project::Rewards::RewardsGetAnimationSpeedCommand>(RewardsNoticeKey::GetAnimationSpeed);
        facade->BindCommand<Project::Rewards::RewardsSetAnimationSpeedCommand>(RewardsNoticeKey::SetAnimationSpeed);
    }
    // Clears the record first, so the level-up notices counted afterwards belong to this award.
    void ShowRewards(const RoundAwardData& award) {
        facade->sent.clear();
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowRewards, award);
    }
    // Asks for the next tab; the name announced, "<end>" for none, "<nothing>" when nothing came.
    std::string NextTab() {
        // Without this, an earlier announcement would still be in the record and the count below
        // would not be 1.
        facade->sent.clear();
        facade->SendNotice(RewardsNoticeKey::OpenNextTab);
        const auto announced = Payloads<std::optional<std::string>>(RewardsNoticeKey::NextTabOpened);
        if (announced.size() != 1) return "<nothing>";
        // An announcement with an empty optional is the sign that the queue has run out, which is
        // kept apart from no announcement at all.
        return announced[0].value_or("<end>");
    }
    // A count of 0 gives an empty list and not a null pointer, two cases that the command has to
    // treat alike. The entries all share one code, as the queue tests don't depend on it.
    static Project::Achievements::AchievementDataArrayPtr NewAchievements(std::size_t count) {
        auto list = std::make_shared<Project::Achievements::AchievementDataArray>(count);
        for (auto& achievement : *list) achievement.Code = "bingo_bronze";
        return list;
    }
};

TEST_F(RewardsTabQueueTest, TheAwardQueuesTheTabsTheRoundBrought) {
    struct Case {
        const char* what;
        std::int32_t rating;
        std::int32_t collectionItem;
        bool star;
        bool giftBox;
        bool quests;
        std::vector<Order> keys;
    };
    // The total in the second case is 1250, past level 6's limit of 1200 and below level 7's 1500.
    // The other single cases leave the rating low or at 0, so each adds just the tab for its own
    // cause. The last case also fixes the order of the keys.
    for (const Case& c : {
             Case{"a plain award", 10, 0, false, false, false, {Order::Default}},
             Case{"950 + 300 reaches level 7", 300, 0, false, false, false, {Order::Default, Order::LevelUp}},
             Case{"a collection item", 0, 3, false, false, false, {Order::Default, Order::Collections}},
             Case{"a leaderboard star", 0, 0, true, false, false, {Order::Default, Order::StarTourney}},
             Case{"a gift box activated", 0, 0, false, true, false, {Order::Default, Order::Chest}},
             Case{"completed quests", 0, 0, false, false, true, {Order::Default, Order::Quests}},
             Case{"everything at once",
                  300,
                  3,
                  true,
                  true,
                  true,
                  {Order::Default, Order::LevelUp, Order::Collections, Order::StarTourney, Order::Chest,
                   Order::Quests}},
         }) {
        RoundAwardData award;
        award.Rating = c.rating;
        award.CollectionItemId = c.collectionItem;
        // The star is the second item, so looking at the first one alone would miss it.
        if (c.star) award.Items = Items({{BoosterType::SingleDaub, 1}, {BoosterType::LeaderboardStar, 2}});
        // Double XP is active in every case and queues nothing. The chest tab follows the active
        // gift box; the award itself holds no gift box item.
        Activate(c.giftBox ? std::vector{BoosterType::DoubleXp, BoosterType::GiftBox}
                           : std::vector{BoosterType::DoubleXp});
        player->SetCompletedQuests(c.quests ? std::make_shared<std::vector<std::int32_t>>(1, 12)
                                            : std::make_shared<std::vector<std::int32_t>>());
        ShowRewards(award);
        // The cases share one popup, so this also relies on each award replacing the queue of the
        // one before.
        EXPECT_EQ(QueuedKeys(), c.keys) << c.what;
        const auto levelUps = Payloads<std::int32_t>(AnalyticsNoticeKey::LevelUp);
        // A level-up is reported once, with the level reached: 7, not an entry for level 6 on the
        // way.
        if (c.rating == 300)
            EXPECT_THAT(levelUps, ElementsAre(7)) << c.what;
        else
            EXPECT_TRUE(levelUps.empty()) << c.what;
    }
    // Reads the queue left by the last case, where all the tabs are present.
    EXPECT_EQ(Queue().at(Order::Chest), "Chests");
    EXPECT_EQ(Queue().at(Order::StarTourney), "StarTourney");
}

TEST_F(RewardsTabQueueTest, ATotalPastTheLastLevelIsNoLevelUp) {
    // Level 7 runs from 1200 to 1500, so the player starts inside it and just the gain leads
    // beyond the table.
    player->SetLevel(7);
    player->SetRating(1400);
    RoundAwardData award;
    award.Rating = 300;  // 1700, past the last level's 1500: no level holds it
    ShowRewards(award);
    EXPECT_EQ(QueuedKeys(), std::vector<Order>{Order::Default});
    EXPECT_EQ(facade->Count(AnalyticsNoticeKey::LevelUp), 0u);
}

TEST_F(RewardsTabQueueTest, TheAwardAndANewQueueAreStoredBeforeThePopupIsAskedFor) {
    // Leaves a tab over from an earlier round, which must not show up in the new queue.
    auto old = std::make_shared<Project::Rewards::RewardsTabQueue>();
    old->emplace(Order::Achievement, "Achievements");
    states->SetComponentStateQueue(Popup(), old);
    RoundAwardData award;
    award.Rating = 42;
    std::vector<Order> atShow;
    // Looks at the queue at the moment the popup is asked for. A check after ShowRewards would
    // pass even if the queue were stored too late for the popup to read it.
    facade->onSend = [&](const Quillon::NoticeKey& key) {
        if (key == Engine::UI::UINoticeKey::ShowPopup) atShow = QueuedKeys();
    };
    ShowRewards(award);
    // The hook refers to a local variable, so it is taken off before that variable goes away.
    facade->onSend = nullptr;
    EXPECT_EQ(atShow, std::vector<Order>{Order::Default});
    EXPECT_THAT(Payloads<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::ShowPopup),
                ElementsAre(Popup()));
    // Read as an optional, so a missing award would give an empty value for the assertion below to
    // catch.
    const auto stored = states->GetComponentState<std::optional<RoundAwardData>>(
        Popup(), Project::Rewards::RewardsStateName::InitialParameters);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Rating, 42);
}

TEST_F(RewardsTabQueueTest, ThePlacementTabNeedsAPositiveRatingAndAnActiveTournament) {
    struct Case {
        const char* what;
        bool stored;
        std::int32_t rating;
        bool proxy;
        bool active;
        bool added;
    };
    for (const Case& c : {
             Case{"rating and tournament", true, 5, true, true, true},
             Case{"a rating of 0", true, 0, true, true, false},
             Case{"no tournament model", true, 5, false, false, false},
             Case{"no active tournament", true, 5, true, false, false},
             Case{"the reply came before the award", false, 5, true, true, false},
         }) {
        // Clears the award, the queue and the tournament left by the case before. The proxy is
        // removed only if there is one, as some cases never register it.
        states->RemoveComponentState(Popup());
        if (facade->HasProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>()))
            facade->RemoveProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>());
        if (c.proxy) UseTournament("gold");
        if (!c.active) tournaments->active = nullptr;
        // In the last case the rating of 5 is not stored anywhere, so the command finds no award
        // and adds nothing, even with an active tournament.
        if (c.stored) {
            RoundAwardData award;
            award.Rating = c.rating;
            Store(award);
        }
        facade->SendNotice(RewardsNoticeKey::AddTourneyPlacementTab);
        if (c.added)
            EXPECT_THAT(Queue(), ElementsAre(Pair(Order::Tournaments, "TourneyPlacements"))) << c.what;
        else
            EXPECT_TRUE(Queue().empty()) << c.what;
    }
}

TEST_F(RewardsTabQueueTest, NewAchievementsAddTheirTabAndAreStored) {
    // A null list and an empty one both leave the queue and the stored state untouched.
    facade->SendNotice(RewardsNoticeKey::AddAchievementsTab, Project::Achievements::AchievementDataArrayPtr());
    facade->SendNotice(RewardsNoticeKey::AddAchievementsTab, NewAchievements(0));
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(states->GetComponentState<Project::Achievements::AchievementDataArrayPtr>(
        Popup(), Project::Rewards::RewardsStateName::NewAchievements));

    const auto list = NewAchievements(2);
    facade->SendNotice(RewardsNoticeKey::AddAchievementsTab, list);
    EXPECT_THAT(Queue(), ElementsAre(Pair(Order::Achievement, "Achievements")));
    // Compares the pointers: the list itself is stored, not a copy of it.
    EXPECT_EQ(states->GetComponentState<Project::Achievements::AchievementDataArrayPtr>(
                  Popup(), Project::Rewards::RewardsStateName::NewAchievements),
              list);
}

TEST_F(RewardsTabQueueTest, LateTabsPlayInKeyOrderAmongThoseStillWaiting) {
    Activate({BoosterType::GiftBox});
    RoundAwardData award;
    // Above 0, which the placement tab needs, and small enough for 955 to stay under level 5's
    // limit of 1000, so no level-up tab comes in between.
    award.Rating = 5;
    ShowRewards(award);
    UseTournament("gold");
    // The queue held the default tab and the chests. Opening a tab takes it out, so the chests are
    // all that waits when the achievements join.
    EXPECT_EQ(NextTab(), "TourneyPoints");
    // Achievements while the first tab plays; the placement while the chests play.
    facade->SendNotice(RewardsNoticeKey::AddAchievementsTab, NewAchievements(1));
    EXPECT_EQ(NextTab(), "Chests");
    facade->SendNotice(RewardsNoticeKey::AddTourneyPlacementTab);
    // Added after the achievements but played before them, because the queue goes by key and not
    // by time of arrival.
    EXPECT_EQ(NextTab(), "TourneyPlacements");
    EXPECT_EQ(NextTab(), "Achievements");
    EXPECT_EQ(NextTab(), "<end>");
    // Asking again on an empty queue gives the end once more, so a repeated request does no harm.
    EXPECT_EQ(NextTab(), "<end>");
}

TEST_F(RewardsTabQueueTest, OpeningATabClosesTheOpenOneWithThePopupsOwnKey) {
    // Marks a tab as open, which the command compares with the one asked for.
    states->SetCurrentTabName(Popup(), "TourneyPoints");
    facade->sent.clear();
    auto notice = std::make_shared<Project::GameUI::TabActionNotice>("TourneyPoints", Popup());
    facade->SendNotice(RewardsNoticeKey::OpenTab, notice);
    // The record holds the request itself and nothing else: no close and no new component.
    EXPECT_EQ(facade->Keys(), std::vector<std::string>{"RewardsNoticeKey.OpenTab"}) << "the open tab is ignored";

    notice = std::make_shared<Project::GameUI::TabActionNotice>("Chests", Popup());
    facade->SendNotice(RewardsNoticeKey::OpenTab, notice);
    // The close names the tab that was open, not the one being opened.
    const auto closes = Payloads<Project::GameUI::TabActionNoticePtr>(RewardsNoticeKey::CloseTab);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0]->TabName, "TourneyPoints");
    EXPECT_EQ(closes[0]->PopupConfig(), Popup());
    // Counted since the record was cleared, so it covers the ignored request as well, which added
    // none.
    EXPECT_EQ(facade->Count(Engine::UI::UINoticeKey::ShowUIComponent), 1u);
    EXPECT_EQ(states->GetCurrentTabName(Popup()), "Chests");
}

// The record is not cleared between the sends, so the answers line up with them: 1 as the default,
// 3 for the set, 3 for the read after it, and 1 for the last set. Setting a speed announces it
// without a separate read.
TEST_F(RewardsTabQueueTest, TheSpeedReadsOneUntilSetAndIsAnsweredEachTime) {
    facade->SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    facade->SendNotice(RewardsNoticeKey::SetAnimationSpeed, 3.0f);
    facade->SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    facade->SendNotice(RewardsNoticeKey::SetAnimationSpeed, 1.0f);
    EXPECT_THAT(Payloads<float>(RewardsNoticeKey::UpdateAnimationSpeed), ElementsAre(1.0f, 3.0f, 3.0f, 1.0f));
}

}  // namespace RewardsTabQueueTest

// The layout test's Rewards cases (PopupLayouts.h): the rewards popup: its frame alone, then each
// of its tabs, the only one queued.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Project/Achievements/API/AchievementData.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/Rewards/API/RewardsTabOrder.h"

namespace LayoutTest {
namespace {

// The rewards popup with only `tab` queued, over an award of a few of everything.
void ShowRewardsAt(Quillon::Patterns::Facade& facade, Project::Rewards::RewardsTabOrder order, const char* tab) {
    const auto* popup = TabbedPopupConfig::Rewards().AsPopup();
    auto states = facade.RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    Project::BingoGame::RoundAwardData award;
    award.Rating = 1234567;
    award.Credits = 1200;
    award.Items = std::make_shared<Project::BingoGame::BoosterAmounts>();
    award.Items->try_emplace(Project::BingoGame::BoosterType::SingleDaub, 2);
    award.Items->try_emplace(Project::BingoGame::BoosterType::LeaderboardStar, 1);
    award.StarTourneyBonus.Credits = 50;
    states->SetComponentState(popup, Project::Rewards::RewardsStateName::InitialParameters, award);
    auto achievements = std::make_shared<Project::Achievements::AchievementDataArray>(1);
    (*achievements)[0].Code = "bingo_bronze";
    (*achievements)[0].Field = "winBingo";
    states->SetComponentState(popup, Project::Rewards::RewardsStateName::NewAchievements, achievements);
    states->SetComponentStateQueue(popup, std::make_shared<Project::Rewards::RewardsTabQueue>(
                                              Project::Rewards::RewardsTabQueue{{order, tab}}));
    facade.SendNotice(UINoticeKey::ShowPopup, popup);
}

const PopupFamily kRewards{"Rewards", 2, {
    // Its frame and buttons, without a round's tabs.
    {"Rewards", "Rewards", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, TabbedPopupConfig::Rewards().AsPopup()); }},
    // Its first tab, the one every round ends on.
    {"RewardsTourneyPointsTab", "Rewards",
     [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Default, "TourneyPoints"); }},
    {"RewardsLevelUpTab", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::LevelUp, "LevelUp"); }},
    {"RewardsTourneyPlacementTab", "Rewards",
     [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Tournaments, "TourneyPlacements"); }},
    // Its booster tabs, each the only one queued.
    {"RewardsChests", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Chest, "Chests"); }},
    {"RewardsQuests", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Quests, "Quests"); }},
    {"RewardsAchievements", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Achievement, "Achievements"); }},
    {"RewardsStarTourney", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::StarTourney, "StarTourney"); }},
    {"RewardsCollections", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Collections, "Collections"); }},
}};

}  // namespace
}  // namespace LayoutTest

/*
 * Fills the rewards popup's stored states and steps through its tabs. ShowRewardsCommand picks
 * tabs from the award and the round, stores the award and a new queue, then asks for the popup.
 * The tournament and achievement commands put their own tab into the queue already stored, so they
 * have to run after it. The speed commands share one stored value, which lets a later request read
 * what the button set.
 */
#include "Project/Rewards/API/RewardsCommands.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/Rewards/Impl/Controller/RewardsStates.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <memory>

namespace Project::Rewards {

namespace {

using BingoGame::BoosterType;
using UI::RewardsNoticeKey;

// Whether the award's rating takes the player to another level of the level list. A total past
// the last level's upper limit finds no level (id 0): that is no level-up, or every round at the
// top of the table would report a level 0 and show a level-up tab without a level.
std::int32_t ReachedLevel(const Quillon::Patterns::Command& command, const BingoGame::RoundAwardData& award) {
    const auto player = FindProxy<Engine::Users::IPlayerProxy>(command);
    const auto levels = FindProxy<Engine::Levels::LevelListProxy>(command);
    // Without a player or a level list the answer is 0, the same value as for no level-up, so the
    // caller needs just one test.
    if (!player || !levels) return 0;
    const auto current = levels->GetData(player->GetLevel());
    const auto reached = levels->GetLevelByRating(player->GetRating() + award.Rating);
    // With level 5 ending at 500, a rating of 480 and an award of 50 make 530, which lies in level
    // 6, so 6 is returned. An award of 10 stays in level 5 and gives 0.
    return reached.Id > 0 && reached.Id != current.Id ? reached.Id : 0;
}

bool HasCompletedQuests(const Quillon::Patterns::Command& command) {
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>(command);
    const auto completed = player ? player->GetCompletedQuests() : nullptr;
    // A missing player, a null list and an empty list all mean that there is no quests tab.
    return completed && !completed->empty();
}

// Adds one tab to the stored queue.
void AddTab(const Quillon::Patterns::Command& command, RewardsTabOrder order, const char* tab) {
    const auto states = FindProxy<Engine::UI::UIStateProxy>(command);
    if (!states) return;
    auto queue = std::make_shared<RewardsTabQueue>(
        states->GetComponentStateQueue<RewardsTabOrder, std::string>(RewardsPopup()));
    // The key decides the place, not the time of adding: with Chest (5) and Quests (6) waiting,
    // Tournaments (2) goes in front of both. Adding the same tab again replaces its entry.
    queue->insert_or_assign(order, tab);
    // The change was made in a new map, so it takes effect only once that map is stored.
    states->SetComponentStateQueue(RewardsPopup(), std::move(queue));
}

}  // namespace

void ShowRewardsCommand::Execute(const BingoGame::RoundAwardData& award) {
    auto queue = std::make_shared<RewardsTabQueue>();
    queue->insert_or_assign(RewardsTabOrder::Default, RewardsTabName::TourneyPoints);
    // The level-up is reported to analytics under the same condition that adds the tab, so the two
    // agree.
    if (const std::int32_t level = ReachedLevel(*this, award); level > 0) {
        SendNotice(Engine::Analytics::AnalyticsNoticeKey::LevelUp, level);
        queue->insert_or_assign(RewardsTabOrder::LevelUp, RewardsTabName::LevelUp);
    }
    if (award.CollectionItemId > 0) queue->insert_or_assign(RewardsTabOrder::Collections, RewardsTabName::Collections);
    // Find returns a pointer, so the presence of a star entry decides here, whatever its amount.
    if (award.Items && award.Items->Find(BoosterType::LeaderboardStar))
        queue->insert_or_assign(RewardsTabOrder::StarTourney, RewardsTabName::StarTourney);
    // The chests tab depends on a gift box activated during the round, not on the items in the
    // award.
    if (RoundHadBooster(*this, BoosterType::GiftBox))
        queue->insert_or_assign(RewardsTabOrder::Chest, RewardsTabName::Chests);
    if (HasCompletedQuests(*this)) queue->insert_or_assign(RewardsTabOrder::Quests, RewardsTabName::Quests);
    if (const auto states = FindProxy<Engine::UI::UIStateProxy>(*this)) {
        states->SetComponentState(RewardsPopup(), RewardsStateName::InitialParameters, award);
        // This replaces the whole queue, so a tab added before this point is gone. Award and queue
        // are both stored ahead of ShowPopup, because the tabs request their data while they
        // register and the answers are read from these states.
        states->SetComponentStateQueue(RewardsPopup(), std::move(queue));
    }
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, RewardsPopup());
}

void RewardsAddTourneyPlacementTabCommand::Execute() {
    const auto award = StoredAward(*this);
    // The tab shows a climb in the tournament, and an award without rating moves nobody.
    if (!award || award->Rating <= 0) return;
    const auto tournaments = FindProxy<Tournament::ITournamentProxy>(*this);
    if (!tournaments || !tournaments->GetFirstActiveTournament()) return;
    AddTab(*this, RewardsTabOrder::Tournaments, RewardsTabName::TourneyPlacements);
}

void RewardsAddAchievementsTabCommand::Execute(const Achievements::AchievementDataArrayPtr& achievements) {
    // An empty reply leaves both the queue and the stored list as they are.
    if (!achievements || achievements->empty()) return;
    AddTab(*this, RewardsTabOrder::Achievement, RewardsTabName::Achievements);
    if (const auto states = FindProxy<Engine::UI::UIStateProxy>(*this))
        states->SetComponentState(RewardsPopup(), RewardsStateName::NewAchievements, achievements);
}

void RewardsOpenTabCommand::CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) {
    SendNotice(RewardsNoticeKey::CloseTab, std::make_shared<GameUI::TabActionNotice>(tab, popup));
}

void RewardsOpenNextTabCommand::Execute() {
    TryGetNextState(RewardsPopup());
}

// The optional is passed on as it comes, so a listener of NextTabOpened has to expect a notice
// without a tab.
void RewardsOpenNextTabCommand::TrySendNextState(const std::optional<std::string>& tab) {
    SendNotice(RewardsNoticeKey::NextTabOpened, tab);
}

void RewardsGetAnimationSpeedCommand::Execute() {
    SendNotice(RewardsNoticeKey::UpdateAnimationSpeed, StoredAnimationSpeed(*this));
}

void RewardsSetAnimationSpeedCommand::Execute(const float& speed) {
    if (const auto states = FindProxy<Engine::UI::UIStateProxy>(*this))
        states->SetComponentState(RewardsPopup(), RewardsStateName::AnimationSpeed, speed);
    // Sent after storing, so a listener that asks for the speed during this send already gets the
    // new one. The key is the one that answers a plain request, so a tab handles both cases in one
    // place.
    SendNotice(RewardsNoticeKey::UpdateAnimationSpeed, speed);
}

}  // namespace Project::Rewards

#pragma once
// The rewards popup's tab queue and tab commands.
//
// ShowRewardsCommand (ShowRewards of the game UI, with the round's award) decides which tabs the
// round brings, stores the award as the popup's "InitialParameters" and the queue as its
// "StateQueue" (replacing any older one), and asks for the popup in front:
//
//     Default     -> "TourneyPoints"   always
//     LevelUp     -> "LevelUp"         the player's rating plus the award's reaches a level of the
//                                      level list other than the current one (also reported to
//                                      analytics as LevelUp with the new level's id)
//     Collections -> "Collections"     the award's CollectionItemId is above 0
//     StarTourney -> "StarTourney"     the award's items hold the leaderboard star (1003)
//     Chest       -> "Chests"          the round's activated boosters hold a gift box
//     Quests      -> "Quests"          the player has completed quests
//
// Two commands add tabs later, while the popup runs or before it opens: the tournaments reply's
// AddTourneyPlacementTab (only for an award with a positive rating and an active tournament; a
// reply before the award adds nothing) and the new-achievements reply's AddAchievementsTab (which
// also stores the achievements as "NewAchievements"). A tab added after the last tab has played
// is never shown: nothing asks for the next tab any more.
//
// RewardsOpenNextTabCommand takes the next tab off the queue and announces it with
// NextTabOpened (no name at the end); the popup's mediator opens it with OpenTab.
#include "Framework/Patterns/Command.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/Rewards/API/ProjectGetNextStateCommand.h"
#include "Project/Rewards/API/RewardsTabOrder.h"
#include "Project/GameUI/API/UICommands.h"

#include <optional>
#include <string>

namespace Project::Rewards {

class ShowRewardsCommand final : public Quillon::Patterns::CustomCommand<BingoGame::RoundAwardData> {
public:
    void Execute(const BingoGame::RoundAwardData& award) override;
};

class RewardsAddTourneyPlacementTabCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// A null or empty list changes nothing.
class RewardsAddAchievementsTabCommand final
    : public Quillon::Patterns::CustomCommand<Achievements::AchievementDataArrayPtr> {
public:
    void Execute(const Achievements::AchievementDataArrayPtr& achievements) override;
};

// Opens a tab of the popup; the tab it replaces is closed with the popup's own CloseTab.
class RewardsOpenTabCommand final : public UI::OpenTabCommand {
protected:
    void CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) override;
};

class RewardsCloseTabCommand final : public UI::CloseTabCommand {};

class RewardsOpenNextTabCommand final : public ProjectGetNextStateCommand<RewardsTabOrder, std::string> {
public:
    void Execute() override;

protected:
    void TrySendNextState(const std::optional<std::string>& tab) override;
};

// GetAnimationSpeed: answers UpdateAnimationSpeed with the stored speed (1 when none is stored).
class RewardsGetAnimationSpeedCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// SetAnimationSpeed: stores the speed, then answers UpdateAnimationSpeed with it.
class RewardsSetAnimationSpeedCommand final : public Quillon::Patterns::CustomCommand<float> {
public:
    void Execute(const float& speed) override;
};

}  // namespace Project::Rewards

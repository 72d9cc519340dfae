#pragma once
// The profile achievements tab's three commands, bound by its extension while the tab is open.
// They hold nothing between runs: each reads the catalogue (AchievementListProxy) and the local
// player's achievements and counters at the moment it runs.
//
//     SendNotice(ProfileNoticeKey::UpdateAchievements);     // -> AchievementsUpdated [rows]
//     SendNotice(ProfileNoticeKey::CountAchievements);      // -> AchievementsCountResult {2, 9}
//     SendNotice(ProfileNoticeKey::ClaimReward, grade);     // marks Awarded, asks the server
#include "Framework/Patterns/Command.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Achievements/API/AchievementListProxy.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsNotices.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Project::UI {

// A catalogue code's group and tier: "bingo_bronze" is ("bingo", 1), "gold_rush_silver"
// ("gold_rush", 2), "x_gold" ("x", 3). Any other code ("bingo_Gold", "two_in_a_row", "plain") is a
// single achievement: (the code, 0).
struct AchievementTier {
    std::string Group;
    std::int32_t Tier = 0;
    friend bool operator==(const AchievementTier&, const AchievementTier&) = default;
};
AchievementTier TierOf(const std::string& code);

// AchievementsUpdated with one row per achievement group, in the order the catalogue first names
// each group: the first tier, bronze to gold whatever the catalogue's order, that is not both
// completed and awarded (all of them are: the last). Disabled entries give no row. A player
// without records sees every group at its first tier.
class ProfileUpdateAchievementsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
    // The rows of a catalogue for the player's records and counters (either may be none). The
    // records are looked up by id through an index, so the cost grows with the catalogue, not
    // with catalogue times records.
    static std::vector<ProfileUpdateAchievementsData> Rows(
        const Achievements::AchievementListProxy::Dictionary& catalogue,
        const Users::AchievementArray* records, const Users::AchievementCounterMap* counters);
};

// AchievementsCountResult: the player's completed records (each tier on its own) of every
// catalogue entry, disabled ones included.
class ProfileCountAchievementsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// Marks Awarded on the player's records of the grade's id (through the setter, which announces
// the change), then sends the award request with the id, also when the player has no records.
class ProfileClaimRewardCommand final
    : public Quillon::Patterns::CustomCommand<Achievements::AchievementData> {
public:
    void Execute(const Achievements::AchievementData& grade) override;
};

}  // namespace Project::UI

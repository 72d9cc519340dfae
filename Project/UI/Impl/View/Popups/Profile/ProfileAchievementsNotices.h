#pragma once
// The profile achievements tab's records: one row of the tab (ProfileUpdateAchievementsData, a
// list of them travels on AchievementsUpdated) and the completed-of-total count
// (AchievementsCountResultNotice on AchievementsCountResult).
//
// A row stands for one achievement group: a single achievement, or the tier of a tiered one
// ("bingo_bronze", "bingo_silver", "bingo_gold") that the player is working on. GeneralData is a
// copy of that tier's catalogue entry, its Value the target the server tests (TargetOf); the
// player's record and counter are empty ones when the player has none.
//
//     SendNotice(ProfileNoticeKey::AchievementsCountResult, AchievementsCountResultNotice(2, 9));  // "2 of
//     9"
#include "Engine/App/API/TrackingRegistration.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Project::UI {

struct ProfileUpdateAchievementsData {
    std::string GeneralName;     // the group name, also the title's term
    bool IsThreeLevels = false;  // a tier of a tiered achievement
    std::int32_t Level = 0;      // filled stars
    Achievements::AchievementData GeneralData;
    Users::ProjectPlayerAchievementData UserData;
    Users::ProjectPlayerAchievementCounterData CounterData;
};
BOOST_DESCRIBE_STRUCT(ProfileUpdateAchievementsData, (),
                      (GeneralName, IsThreeLevels, Level, GeneralData, UserData, CounterData))

// Read-only once made.
struct AchievementsCountResultNotice {
    AchievementsCountResultNotice(std::int32_t completed, std::int32_t total)
        : CompletedAchievementsCount(completed), TotalAchievementsCount(total) {}
    const std::int32_t CompletedAchievementsCount;
    const std::int32_t TotalAchievementsCount;
    friend bool operator==(const AchievementsCountResultNotice&,
                           const AchievementsCountResultNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(AchievementsCountResultNotice, (), (CompletedAchievementsCount, TotalAchievementsCount))

ENGINE_TRACKED(ProfileUpdateAchievementsData)
ENGINE_TRACKED(std::vector<ProfileUpdateAchievementsData>)
ENGINE_TRACKED(AchievementsCountResultNotice)

}  // namespace Project::UI

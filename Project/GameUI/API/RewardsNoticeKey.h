#pragma once
// The rewards popup's notice keys. Payloads the meta-game sends:
//   AddAchievementsTab   Achievements::AchievementDataArrayPtr, the achievements just reached
//   UpdateQuestsResult   Quests::QuestsUpdatedNotice, for the quests tab
// The popup, its tabs and the other keys' handlers belong to the rewards feature.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::GameUI {

enum class RewardsNoticeKey : std::int32_t {
    OpenTab = 0,
    OpenNextTab = 1,
    NextTabOpened = 2,
    CloseTab = 3,
    AddAchievementsTab = 4,
    AddTourneyPlacementTab = 5,
    GetAnimationSpeed = 6,
    SetAnimationSpeed = 7,
    UpdateAnimationSpeed = 8,
    UpdateRating = 9,
    UpdateRatingResult = 10,
    UpdateRoundInfo = 11,
    UpdateRoundInfoResult = 12,
    UpdateCollections = 13,
    UpdateTournaments = 14,
    UpdateTournamentsResult = 15,
    UpdateAchievements = 16,
    UpdateQuests = 17,
    UpdateQuestsResult = 18,
    AchievementsUpdated = 19,
    LevelUpUpdateBoosters = 20,
    LevelUpBoostersUpdated = 21,
    ChestsUpdateBoosters = 22,
    ChestsBoostersUpdated = 23,
    QuestsUpdateBoosters = 24,
    QuestsBoostersUpdated = 25,
    AchievementsUpdateBoosters = 26,
    AchievementsBoostersUpdated = 27,
    StarTourneyUpdateBoosters = 28,
    StarTourneyBoostersUpdated = 29,
};
BOOST_DESCRIBE_ENUM(RewardsNoticeKey, OpenTab, OpenNextTab, NextTabOpened, CloseTab, AddAchievementsTab,
                    AddTourneyPlacementTab, GetAnimationSpeed, SetAnimationSpeed, UpdateAnimationSpeed,
                    UpdateRating, UpdateRatingResult, UpdateRoundInfo, UpdateRoundInfoResult,
                    UpdateCollections, UpdateTournaments, UpdateTournamentsResult, UpdateAchievements,
                    UpdateQuests, UpdateQuestsResult, AchievementsUpdated, LevelUpUpdateBoosters,
                    LevelUpBoostersUpdated, ChestsUpdateBoosters, ChestsBoostersUpdated, QuestsUpdateBoosters,
                    QuestsBoostersUpdated, AchievementsUpdateBoosters, AchievementsBoostersUpdated,
                    StarTourneyUpdateBoosters, StarTourneyBoostersUpdated)

}  // namespace Project::GameUI

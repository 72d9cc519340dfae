#pragma once
// The rewards popup's notice keys: its tabs, the tab queue's additions (the achievements and the
// tourney placement tabs, which may be added while the popup is closed), the animation speed and
// the data requests and answers of the tabs.
//
//     SendNotice(RewardsNoticeKey::AddTourneyPlacementTab);   // after a round, with a tournament reply
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::UI {

enum class RewardsNoticeKey : std::int32_t {
    OpenTab = 0,                 // TabActionNotice
    OpenNextTab = 1,             // none
    NextTabOpened = 2,           // string tab name, or none at the end
    CloseTab = 3,                // TabActionNotice
    AddAchievementsTab = 4,      // array of AchievementData
    AddTourneyPlacementTab = 5,  // none
    GetAnimationSpeed = 6,       // none
    SetAnimationSpeed = 7,       // float
    UpdateAnimationSpeed = 8,    // float
    UpdateRating = 9,            // bool
    UpdateRatingResult = 10,
    UpdateRoundInfo = 11,  // none
    UpdateRoundInfoResult = 12,
    UpdateCollections = 13,
    UpdateTournaments = 14,  // int
    UpdateTournamentsResult = 15,
    UpdateAchievements = 16,  // none
    UpdateQuests = 17,        // none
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

}  // namespace Project::UI

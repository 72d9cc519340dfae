#pragma once
// The profile main tab's replies: the player's rating inside the current level's range
// (UserProgressUpdated) and one past tournament as the tab shows it (HistoryUpdated carries a
// list of them, in the stored order). PlacementsUpdated carries ProfilePlacements: the seven
// league and place counts, in the order the tab lists them.
//
//     SendNotice(ProfileNoticeKey::UserProgressUpdated, RatingNotice{363, 250, 500});   // 46%
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Project::UI {

struct RatingNotice {
    std::int32_t CurrentRating = 0;
    std::int32_t MinRating = 0;
    std::int32_t MaxRating = 0;
    friend bool operator==(const RatingNotice&, const RatingNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(RatingNotice, (), (CurrentRating, MinRating, MaxRating))

struct ProfileUpdateHistoryData {
    std::string PlacementName;      // the league code: "place1".."place3", a league or "other"
    std::int32_t RewardTickets = 0; // the award's "credits"
    std::int32_t RewardChests = 0;  // the award's "boosters"
    std::int32_t EndDaysAgo = 0;    // whole days since the end (negative: ends in the future)
    friend bool operator==(const ProfileUpdateHistoryData&, const ProfileUpdateHistoryData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProfileUpdateHistoryData, (), (PlacementName, RewardTickets, RewardChests, EndDaysAgo))

// Placement name -> count, in insertion order.
using ProfilePlacements = Quillon::OrderedMap<std::string, std::int32_t>;

ENGINE_TRACKED(RatingNotice)
ENGINE_TRACKED(ProfileUpdateHistoryData)
ENGINE_TRACKED(std::vector<ProfileUpdateHistoryData>)
ENGINE_TRACKED(ProfilePlacements)

}  // namespace Project::UI

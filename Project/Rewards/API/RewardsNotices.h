#pragma once
// The answers of the rewards tabs' data requests, all value records. The tabs send a request of
// RewardsNoticeKey while they register and the commands answer within that send.
//
//     UpdateRating (true)     -> UpdateRatingResult with UpdateRatingResultNotice
//     UpdateRoundInfo         -> UpdateRoundInfoResult with RoundInfoUpdatedNotice
//     UpdateAchievements      -> AchievementsUpdated with AchievementsUpdatedNotice
//     ...UpdateBoosters       -> ...BoostersUpdated with BoostersUpdatedNotice
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine::Assets {
struct AssetConfigBase;
}

namespace Project::Rewards {

// Level -> the rating at which it ends; the entry of the level below the start level holds the
// rating at which the start level begins.
using LevelBounds = std::map<std::int32_t, std::int32_t>;

struct UpdateRatingResultNotice {
    std::int32_t StartRating = 0;  // the player's rating before the round's gain
    std::int32_t AddedRating = 0;  // the award's rating
    std::int32_t StartLevel = 0;
    LevelBounds MaxValues;
    bool Is2xAll = false;  // a double payout was among the round's activated boosters
    friend bool operator==(const UpdateRatingResultNotice&, const UpdateRatingResultNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateRatingResultNotice, (), (StartRating, AddedRating, StartLevel, MaxValues, Is2xAll))

struct RoundInfoUpdatedNotice {
    std::int32_t Bingos = 0;      // over the player's cards
    std::int32_t RightDaubs = 0;  // cells marked right over the player's cards
    std::int32_t TournamentScore = 0;
    std::string TournamentLeagueCode;  // the player's league in the first active tournament, or ""
    std::int32_t StarTourneyScore = 0;
    std::string StarTourneyLeagueCode;  // the player's league in the first active leaderboard, or ""
    friend bool operator==(const RoundInfoUpdatedNotice&, const RoundInfoUpdatedNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(RoundInfoUpdatedNotice, (),
                      (Bingos, RightDaubs, TournamentScore, TournamentLeagueCode, StarTourneyScore,
                       StarTourneyLeagueCode))

// Five parallel lists, one element per new achievement, in the stored order.
struct AchievementsUpdatedNotice {
    std::vector<std::string> Names;   // "achievements/gold_rush" for "gold_rush_silver"
    std::vector<std::string> Titles;  // the codes
    std::vector<std::string> Descriptions;
    std::vector<std::int32_t> Values;
    std::vector<const Engine::Assets::AssetConfigBase*> IconAssetConfigs;  // null: no icon
    friend bool operator==(const AchievementsUpdatedNotice&, const AchievementsUpdatedNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(AchievementsUpdatedNotice, (), (Names, Titles, Descriptions, Values))

// Counter name ("tickets", "gift_box", ...) -> amount, in insertion order: the level-up tab
// shows the first booster, the chests tab flies them in this order.
using RewardsBoosterTotals = Quillon::OrderedMap<std::string, std::int32_t>;

struct BoostersUpdatedNotice {
    RewardsBoosterTotals StartValues;  // the totals before this tab's gain
    RewardsBoosterTotals AddedValues;  // this tab's gain; may be empty
};
BOOST_DESCRIBE_STRUCT(BoostersUpdatedNotice, (), (StartValues, AddedValues))

ENGINE_TRACKED(UpdateRatingResultNotice)
ENGINE_TRACKED(RoundInfoUpdatedNotice)
ENGINE_TRACKED(AchievementsUpdatedNotice)
ENGINE_TRACKED(BoostersUpdatedNotice)

}  // namespace Project::Rewards

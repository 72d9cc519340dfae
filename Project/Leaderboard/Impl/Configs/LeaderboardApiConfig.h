#pragma once
// The leaderboards' three calls on "api.game.php": the load ("type_action", "leaderboards"), the
// award collection ("ids") and the player's tournament history.
#include "Project/Competition/API/CompetitionApi.h"
#include "Project/Leaderboard/Impl/LeaderboardTraits.h"

namespace Project::Leaderboard {

class LeaderboardApiConfig final
    : public Competition::CompetitionApiConfig<LeaderboardApiConfig, LeaderboardTraits> {
public:
    using CompetitionApiConfig::CompetitionApiConfig;

    static const LeaderboardApiConfig& Leaderboards() { return Load(); }
    static const LeaderboardApiConfig& LeaderboardsReward() { return Reward(); }
    static const LeaderboardApiConfig& LeaderboardsUsersPlaces() { return UsersPlaces(); }
};

}  // namespace Project::Leaderboard

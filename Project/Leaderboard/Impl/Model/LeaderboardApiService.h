#pragma once
// The leaderboards' calls: the common form, the call's fields, then "ak".
#include "Project/Competition/API/CompetitionApi.h"
#include "Project/Leaderboard/Impl/Configs/LeaderboardApiConfig.h"

namespace Project::Leaderboard {

class LeaderboardApiService final : public Competition::CompetitionApiService<LeaderboardTraits> {
public:
    void LoadLeaderboards(const std::string& action, const std::string& leaderboards) {
        Load(action, leaderboards);
    }
    void CollectLeaderboardsReward(const std::vector<std::int32_t>& ids) { CollectReward(ids); }
    void GetLeaderboardsUsersPlaces() { GetUsersPlaces(); }
};

}  // namespace Project::Leaderboard

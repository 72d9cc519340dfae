#pragma once
// The tournaments' calls: the common form, the call's fields, then "ak".
#include "Project/Competition/API/CompetitionApi.h"
#include "Project/Tournament/API/TournamentApiConfig.h"

namespace Project::Tournament {

class TournamentApiService final : public Competition::CompetitionApiService<TournamentTraits> {
public:
    void LoadTournaments(const std::string& action, const std::string& tournaments) {
        Load(action, tournaments);
    }
    void CollectTournamentsReward(const std::vector<std::int32_t>& ids) { CollectReward(ids); }
    void GetTournamentsUsersPlaces() { GetUsersPlaces(); }
};

}  // namespace Project::Tournament

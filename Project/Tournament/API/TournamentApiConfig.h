#pragma once
// The tournaments' three calls on "api.game.php": the load ("type_action", "tournaments"), the
// award collection ("ids") and the player's tournament history.
#include "Project/Competition/API/CompetitionApi.h"
#include "Project/Tournament/API/TournamentTraits.h"

namespace Project::Tournament {

class TournamentApiConfig final
    : public Competition::CompetitionApiConfig<TournamentApiConfig, TournamentTraits> {
public:
    using CompetitionApiConfig::CompetitionApiConfig;

    static const TournamentApiConfig& Tournaments() { return Load(); }
    static const TournamentApiConfig& TournamentsReward() { return Reward(); }
    static const TournamentApiConfig& TournamentsUsersPlaces() { return UsersPlaces(); }
};

}  // namespace Project::Tournament

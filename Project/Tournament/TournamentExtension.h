#pragma once
// Installs the daily tournaments: the model under ITournamentProxy, the results list, the calls'
// service and the fourteen commands; installed after the achievements and before the
// leaderboards, so the tournament timer runs first on every tick.
#include "Project/Competition/API/CompetitionExtension.h"
#include "Project/Tournament/API/TournamentTraits.h"

namespace Project::Tournament {

class TournamentExtension final : public Competition::CompetitionExtension<TournamentTraits> {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Tournament

#pragma once
// Installs the 30-day leaderboards: the model under ILeaderboardProxy, the results list, the
// calls' service and the fourteen commands; installed right after the tournaments.
#include "Project/Competition/API/CompetitionExtension.h"
#include "Project/Leaderboard/Impl/LeaderboardTraits.h"

namespace Project::Leaderboard {

class LeaderboardExtension final : public Competition::CompetitionExtension<LeaderboardTraits> {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Leaderboard

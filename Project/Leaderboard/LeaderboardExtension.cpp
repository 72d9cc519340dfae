/*
 * Leaves the bindings to the shared competition base, which BindCompetition fills in from
 * LeaderboardTraits.
 */
#include "Project/Leaderboard/LeaderboardExtension.h"

#include "Project/Leaderboard/Impl/Controller/LeaderboardCommands.h"

namespace Project::Leaderboard {

void LeaderboardExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    BindCompetition(table);
}

}  // namespace Project::Leaderboard

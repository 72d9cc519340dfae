/*
 * Passes the binding table to the competition template, which fills it from the tournament traits.
 */
#include "Project/Tournament/TournamentExtension.h"

#include "Project/Tournament/Impl/Controller/TournamentCommands.h"

namespace Project::Tournament {

void TournamentExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    BindCompetition(table);
}

}  // namespace Project::Tournament

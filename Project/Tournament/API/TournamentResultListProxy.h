#pragma once
// The finished tournaments waiting for the end-of-tournament popup, by tournament id. Filled by
// the tournaments replies ("awards"); the popup shows the first entry and removes it once the
// award is collected. Memory only: the server keeps a result until it is collected, so a
// restart brings it back.
#include "Project/Competition/API/CompetitionModel.h"
#include "Project/Tournament/API/TournamentData.h"

namespace Project::Tournament {

class TournamentResultListProxy final : public Competition::CompetitionResultListProxy<TournamentResultData> {
public:
    TournamentResultListProxy() : CompetitionResultListProxy("TournamentAwardList") {}
};

}  // namespace Project::Tournament

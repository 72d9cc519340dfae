#pragma once
// The finished leaderboards waiting for the end-of-leaderboard popup, by leaderboard id. Filled by
// the leaderboards replies ("awards"); the popup shows the first entry and removes it once the
// award is collected. Memory only: the server keeps a result until it is collected, so a
// restart brings it back.
#include "Project/Competition/API/CompetitionModel.h"
#include "Project/Leaderboard/API/LeaderboardData.h"

namespace Project::Leaderboard {

class LeaderboardResultListProxy final
    : public Competition::CompetitionResultListProxy<LeaderboardResultData> {
public:
    LeaderboardResultListProxy() : CompetitionResultListProxy("LeaderboardAwardList") {}
};

}  // namespace Project::Leaderboard

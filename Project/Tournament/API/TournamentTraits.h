#pragma once
// What makes the competition templates the daily tournament: its records, keys, call names,
// constants and classes. The tournament loads the participant lists when its day is over, has the
// round-over flag for the rewards' placement tab, the participant stamp "mtime" and the place
// estimate.
#include "Project/Competition/API/CompetitionTraits.h"
#include "Project/Tournament/API/TournamentData.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"

#include <string_view>

namespace Project::Tournament {

PROJECT_COMPETITION_CLASSES(Tournament, Tournaments)

struct TournamentTraits {
    PROJECT_COMPETITION_TRAITS(Tournament, Tournaments)

    static constexpr bool IsTournament = true;
    static constexpr int LengthDays = 1;
    // A league with a share of the participants ends 3 places below that share.
    static constexpr std::int32_t LimitExtra = 3;

    static constexpr std::string_view LoadAction = "loadTournaments";
    static constexpr std::string_view RewardAction = "collectTournamentsReward";
    static constexpr std::string_view UsersPlacesAction = "getTournamentsUsersPlaces";
    static constexpr std::string_view ListKey = "tournaments";
    static constexpr std::string_view ResultIdKey = "idTournament";
    static constexpr std::string_view HistoryIdKey = "idTournaments";

    // Rows outside every league take the lowest entry of the league table.
    static std::string OtherLeagueCode() { return UI::TournamentPlayerLeagueConfig::Other().Code(); }
};

}  // namespace Project::Tournament

#pragma once
// What makes the competition templates the 30-day leaderboard: its records, keys, call names,
// constants and classes. The leaderboard reads "firstFiveUsers" and "users" whenever present,
// appends the "other" league after the server's leagues, always asks for the rows with "force",
// and never loads at the end of its period.
#include "Project/Competition/API/CompetitionTraits.h"
#include "Project/Leaderboard/API/LeaderboardData.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"

#include <string_view>

namespace Project::Leaderboard {

PROJECT_COMPETITION_CLASSES(Leaderboard, Leaderboards)

struct LeaderboardTraits {
    PROJECT_COMPETITION_TRAITS(Leaderboard, Leaderboards)

    static constexpr bool IsTournament = false;
    static constexpr int LengthDays = 30;
    // A league with a share of the participants ends 5 places below that share.
    static constexpr std::int32_t LimitExtra = 5;

    static constexpr std::string_view LoadAction = "loadLeaderBoards";
    static constexpr std::string_view RewardAction = "collectLeaderBoardsReward";
    static constexpr std::string_view UsersPlacesAction = "getLeaderBoardsUsersPlaces";
    static constexpr std::string_view ListKey = "leaderboards";
    static constexpr std::string_view ResultIdKey = "idLeaderBoard";
    static constexpr std::string_view HistoryIdKey = "idLeaderBoards";

    static std::string OtherLeagueCode() { return std::string(LeaderboardLeagueCode::Other); }
};

}  // namespace Project::Leaderboard

#pragma once
// The 30-day leaderboard's records, the tournament's less the participant stamp, the hall shift
// and the force flag, with the top five rows added. LeaderboardData and LeaderboardScoreData are
// reference records (shared, updated in place by the parser); the others are value records,
// equal when every field is equal. The league list always ends with the "other" league the
// client appends.
#include "Framework/Core/OrderedMap.h"
#include "Platform/Time/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::Leaderboard {

using OptionalText = std::optional<std::string>;

struct LeaderboardAwardData {
    std::int32_t Credits = 0;
    std::int32_t Boosters = 0;
    friend bool operator==(const LeaderboardAwardData&, const LeaderboardAwardData&) = default;
};
BOOST_DESCRIBE_STRUCT(LeaderboardAwardData, (), (Credits, Boosters))

struct LeaderboardLeagueData {
    OptionalText Code;
    LeaderboardAwardData Award;
    double PercentUsers = 0;
    std::int32_t Limit = 0;
    std::int32_t Count = 0;
    std::int32_t StartPlace = 0;
    friend bool operator==(const LeaderboardLeagueData&, const LeaderboardLeagueData&) = default;
};
BOOST_DESCRIBE_STRUCT(LeaderboardLeagueData, (), (Code, Award, PercentUsers, Limit, Count, StartPlace))

struct LeaderboardUserData {
    OptionalText ExternalId;
    std::int32_t Place = 0;
    OptionalText LeagueCode;
    std::int32_t Score = 0;
    friend bool operator==(const LeaderboardUserData&, const LeaderboardUserData&) = default;
};
BOOST_DESCRIBE_STRUCT(LeaderboardUserData, (), (ExternalId, Place, LeagueCode, Score))

struct LeaderboardScoreData {
    std::int32_t Daub = 0;
    std::int32_t Bingo = 0;
    std::int32_t Bingo1 = 0;
    std::int32_t Bingo2 = 0;
    std::int32_t Bingo3 = 0;
};
BOOST_DESCRIBE_STRUCT(LeaderboardScoreData, (), (Daub, Bingo, Bingo1, Bingo2, Bingo3))

using LeaderboardLeagueArray = std::vector<LeaderboardLeagueData>;
using LeaderboardUserArray = std::vector<LeaderboardUserData>;

struct LeaderboardData {
    std::int32_t Id = 0;
    Platform::DateTime StartDate = Platform::DateTime::UnixEpoch();
    std::int32_t Updated = 0;
    bool Hidden = false;
    bool Running = false;
    bool Completed = false;
    std::shared_ptr<LeaderboardScoreData> Scores;
    std::optional<LeaderboardLeagueArray> Leagues;
    std::optional<LeaderboardUserArray> Users;
    std::optional<LeaderboardUserArray> FirstFiveUsers;  // the top five rows
    std::int32_t TotalUsers = 0;
    std::int32_t UserScores = 0;  // the last round's stars, sent as "scores"
    LeaderboardUserData CurrentUser;
};
BOOST_DESCRIBE_STRUCT(LeaderboardData, (),
                      (Id, StartDate, Updated, Hidden, Running, Completed, Scores, Leagues, Users,
                       FirstFiveUsers, TotalUsers, UserScores, CurrentUser))

using LeaderboardMap = Quillon::OrderedMap<std::int32_t, std::shared_ptr<LeaderboardData>>;

struct LeaderboardResultData {
    std::int32_t LeaderboardId = 0;
    std::int32_t HallId = 0;
    std::int32_t Place = 0;
    std::int32_t TotalUsers = 0;
    LeaderboardLeagueData League;
    LeaderboardLeagueData MinLeague;
    friend bool operator==(const LeaderboardResultData&, const LeaderboardResultData&) = default;
};
BOOST_DESCRIBE_STRUCT(LeaderboardResultData, (),
                      (LeaderboardId, HallId, Place, TotalUsers, League, MinLeague))

}  // namespace Project::Leaderboard

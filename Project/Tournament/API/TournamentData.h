#pragma once
// The daily tournament's records. TournamentData and TournamentScoreData are reference records:
// the model shares them (std::shared_ptr) and the parser updates them in place, so a key a reply
// leaves out keeps its value. The others are value records, copied on every read and equal when
// every field is equal: an all-default CurrentUser means the player has no row, and the player's
// row in Users is the one equal to CurrentUser.
#include "Framework/Core/OrderedMap.h"
#include "Platform/Time/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::Tournament {

using OptionalText = std::optional<std::string>;

struct TournamentAwardData {
    std::int32_t Credits = 0;
    std::int32_t Boosters = 0;
    friend bool operator==(const TournamentAwardData&, const TournamentAwardData&) = default;
};
BOOST_DESCRIBE_STRUCT(TournamentAwardData, (), (Credits, Boosters))

struct TournamentLeagueData {
    OptionalText Code;  // a league code of TournamentPlayerLeagueConfig
    TournamentAwardData Award;
    double PercentUsers = 0;      // share of the participants; 0 for a one-place league
    std::int32_t Limit = 0;       // the league's last place (computed)
    std::int32_t Count = 0;       // carried from results only
    std::int32_t StartPlace = 0;  // the league's first place (computed)
    friend bool operator==(const TournamentLeagueData&, const TournamentLeagueData&) = default;
};
BOOST_DESCRIBE_STRUCT(TournamentLeagueData, (), (Code, Award, PercentUsers, Limit, Count, StartPlace))

struct TournamentUserData {
    OptionalText ExternalId;
    std::int32_t Place = 0;     // as the server sent it
    std::int32_t NewPlace = 0;  // the server's "newPlace" or the local estimate
    OptionalText LeagueCode;
    std::int32_t Score = 0;
    OptionalText Nickname;  // never filled by the parser
    double Percents = 0;    // the league's PercentUsers; 1.0 outside every league
    friend bool operator==(const TournamentUserData&, const TournamentUserData&) = default;
};
BOOST_DESCRIBE_STRUCT(TournamentUserData, (),
                      (ExternalId, Place, NewPlace, LeagueCode, Score, Nickname, Percents))

// The points table, stored only.
struct TournamentScoreData {
    std::int32_t Daub = 0;
    std::int32_t Bingo = 0;
    std::int32_t Bingo1 = 0;
    std::int32_t Bingo2 = 0;
    std::int32_t Bingo3 = 0;
};
BOOST_DESCRIBE_STRUCT(TournamentScoreData, (), (Daub, Bingo, Bingo1, Bingo2, Bingo3))

using TournamentLeagueArray = std::vector<TournamentLeagueData>;
using TournamentUserArray = std::vector<TournamentUserData>;

struct TournamentData {
    std::int32_t Id = 0;
    Platform::DateTime StartDate = Platform::DateTime::UnixEpoch();
    std::int32_t Updated = 0;        // sent back with every load
    std::int32_t LastHallShift = 0;  // stored only
    bool Hidden = false;
    bool Running = false;
    bool Completed = false;
    std::shared_ptr<TournamentScoreData> Scores;
    std::optional<TournamentLeagueArray> Leagues;  // index 0 the top league
    std::optional<TournamentUserArray> Users;
    std::int32_t Mtime = 0;  // the participant list's stamp
    std::int32_t TotalUsers = 0;
    bool NeedForceLoad = false;   // the next load asks for the participant list
    std::int32_t UserScores = 0;  // the last round's points, sent as "scores"
    TournamentUserData CurrentUser;
};
BOOST_DESCRIBE_STRUCT(TournamentData, (),
                      (Id, StartDate, Updated, LastHallShift, Hidden, Running, Completed, Scores, Leagues,
                       Users, Mtime, TotalUsers, NeedForceLoad, UserScores, CurrentUser))

using TournamentMap = Quillon::OrderedMap<std::int32_t, std::shared_ptr<TournamentData>>;

// A finished tournament waiting for its end-reward popup.
struct TournamentResultData {
    std::int32_t TournamentId = 0;
    std::int32_t HallId = 0;  // no reply fills it
    std::int32_t Place = 0;
    std::int32_t TotalUsers = 0;
    TournamentLeagueData League;
    TournamentLeagueData MinLeague;
    friend bool operator==(const TournamentResultData&, const TournamentResultData&) = default;
};
BOOST_DESCRIBE_STRUCT(TournamentResultData, (), (TournamentId, HallId, Place, TotalUsers, League, MinLeague))

}  // namespace Project::Tournament

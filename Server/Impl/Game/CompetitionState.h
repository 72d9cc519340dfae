#pragma once
// The game server's competitions: one engine, run twice on the competitions' clock, as a
// tournament for each UTC day (starting at midnight) and a leaderboard for each 30-day period
// since the epoch. Each holds generated participants with fixed scores (their first names are
// stored as profiles, so "getUsersData" answers them) and the players who scored; points come
// from the rounds' awards, once per round id (RecordRoundAward). The first request after the
// clock passes a competition's end completes it: each player who scored gets a result (kept
// until collected) and a history entry, and the period of the clock's time starts.
//
// Used under the server state's mutex, like every part of it. State lives in memory.
#include "Server/Impl/ServerState.h"

#include <boost/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Server::Game {

enum class CompetitionKind { Tournament, Leaderboard };

struct CompetitionLeague {
    std::string code;
    double percentUsers = 0;  // 0: a league of one place
    std::int64_t credits = 0;
    std::int64_t boosters = 0;
};

// What tells the twins apart.
struct CompetitionRules {
    CompetitionKind kind;
    std::int64_t lengthSeconds;
    std::int64_t limitExtra;  // a league with a share ends this many places below it
    int generatedUsers;
    int topPlaces;  // the single-place leagues, always in the rows
    std::vector<CompetitionLeague> leagues;
    std::string listKey;       // "tournaments", "leaderboards"
    std::string memberNames;   // the request members allowed, comma separated
    std::string resultIdKey;   // "idTournament", "idLeaderBoard"
    std::string historyIdKey;  // "idTournaments", "idLeaderBoards"
    std::string botPrefix;

    static const CompetitionRules& Of(CompetitionKind kind);
};

struct CompetitionResult {
    std::int64_t id = 0;
    std::int64_t place = 0;
    std::int64_t totalUsers = 0;
    int league = -1;  // index into the rules' leagues; -1 below every league
    std::int64_t dateEnd = 0;
    bool collected = false;
    // The history entry's own award; none: the league's award, as the end hands it out.
    std::optional<boost::json::object> award;
};

class Competition {
public:
    Competition(const CompetitionRules& rules, std::uint64_t seed);

    const CompetitionRules& Rules() const { return *_rules; }
    std::int64_t Id() const { return _id; }
    std::int64_t Start() const { return _start; }
    std::int64_t End() const { return _start + _rules->lengthSeconds; }

    // Completes the running competition when `now` is at or past its end, then starts the
    // period of `now`. The first call starts the first one.
    void Advance(std::int64_t now);
    // Adds points to a player, who joins with the first of them.
    void AddPoints(const std::string& externalId, std::int64_t points);
    // The last "scores" a client sent: recorded, never added.
    void RecordClientScores(const std::string& externalId, std::int64_t scores) {
        _clientScores[externalId] = scores;
    }
    std::optional<std::int64_t> ClientScores(const std::string& externalId) const;
    std::optional<std::int64_t> Score(const std::string& externalId) const;

    // The running competition as the load answers it; rows unless `settingsOnly`. After a round
    // of the player's, a tournament answers the standings before it, the player's row with the
    // place and score before the round and its "newPlace" after it, until PlacementShown.
    boost::json::object Describe(const std::string& externalId, bool settingsOnly) const;
    // The player's load with rows has shown the round's climb: later loads answer the standings
    // as they are.
    void PlacementShown(const std::string& externalId);
    // The results not yet collected of a player, keyed by id.
    boost::json::object Awards(const std::string& externalId) const;
    CompetitionResult* FindResult(const std::string& externalId, std::int64_t id);
    boost::json::object League(int index, std::int64_t totalUsers) const;
    // The history call's reply of a player.
    boost::json::object History(const std::string& externalId) const;
    // Appends past results to a player's history, as the end would have (the history call counts
    // and answers them); never a result to collect.
    void AppendHistory(const std::string& externalId, const std::vector<CompetitionResult>& results);
    // The league index of a league code ("other": -1); none for a code the rules lack.
    std::optional<int> LeagueIndex(std::string_view code) const;

    // The league index of a place among `totalUsers`, -1 below every league.
    int LeagueOf(std::int64_t place, std::int64_t totalUsers) const;
    std::int64_t LimitOf(int index, std::int64_t totalUsers) const;
    std::int64_t Participants() const { return static_cast<std::int64_t>(_participants.size()); }
    std::vector<std::string> BotIds() const;
    const std::vector<std::string>& BotNames() const { return _botNames; }

private:
    struct Participant {
        std::string externalId;
        std::int64_t score = 0;
        std::uint64_t joined = 0;
        bool bot = false;
    };
    void StartPeriod(std::int64_t now);
    void Complete();
    // The ranking, with `who` (when given) at `score` instead of the points it holds.
    std::vector<const Participant*> Ranking(const std::string* who = nullptr, std::int64_t score = 0) const;
    boost::json::object Row(const Participant& participant, std::int64_t place,
                            std::optional<std::int64_t> newPlace = std::nullopt,
                            std::optional<std::int64_t> score = std::nullopt) const;

    const CompetitionRules* _rules;
    std::vector<std::string> _botNames;
    bool _started = false;
    std::int64_t _id = 0;
    std::int64_t _start = 0;
    std::int64_t _mtime = 0;
    std::int64_t _updated = 0;
    std::uint64_t _joins = 0;
    std::vector<Participant> _participants;
    std::map<std::string, std::int64_t> _clientScores;
    // Per player, the score held before the last round counted, until a load with rows shows it.
    std::map<std::string, std::int64_t> _scoresBeforeRound;
    std::map<std::string, std::map<std::int64_t, CompetitionResult>> _results;
    std::map<std::string, std::vector<CompetitionResult>> _history;
};

// The server state's part: the clock and both competitions.
class CompetitionState {
public:
    explicit CompetitionState(ServerState& state);

    // Real seconds since the epoch plus the offset the test controls moved it by.
    std::int64_t Now() const;
    void AdvanceClock(std::int64_t seconds) { _offset += seconds; }
    // The competition, advanced to the clock's time.
    Competition& Of(CompetitionKind kind);
    // The round's award, counted once per player and round id: the rating for the tournament,
    // the stars for the leaderboard. False when the round was counted already.
    bool RecordRoundAward(const std::string& externalId, std::int64_t roundId, std::int64_t rating,
                          std::int64_t stars);

private:
    std::int64_t _offset = 0;
    Competition _tournament;
    Competition _leaderboard;
    std::set<std::pair<std::string, std::int64_t>> _countedRounds;
};

// The results of the history control: a JSON array of {"league", "place", "dateEnd", "award"}
// read against the tournament's leagues. None, with `error` set, when the text is not such an
// array: an unknown league, a place that is not a whole number of at least 0, an end that is not
// a whole number, or an award that is not an object; an entry without an award keeps its
// league's.
std::optional<std::vector<CompetitionResult>> ParseHistoryResults(const Competition& competition,
                                                                  std::string_view text, std::string& error);

// The hook of the round server's award reply.
bool RecordRoundAward(ServerState& state, const std::string& externalId, std::int64_t roundId,
                      std::int64_t rating, std::int64_t stars);

}  // namespace Server::Game

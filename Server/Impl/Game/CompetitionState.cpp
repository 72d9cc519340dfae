/*
 * Keeps ranked competitions that end lazily: no timer runs, and CompetitionState::Of advances a
 * competition to the clock's time whenever it is asked for. Points enter through RecordRoundAward,
 * which drops repeated rounds and feeds AddPoints; Ranking then orders generated and real players
 * together, both for the replies and for the final places. When a period is over, Complete copies
 * each scoring player's place into the results and the history, and only then does StartPeriod
 * wipe the standings. The rule tables decide lengths, leagues and reply keys, so the engine itself
 * branches on the kind in few places.
 */
#include "Server/Impl/Game/CompetitionState.h"

#include "Server/Impl/Accounts/AccountStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace Server::Game {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

// 26 first names with 13 initials each give 338 different names per competition, enough for the
// 199 and 99 generated players.
const char* const kFirstNames[] = {"Ada",   "Bram",  "Cora",  "Dale", "Edith", "Finn",  "Greta",
                                   "Hugo",  "Ivy",   "Jonas", "Kara", "Leon",  "Mira",  "Nils",
                                   "Olive", "Pavel", "Quinn", "Rosa", "Silas", "Tilda", "Uma",
                                   "Viggo", "Wren",  "Xavi",  "Yara", "Zeno"};

// Each row is code, share, credits, boosters, best league first. The order matters: a league's
// index is stored in results, and LimitOf counts up through the list. Shares are cumulative from
// the top, so gold's 0.15 includes the places of platinum and above.
std::vector<CompetitionLeague> TournamentLeagues() {
    return {{"place1", 0, 1000, 10},    {"place2", 0, 700, 7},  {"place3", 0, 500, 5},
            {"platinum", 0.05, 300, 4}, {"gold", 0.15, 200, 3}, {"silver", 0.35, 100, 2},
            {"bronze", 0.6, 50, 1}};
}

// With 99 generated participants and one player, total 100, the leagues end at places 1 to 5, then
// gold at 15, silver at 35 and bronze at 65.
std::vector<CompetitionLeague> LeaderboardLeagues() {
    return {{"place1", 0, 5000, 20}, {"place2", 0, 3000, 15}, {"place3", 0, 2000, 10},
            {"place4", 0, 1500, 8},  {"place5", 0, 1000, 6},  {"gold", 0.1, 500, 4},
            {"silver", 0.3, 250, 2}, {"bronze", 0.6, 100, 1}};
}

}  // namespace

// The values are positional and must follow the field order of CompetitionRules. The static
// objects live until the program ends, which lets a Competition keep a bare pointer to its rules.
const CompetitionRules& CompetitionRules::Of(CompetitionKind kind) {
    static const CompetitionRules tournament{CompetitionKind::Tournament,
                                             kDay,
                                             3,
                                             199,
                                             3,
                                             TournamentLeagues(),
                                             "tournaments",
                                             "scores,mtime,updated,userExist,force",
                                             "idTournament",
                                             "idTournaments",
                                             "tourney-bot-"};
    static const CompetitionRules leaderboard{CompetitionKind::Leaderboard,
                                              30 * kDay,
                                              5,
                                              99,
                                              5,
                                              LeaderboardLeagues(),
                                              "leaderboards",
                                              "scores,updated,force,userExist",
                                              "idLeaderBoard",
                                              "idLeaderBoards",
                                              "star-bot-"};
    return kind == CompetitionKind::Tournament ? tournament : leaderboard;
}

// Mixing a constant per kind into the seed gives the competitions different shuffles, while the
// same seed yields the same names on each run of a build. No period starts here: id, start and
// standings mean nothing until the first Advance.
Competition::Competition(const CompetitionRules& rules, std::uint64_t seed) : _rules(&rules) {
    // Every generated player has a name of its own, in its standings and across both competitions:
    // a first name and an initial, the tournament's initials A to M, the leaderboard's N to Z.
    std::mt19937_64 random(seed ^ (rules.kind == CompetitionKind::Tournament ? 0x7a11u : 0x57a2u));
    const char firstInitial = rules.kind == CompetitionKind::Tournament ? 'A' : 'N';
    std::vector<std::string> names;
    for (const char* first : kFirstNames)
        for (char initial = firstInitial; initial < firstInitial + 13; ++initial)
            names.push_back(std::string(first) + " " + initial + ".");
    std::shuffle(names.begin(), names.end(), random);
    // The inner max keeps a negative count from turning into a huge size_t, and the outer min
    // keeps resize from padding the list with empty names.
    names.resize(std::min(names.size(), static_cast<std::size_t>(std::max(rules.generatedUsers, 0))));
    _botNames = std::move(names);
}

// Numbered from 1, so the id at index 0 is "tourney-bot-1". StartPeriod takes scores from the same
// order and the CompetitionState constructor takes names from it, so an index means the same
// participant in each.
std::vector<std::string> Competition::BotIds() const {
    std::vector<std::string> ids;
    for (int i = 1; i <= _rules->generatedUsers; ++i) ids.push_back(_rules->botPrefix + std::to_string(i));
    return ids;
}

// Only the running period is completed, however far the clock has jumped: after ten days the
// tournament yields one set of results, and the days between yield none. A clock moved back leaves
// the running period in place, since the time is then still before its end.
void Competition::Advance(std::int64_t now) {
    if (!_started) {
        StartPeriod(now);
        return;
    }
    if (now < End()) return;
    Complete();
    StartPeriod(now);
}

void Competition::StartPeriod(std::int64_t now) {
    // Division that rounds down on both sides of the epoch, because C++ integer division rounds
    // toward zero. With a day of 86400 seconds, 90000 gives period 1; -1 becomes -86400 and gives
    // -1; -86401 becomes -172800 and gives -2.
    const std::int64_t period = (now >= 0 ? now : now - _rules->lengthSeconds + 1) / _rules->lengthSeconds;
    _started = true;
    _id = period;
    _start = period * _rules->lengthSeconds;
    // Only what belongs to the period is cleared. Results and history outlive it, and the _mtime
    // and _updated counters go on rising instead of starting over.
    _participants.clear();
    _clientScores.clear();
    _scoresBeforeRound.clear();
    _joins = 0;
    // Fixed scores: the generated participants stand 10 (tournament) or 3 (leaderboard) points apart.
    const std::int64_t step = _rules->kind == CompetitionKind::Tournament ? 10 : 3;
    // The first id gets the highest score: the tournament runs from 199 * 10 = 1990 down to 10,
    // the leaderboard from 99 * 3 = 297 down to 3. They join before any player does, so a player
    // with an equal score ranks behind them.
    const auto ids = BotIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
        _participants.push_back({ids[i], static_cast<std::int64_t>(ids.size() - i) * step, ++_joins, true});
    ++_mtime;
    ++_updated;
}

// Must run before StartPeriod, which overwrites the id, start and participants read here.
// Generated participants take up places but get no result. For example, a tournament player at
// 1400 has 60 of them at 1400 or more ahead, so takes place 61 of 200, which is silver.
void Competition::Complete() {
    const auto ranking = Ranking();
    const auto total = static_cast<std::int64_t>(ranking.size());
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        const Participant& participant = *ranking[i];
        if (participant.bot || participant.score <= 0) continue;
        CompetitionResult result;
        result.id = _id;
        result.place = static_cast<std::int64_t>(i) + 1;
        result.totalUsers = total;
        result.league = LeagueOf(result.place, total);
        result.dateEnd = End();
        // The result is stored twice, as separate copies. Setting the collected flag on the one in
        // _results, which FindResult hands out, leaves the history entry untouched.
        _results[participant.externalId][_id] = result;
        _history[participant.externalId].push_back(result);
    }
}

// Points of zero or less neither join a player nor touch the remembered score. The old score has
// to be saved before the points are added, and each round overwrites it: going from 0 to 50 to 80
// without a load between leaves 50, so the climb shown covers the last round only.
void Competition::AddPoints(const std::string& externalId, std::int64_t points) {
    if (points <= 0) return;
    auto found = std::find_if(_participants.begin(), _participants.end(),
                              [&](const Participant& p) { return p.externalId == externalId; });
    // The standings as they were before this round, until the player's next load shows the climb.
    _scoresBeforeRound[externalId] = found == _participants.end() ? 0 : found->score;
    if (found == _participants.end())
        _participants.push_back({externalId, points, ++_joins, false});
    else
        found->score += points;
    ++_mtime;
    ++_updated;
}

// None until the client has sent scores in the running period, as StartPeriod clears the map. The
// value stays apart from the points in Score and has no effect on the ranking.
std::optional<std::int64_t> Competition::ClientScores(const std::string& externalId) const {
    const auto found = _clientScores.find(externalId);
    return found == _clientScores.end() ? std::nullopt : std::optional<std::int64_t>(found->second);
}

// Answers for generated participants too; none means the id has not joined the running period.
std::optional<std::int64_t> Competition::Score(const std::string& externalId) const {
    for (const auto& participant : _participants)
        if (participant.externalId == externalId) return participant.score;
    return std::nullopt;
}

// The pointers lead into _participants, so they are good only until that vector next grows or is
// cleared; use the ranking before calling AddPoints or Advance.
std::vector<const Competition::Participant*> Competition::Ranking(const std::string* who,
                                                                  std::int64_t score) const {
    std::vector<const Participant*> ranking;
    for (const auto& participant : _participants) ranking.push_back(&participant);
    const auto scoreOf = [&](const Participant* p) {
        return who && !p->bot && p->externalId == *who ? score : p->score;
    };
    // Higher scores come first, and on a tie whoever joined earlier. Join numbers are unique
    // within a period, so the order is the same on each call.
    std::stable_sort(ranking.begin(), ranking.end(), [&](const Participant* a, const Participant* b) {
        return scoreOf(a) != scoreOf(b) ? scoreOf(a) > scoreOf(b) : a->joined < b->joined;
    });
    return ranking;
}

void Competition::PlacementShown(const std::string& externalId) {
    _scoresBeforeRound.erase(externalId);
}

// The last place that belongs to a league, counted from the top. For a negative index the loop
// never runs and the limit is 0.
std::int64_t Competition::LimitOf(int index, std::int64_t totalUsers) const {
    std::int64_t previous = 0;
    for (int i = 0; i <= index && i < static_cast<int>(_rules->leagues.size()); ++i) {
        const auto& league = _rules->leagues[static_cast<std::size_t>(i)];
        // A single-place league adds one to the limit before it, while a league with a share
        // starts afresh from the total. For 200 users in the tournament: 1, 2, 3, then platinum
        // ceil(0.05 * 200) + 3 = 13, gold 33, silver 73, bronze 123. The extra places keep
        // platinum's limit above 3 even when the total is tiny.
        previous = league.percentUsers > 0 ? static_cast<std::int64_t>(std::ceil(
                                                 league.percentUsers * static_cast<double>(totalUsers))) +
                                                 _rules->limitExtra
                                           : previous + 1;
    }
    return previous;
}

// The first league whose limit reaches the place wins, which relies on limits rising through the
// list. Of 200 tournament users, place 13 is platinum, 14 is gold and 124 is in no league.
int Competition::LeagueOf(std::int64_t place, std::int64_t totalUsers) const {
    for (int i = 0; i < static_cast<int>(_rules->leagues.size()); ++i)
        if (LimitOf(i, totalUsers) >= place) return i;
    return -1;
}

// An index of 0 or more is used unchecked and must lie within the rules' list, as those from
// LeagueOf and LeagueIndex do. The limit depends on the total passed in, so a finished result must
// pass its own stored total and not the running one.
boost::json::object Competition::League(int index, std::int64_t totalUsers) const {
    if (index < 0)
        return {{"code", "other"},
                {"percentUsers", 0},
                {"limit", 0},
                {"award", {{"credits", 0}, {"boosters", 0}}}};
    const auto& league = _rules->leagues[static_cast<std::size_t>(index)];
    return {{"code", league.code},
            {"percentUsers", league.percentUsers},
            {"limit", LimitOf(index, totalUsers)},
            {"award", {{"credits", league.credits}, {"boosters", league.boosters}}}};
}

// Without a newPlace the tournament row repeats the place, meaning no movement. The score given
// stands in for the participant's own, as the row of a climb needs.
boost::json::object Competition::Row(const Participant& participant, std::int64_t place,
                                     std::optional<std::int64_t> newPlace,
                                     std::optional<std::int64_t> score) const {
    boost::json::object row{
        {"idExternal", participant.externalId}, {"place", place}, {"score", score.value_or(participant.score)}};
    if (_rules->kind == CompetitionKind::Tournament) row["newPlace"] = newPlace.value_or(place);
    return row;
}

// Changes nothing, so asking twice gives the same climb; it stays until PlacementShown is called.
// The leagues carry no limit here, unlike those from League.
boost::json::object Competition::Describe(const std::string& externalId, bool settingsOnly) const {
    const bool tournament = _rules->kind == CompetitionKind::Tournament;
    boost::json::object leagues;
    for (std::size_t i = 0; i < _rules->leagues.size(); ++i) {
        const auto& league = _rules->leagues[i];
        leagues[std::to_string(i)] = {
            {"code", league.code},
            {"percentUsers", league.percentUsers},
            {"award", {{"credits", league.credits}, {"boosters", league.boosters}}}};
    }
    boost::json::object entry{
        {"id", _id},
        {"startDateTimestamp", _start},
        {"updated", _updated},
        {"hidden", false},
        {"running", true},
        {"completed", false},
        {"leagues", std::move(leagues)},
        {"totalUsers", Participants()},
        {"scores", {{"daub", 1}, {"bingo", 10}, {"bingo1", 20}, {"bingo2", 30}, {"bingo3", 40}}}};
    if (tournament) entry["lastRoomShift"] = 0;
    if (settingsOnly) return entry;

    // After a round the tournament answers the standings as they were before it, the player's row
    // with the place and score before the round and the place it reached ("newPlace"), so the
    // placement shows the climb; the next load answers the standings as they are.
    const auto before = _scoresBeforeRound.find(externalId);
    // Only the tournament shows a climb. The leaderboard also stores the score before a round, but
    // is always ranked by current scores here.
    const bool climb = tournament && before != _scoresBeforeRound.end();
    const auto ranking = climb ? Ranking(&externalId, before->second) : Ranking();
    const auto indexIn = [&](const std::vector<const Participant*>& list) {
        std::optional<std::size_t> index;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]->bot && list[i]->externalId == externalId) index = i;
        return index;
    };
    // Two positions of the same player: where the list being sent has them, and where the current
    // scores put them. Going from 1000 to 1400 points in the tournament gives index 100 and then
    // 60. Without a climb both are the same.
    const std::optional<std::size_t> own = indexIn(ranking);
    const std::optional<std::size_t> reached = climb ? indexIn(Ranking()) : own;
    boost::json::object users;
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        // Keeps the rows from ten above the better position to ten below the worse, so the whole
        // path of a climb is there: indexes 50 to 110 for 100 and 60. Adding 10 to i instead of
        // subtracting it from the minimum avoids unsigned wraparound near the top.
        const bool near = own && reached &&
                          i + 10 >= std::min(*own, *reached) && i <= std::max(*own, *reached) + 10;
        // A player in the ranking gets the top places plus that window; one who has not scored yet
        // has no row and gets the first 20.
        const bool shown = own ? (i < static_cast<std::size_t>(_rules->topPlaces) || near) : i < 20;
        if (!shown) continue;
        const auto place = static_cast<std::int64_t>(i) + 1;
        // The keys count the rows sent, without gaps, while the place keeps the true rank. In the
        // example above, key "3" holds place 51, after the three top places.
        users[std::to_string(users.size())] =
            climb && own && i == *own
                ? Row(*ranking[i], place, static_cast<std::int64_t>(*reached) + 1, before->second)
                : Row(*ranking[i], place);
    }
    entry["users"] = std::move(users);
    if (tournament) entry["mtime"] = _mtime;
    if (!tournament) {
        boost::json::object top;
        for (std::size_t i = 0; i < ranking.size() && i < 5; ++i)
            top[std::to_string(i)] = Row(*ranking[i], static_cast<std::int64_t>(i) + 1);
        entry["firstFiveUsers"] = std::move(top);
    }
    return entry;
}

// Covers finished periods only, since Complete is what fills _results. A result stays listed,
// across later periods too, until its collected flag is set.
boost::json::object Competition::Awards(const std::string& externalId) const {
    boost::json::object awards;
    const auto found = _results.find(externalId);
    if (found == _results.end()) return awards;
    // Relies on the lowest league being the last in the rules.
    const int bronze = static_cast<int>(_rules->leagues.size()) - 1;
    for (const auto& [id, result] : found->second) {
        if (result.collected) continue;
        awards[std::to_string(id)] = {{_rules->resultIdKey, id},
                                      {"place", result.place},
                                      {"totalUsers", result.totalUsers},
                                      // No league reached: an empty league, which the client's
                                      // end reward reads as "no place" (not a zero-award "other").
                                      {"league", result.league < 0 ? boost::json::object()
                                                                   : League(result.league, result.totalUsers)},
                                      {"minLeague", League(bronze, result.totalUsers)}};
    }
    return awards;
}

// Null when the player has no result for that period; one already collected is still returned, so
// the caller has to look at the flag. The pointer leads to the stored result, so changes through
// it last, and later insertions into the maps don't invalidate it.
CompetitionResult* Competition::FindResult(const std::string& externalId, std::int64_t id) {
    const auto found = _results.find(externalId);
    if (found == _results.end()) return nullptr;
    const auto result = found->second.find(id);
    return result == found->second.end() ? nullptr : &result->second;
}

// Answers the same shape for a player without history: zero counts and an empty list. Entries keep
// the order in which they were added and are not sorted by date.
boost::json::object Competition::History(const std::string& externalId) const {
    boost::json::object places{{"place1", 0}, {"place2", 0}, {"place3", 0}, {"platinum", 0},
                               {"gold", 0},   {"silver", 0}, {"bronze", 0}, {"count", 0}};
    boost::json::object history;
    const auto found = _history.find(externalId);
    if (found != _history.end())
        for (const auto& result : found->second) {
            const std::string code =
                result.league < 0 ? "other" : _rules->leagues[static_cast<std::size_t>(result.league)].code;
            // A code without a preset counter, such as "other", adds to "count" but to no place of
            // its own.
            if (places.contains(code)) places[code] = places[code].as_int64() + 1;
            places["count"] = places["count"].as_int64() + 1;
            // An entry's own award goes first. Otherwise it is looked up again from the rules by
            // league index, so changing the league tables also changes what old entries answer.
            const boost::json::value award =
                result.award ? boost::json::value(*result.award) : League(result.league, result.totalUsers).at("award");
            history[std::to_string(history.size())] = {{_rules->historyIdKey, result.id},
                                                       {"league", code},
                                                       {"place", result.place},
                                                       {"dateEnd", result.dateEnd},
                                                       {"award", award}};
        }
    return {{"places", std::move(places)}, {"history", std::move(history)}};
}

// Writes to _history alone. Awards and FindResult read _results, so nothing added here can be
// collected.
void Competition::AppendHistory(const std::string& externalId, const std::vector<CompetitionResult>& results) {
    auto& history = _history[externalId];
    history.insert(history.end(), results.begin(), results.end());
}

// -1 and none mean different things: "other" is a valid finish below the leagues, while none marks
// an unknown code, which ParseHistoryResults refuses.
std::optional<int> Competition::LeagueIndex(std::string_view code) const {
    if (code == "other") return -1;
    for (std::size_t i = 0; i < _rules->leagues.size(); ++i)
        if (_rules->leagues[i].code == code) return static_cast<int>(i);
    return std::nullopt;
}

// Stops at the first bad entry and returns none, dropping the entries already read, so a caller
// gets the whole list or nothing. An empty array is valid and gives an empty list.
std::optional<std::vector<CompetitionResult>> ParseHistoryResults(const Competition& competition,
                                                                  std::string_view text, std::string& error) {
    boost::system::error_code failed;
    const boost::json::value parsed = boost::json::parse(text, failed);
    if (failed || !parsed.is_array()) {
        error = "\"results\" must be a JSON array";
        return std::nullopt;
    }
    // Accepts JSON integers that fit in 64 signed bits. The parser keeps 5 as an integer, but 5.0
    // and 5e0 become doubles and are refused, as is an integer above the signed maximum.
    const auto whole = [](const boost::json::value* value) -> std::optional<std::int64_t> {
        if (!value) return std::nullopt;
        if (value->is_int64()) return value->as_int64();
        if (value->is_uint64() && value->as_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(value->as_uint64());
        return std::nullopt;
    };
    std::vector<CompetitionResult> results;
    const std::int64_t length = competition.Rules().lengthSeconds;
    for (const auto& entry : parsed.as_array()) {
        const auto* fields = entry.if_object();
        // Each entry before this one added a result, so the size of the list is the index of the
        // failing entry, counted from 0.
        const auto fail = [&](const std::string& why) {
            error = "result " + std::to_string(results.size()) + ": " + why;
            return std::nullopt;
        };
        if (!fields) return fail("not an object");
        const auto* code = fields->if_contains("league");
        const auto league = code && code->is_string() ? competition.LeagueIndex(code->as_string()) : std::nullopt;
        if (!league) return fail("\"league\" is not a league of the tournament");
        const auto place = whole(fields->if_contains("place"));
        if (!place || *place < 0) return fail("\"place\" must be a whole number of at least 0");
        const auto end = whole(fields->if_contains("dateEnd"));
        if (!end) return fail("\"dateEnd\" must be a whole number of Unix seconds");
        const auto* award = fields->if_contains("award");
        if (award && !award->is_object()) return fail("\"award\" must be an object");
        // Dates are turned into period ids with the same rounding down as StartPeriod, from the
        // second before the end, because an end belongs to the next period. An end of 172800 gives
        // 172799 / 86400 = 1, the day that started at 86400; an end of 0 gives -1.
        CompetitionResult result;
        // The period the end closes: the day before the end's midnight.
        result.id = (*end - 1 >= 0 ? *end - 1 : *end - length) / length;
        result.place = *place;
        // The generated participants plus the player, 200 for the tournament. The place is not
        // checked against this total.
        result.totalUsers = competition.Rules().generatedUsers + 1;
        result.league = *league;
        result.dateEnd = *end;
        result.collected = true;
        // Without an award the optional stays empty, which makes History fall back on the
        // league's.
        if (award) result.award = award->as_object();
        results.push_back(std::move(result));
    }
    return results;
}

// Both competitions are built before the body asks them for ids and names, but neither is started;
// the first Of does that.
CompetitionState::CompetitionState(ServerState& state)
    : _tournament(CompetitionRules::Of(CompetitionKind::Tournament), state.seed),
      _leaderboard(CompetitionRules::Of(CompetitionKind::Leaderboard), state.seed) {
    // The generated participants are users the game knows by name.
    auto& store = state.Part<Accounts::AccountStore>();
    // Ids that already have an account or a profile are left as they are. The second bound matters
    // if there are ever fewer names than ids: the remaining ids then get no profile.
    for (const Competition* competition : {&_tournament, &_leaderboard}) {
        const auto ids = competition->BotIds();
        for (std::size_t i = 0; i < ids.size() && i < competition->BotNames().size(); ++i)
            if (!store.Find(ids[i]) && !store.Profile(ids[i]))
                store.SetProfile(ids[i], {{"idExternal", ids[i]}, {"firstName", competition->BotNames()[i]}});
    }
}

// Follows the system's wall clock, so a change to that moves the competitions just as the test
// offset does.
std::int64_t CompetitionState::Now() const {
    const auto real =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return real + _offset;
}

// Reading a competition can therefore end its period and start another. Ask again for each request
// instead of keeping the reference, which would go on showing a period that is already over.
Competition& CompetitionState::Of(CompetitionKind kind) {
    Competition& competition = kind == CompetitionKind::Tournament ? _tournament : _leaderboard;
    competition.Advance(Now());
    return competition;
}

bool CompetitionState::RecordRoundAward(const std::string& externalId, std::int64_t roundId,
                                        std::int64_t rating, std::int64_t stars) {
    // The insert is both the check and the mark: the second award for the same player and round
    // finds the pair present and adds nothing. Pairs are kept across periods, so a round repeated
    // the next day is refused as well.
    if (!_countedRounds.insert({externalId, roundId}).second) return false;
    // Of runs first, so the points land in the period of the moment they are recorded, after any
    // finished period has been ranked without them.
    Of(CompetitionKind::Tournament).AddPoints(externalId, rating);
    Of(CompetitionKind::Leaderboard).AddPoints(externalId, stars);
    return true;
}

// Takes no lock of its own. The caller must hold the state's mutex, as the award route does.
bool RecordRoundAward(ServerState& state, const std::string& externalId, std::int64_t roundId,
                      std::int64_t rating, std::int64_t stars) {
    return state.Part<CompetitionState>().RecordRoundAward(externalId, roundId, rating, stars);
}

}  // namespace Server::Game

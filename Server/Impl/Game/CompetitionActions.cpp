// The competitions' six actions: the load ("type_action" and the list of the competitions the
// client holds, with their "scores" and stamps), the award collection ("ids") and the history,
// each for the tournaments and the leaderboards, behind the session check. A malformed parameter
// gets the BAD_PARAMETER envelope.
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/CompetitionState.h"
#include "Server/Impl/Game/GameContent.h"

#include <map>
#include <set>
#include <sstream>

namespace Server::Game {
namespace {

using Accounts::Account;

// Checked on the raw text, before any parsing work is spent on it.
constexpr std::size_t kMaxListText = 16 * 1024;
constexpr std::size_t kMaxListEntries = 10;
constexpr std::size_t kMaxCollectIds = 20;
constexpr const char* kNotYourResult = "NOT_YOUR_RESULT";

// Eighteen digits always fit a signed 64-bit integer, whose maximum has nineteen. Signs, spaces
// and the empty text are refused.
bool IsDecimalId(std::string_view text) {
    if (text.empty() || text.size() > 18) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Refuses doubles even when they have no fraction: 5 passes, 5.0 does not. An unsigned value
// passes only up to INT64_MAX, so the cast cannot change it.
std::optional<std::int64_t> WholeNumber(const boost::json::value& value) {
    if (value.is_int64()) return value.get_int64();
    if (value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(value.get_uint64());
    return std::nullopt;
}

// Splits at commas without trimming: "a,b" gives "a" and "b", while "a, b" would give " b" with
// its space, which no plain member name matches.
std::set<std::string> Names(const std::string& commaSeparated) {
    std::set<std::string> names;
    std::stringstream in(commaSeparated);
    for (std::string name; std::getline(in, name, ',');) names.insert(name);
    return names;
}

// The list parameter: an object of at most 10 decimal ids, each an object of whole numbers under
// the twin's member names. Nothing, with `why`, otherwise.
std::optional<boost::json::object> ReadList(const std::string& text, const CompetitionRules& rules,
                                            std::string& why) {
    if (text.size() > kMaxListText) {
        why = "is longer than 16 KiB";
        return std::nullopt;
    }
    // With an error code the parser reports bad JSON through `ec` instead of throwing, so it ends
    // in the same refusal as a value that is no object.
    boost::system::error_code ec;
    auto parsed = boost::json::parse(text, ec);
    if (ec || !parsed.is_object()) {
        why = "is not a JSON object";
        return std::nullopt;
    }
    auto& list = parsed.as_object();
    if (list.size() > kMaxListEntries) {
        why = "holds more than 10 entries";
        return std::nullopt;
    }
    // Built once for the whole list, as the same names apply to every entry.
    const auto allowed = Names(rules.memberNames);
    for (const auto& [id, entry] : list) {
        const std::string name(id);
        if (!IsDecimalId(name)) {
            why = "has an entry \"" + name + "\" that is not a decimal id";
            return std::nullopt;
        }
        if (!entry.is_object()) {
            why = "has an entry \"" + name + "\" that is not an object";
            return std::nullopt;
        }
        for (const auto& [member, value] : entry.as_object()) {
            const std::string key(member);
            if (!allowed.contains(key)) {
                why = "has an unknown member \"" + key + "\" in \"" + name + "\"";
                return std::nullopt;
            }
            const auto number = WholeNumber(value);
            // Only "scores" has a lower bound; any other allowed member may be negative. A -1 is
            // thus refused as "scores" and accepted elsewhere.
            if (!number || (key == "scores" && *number < 0)) {
                why = "has a \"" + key + "\" in \"" + name + "\" that is not a whole number" +
                      (key == "scores" ? " of at least 0" : "");
                return std::nullopt;
            }
        }
    }
    // `list` is a reference into `parsed`, so without the move the object would be copied into the
    // result.
    return std::move(list);
}

// Checks both parameters before touching the competition, so a malformed request records nothing.
// Then the client's scores go in, the competition is described, and the placement is marked as
// shown.
ActionReply Load(CompetitionKind kind, const ActionRequest& request, ServerState& state, Account& account) {
    const auto& rules = CompetitionRules::Of(kind);
    const std::string& type = request.Required("type_action");
    if (type != "only_settings" && type != "with_users" && type != "get_result")
        return BadParameter(request, "type_action", "is none of only_settings, with_users, get_result");
    std::string why;
    const auto list = ReadList(request.Required(rules.listKey), rules, why);
    if (!list) return BadParameter(request, rules.listKey, why);

    auto& competition = state.Part<CompetitionState>().Of(kind);
    // ReadList checks every entry, but only the one under the current competition's id is used;
    // entries for other competitions are ignored. The lookup is by exact text, so the id must be
    // written without leading zeros.
    if (const auto* entry = list->if_contains(std::to_string(competition.Id())))
        if (const auto* scores = entry->as_object().if_contains("scores"))
            competition.RecordClientScores(account.externalId, *WholeNumber(*scores));

    boost::json::object competitions;
    competitions[std::to_string(competition.Id())] =
        competition.Describe(account.externalId, type == "only_settings");
    // Comes after Describe, so the reply is built before the placement is marked. A settings-only
    // load does not mark it.
    if (type != "only_settings") competition.PlacementShown(account.externalId);
    return SuccessReply(
        {{rules.listKey, std::move(competitions)}, {"awards", competition.Awards(account.externalId)}});
}

// "ids": a JSON array of at most 20 whole numbers.
std::optional<std::vector<std::int64_t>> ReadIds(const std::string& text) {
    boost::system::error_code ec;
    const auto parsed = boost::json::parse(text, ec);
    // An empty array is accepted and leads to a successful reply with no awards.
    if (ec || !parsed.is_array() || parsed.as_array().size() > kMaxCollectIds) return std::nullopt;
    std::vector<std::int64_t> ids;
    for (const auto& value : parsed.as_array()) {
        const auto id = WholeNumber(value);
        // One bad element refuses the whole list: [3, "4"] collects nothing, not even 3.
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

// Adds to the first record whose code is "single_daub", whatever its key: 2 held and 3 won make 5.
// An amount of 0 returns early, so that an award without boosters creates no record.
void PayBoosters(Account& account, std::int64_t amount) {
    if (amount <= 0) return;
    auto& powerUps = account.player["powerUps"];
    if (!powerUps.is_object()) powerUps = boost::json::object{};
    for (auto& [key, booster] : powerUps.as_object())
        if (booster.is_object() && booster.as_object().contains("code") &&
            booster.at("code") == "single_daub") {
            auto& stored = booster.as_object()["amount"];
            // An amount that is missing or not a number counts as 0.
            stored = (stored.is_number() ? IntOf(stored) : 0) + amount;
            return;
        }
    // Reached only when no record carries the code.
    powerUps.as_object()["1"] = {{"id", 1}, {"code", "single_daub"}, {"amount", amount}};
}

// Works in two passes: the first checks that every id belongs to the player, the second pays. One
// foreign id therefore refuses the request before anything is paid.
ActionReply Collect(CompetitionKind kind, const ActionRequest& request, ServerState& state,
                    Account& account) {
    const auto ids = ReadIds(request.Required("ids"));
    if (!ids) return BadParameter(request, "ids", "is not a JSON array of up to 20 whole numbers");
    auto& competition = state.Part<CompetitionState>().Of(kind);
    for (const auto id : *ids)
        if (!competition.FindResult(account.externalId, id))
            return ErrorReply(kNotYourResult, "No result " + std::to_string(id) + " belongs to the player",
                              request.action);

    boost::json::object awards;
    for (const auto id : *ids) {
        // Not null here, since the first pass found a result for each of these ids.
        auto* result = competition.FindResult(account.externalId, id);
        std::int64_t credits = 0;
        std::int64_t boosters = 0;
        // A negative league stands outside the list of leagues and earns nothing. Such a result is
        // still marked as collected below and answered with zeros.
        if (!result->collected && result->league >= 0) {
            const auto& league = competition.Rules().leagues[static_cast<std::size_t>(result->league)];
            credits = league.credits;
            boosters = league.boosters;
        }
        // The flag makes collecting repeatable without paying twice: an id sent again in a later
        // request succeeds with 0 credits and 0 boosters.
        if (!result->collected) {
            result->collected = true;
            const auto* stored = account.player.if_contains("credits");
            account.player["credits"] = (stored ? IntOf(*stored) : 0) + credits;
            PayBoosters(account, boosters);
        }
        awards[std::to_string(id)] = {{"credits", credits}, {"boosters", boosters}};
    }
    state.Part<Accounts::AccountStore>().Save();
    return SuccessReply({{"awards", std::move(awards)}});
}

// Changes nothing itself and passes on what the competition returns for this player.
ActionReply History(CompetitionKind kind, const ActionRequest&, ServerState& state, Account& account) {
    return SuccessReply(state.Part<CompetitionState>().Of(kind).History(account.externalId));
}

// The registered handlers take no kind, so these templates fix it at compile time:
// &LoadOf<Tournament> is an ordinary function with the signature RequireSession is given
// elsewhere, and both kinds share one body.
template <CompetitionKind Kind>
ActionReply LoadOf(const ActionRequest& request, ServerState& state, Account& account) {
    return Load(Kind, request, state, account);
}
template <CompetitionKind Kind>
ActionReply CollectOf(const ActionRequest& request, ServerState& state, Account& account) {
    return Collect(Kind, request, state, account);
}
template <CompetitionKind Kind>
ActionReply HistoryOf(const ActionRequest& request, ServerState& state, Account& account) {
    return History(Kind, request, state, account);
}

}  // namespace

// Load asks for its list under rules.listKey, so the list name in each load entry has to agree
// with the CompetitionRules of that kind.
void RegisterCompetitionActions(GameActionRegistry& registry) {
    using enum CompetitionKind;
    registry.Add({Script::kGame,
                  "loadTournaments",
                  {"type_action", "tournaments"},
                  RequireSession(&LoadOf<Tournament>)});
    registry.Add(
        {Script::kGame, "collectTournamentsReward", {"ids"}, RequireSession(&CollectOf<Tournament>)});
    registry.Add({Script::kGame, "getTournamentsUsersPlaces", {}, RequireSession(&HistoryOf<Tournament>)});
    registry.Add({Script::kGame,
                  "loadLeaderBoards",
                  {"type_action", "leaderboards"},
                  RequireSession(&LoadOf<Leaderboard>)});
    registry.Add(
        {Script::kGame, "collectLeaderBoardsReward", {"ids"}, RequireSession(&CollectOf<Leaderboard>)});
    registry.Add({Script::kGame, "getLeaderBoardsUsersPlaces", {}, RequireSession(&HistoryOf<Leaderboard>)});
}

}  // namespace Server::Game

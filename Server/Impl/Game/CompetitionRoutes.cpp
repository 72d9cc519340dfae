/*
 * Wires test-only HTTP calls straight into the server state's competitions, so a test can move
 * time, hand out points and plant past results without playing. The handlers that take a form
 * decode and check it before they take the state mutex, then do their work and write the reply
 * under it. Bad input is answered with 400 and leaves the state as it was.
 */
#include "Server/Impl/Game/CompetitionRoutes.h"

#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/CompetitionState.h"
#include "Server/Impl/RouteReplies.h"

#include <boost/json.hpp>

namespace Server::Game {
namespace {

// The LL suffix makes the product 64-bit: 100 years of 365 days is 3,153,600,000 seconds, which a
// 32-bit int can't hold.
constexpr std::int64_t kMaxClockStep = 100LL * 365 * 24 * 60 * 60;

// The first field of that name decides, and a missing one gives none. The "eid" and "results"
// loops below differ: there the last duplicate wins.
std::optional<std::int64_t> NumberField(const Platform::Http::FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return ParseDecimal(value);
    return std::nullopt;
}

}  // namespace

void AddCompetitionRoutes(httplib::Server& http, ServerState& state) {
    http.Post("/_test/competitions/clock", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        const auto seconds = fields ? NumberField(*fields, "seconds") : std::nullopt;
        if (!seconds || *seconds < -kMaxClockStep || *seconds > kMaxClockStep)
            return WriteControl(res, 400, "\"seconds\" must be a whole number within 100 years");
        std::lock_guard lock(state.mutex);
        state.Part<CompetitionState>().AdvanceClock(*seconds);
        WriteControl(res, 200);
    });
    http.Post("/_test/competitions/award", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return WriteControl(res, 400, "the body is not a well-formed form");
        std::string eid;
        for (const auto& [key, value] : *fields)
            if (key == "eid") eid = value;
        const auto round = NumberField(*fields, "round");
        // A rating or stars left out counts as 0, which AddPoints ignores, so one request can feed
        // just one of the competitions. The round id is used up all the same.
        const auto rating = NumberField(*fields, "rating").value_or(0);
        const auto stars = NumberField(*fields, "stars").value_or(0);
        if (eid.empty() || !round) return WriteControl(res, 400, "\"eid\" and \"round\" are required");
        std::lock_guard lock(state.mutex);
        if (!RecordRoundAward(state, eid, *round, rating, stars))
            return WriteControl(res, 409, "the round was counted");
        WriteControl(res, 200);
    });
    http.Post("/_test/competitions/history", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return WriteControl(res, 400, "the body is not a well-formed form");
        std::string eid, results;
        for (const auto& [key, value] : *fields) {
            if (key == "eid") eid = value;
            if (key == "results") results = value;
        }
        if (eid.empty()) return WriteControl(res, 400, "\"eid\" is required");
        std::lock_guard lock(state.mutex);
        if (!state.Part<Accounts::AccountStore>().Find(eid)) return WriteControl(res, 404, "no such account");
        auto& tournament = state.Part<CompetitionState>().Of(CompetitionKind::Tournament);
        std::string error;
        // The whole array is parsed before anything is appended, so one bad entry leaves the
        // history unchanged.
        const auto parsed = ParseHistoryResults(tournament, results, error);
        if (!parsed) return WriteControl(res, 400, error);
        tournament.AppendHistory(eid, *parsed);
        WriteControl(res, 200);
    });
    http.Get("/_test/competitions/account", [&state](const httplib::Request& req, httplib::Response& res) {
        const std::string eid = req.get_param_value("eid");
        std::lock_guard lock(state.mutex);
        // The pointer leads into the shared store, so the lock must be held until the player is
        // serialized.
        const auto* account = state.Part<Accounts::AccountStore>().Find(eid);
        if (!account) return WriteControl(res, 404, "no such account");
        res.set_content(boost::json::serialize(account->player), kJsonContent);
    });
}

}  // namespace Server::Game

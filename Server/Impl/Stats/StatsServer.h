#pragma once
// The statistics server: POST /stats/ takes one signed event per request.
//
//   form   "v", "network", "lang", "vendor", "cpv", "action" = "send", "method", "cmpd", "e" = "1",
//          exactly these, in this order
//   cmpd   Base64 of one zlib stream holding one JSON object: the event's parameters, "sig" among
//          them; its "method" equals the form's, its "cid" the served STATISTIC_CID
//   sig    MD5 (lower-case hex) of key=value pairs of the other members, keys in byte order, no
//          separator, then the statistics salt. Values as the client signed them: null "", texts
//          as they are, integers in decimal, and "cost" (the one single-precision value) read as
//          a float and written with 7 significant digits whatever its JSON form ("16777216" is
//          signed "1.677722E+07")
//   method a known event code
//
// Every answer is HTTP 200: {"result":true}, or an "error" envelope with BAD_SIGNATURE or
// BAD_PARAMETER (the client does not read the reply, and an HTTP error would tell the player the
// connection was lost). Each request is recorded for the tests (server "stats", action "send")
// and can be faulted like the others.
//   GET /_test/stats/events  {"accepted":[{"method","members":{...in order}}],"refused":[{"code","reason"}]}
// POST /_test/reset forgets them with the rest of the state.
#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/Game/GameAction.h"
#include "Server/Impl/ServerState.h"

#include <boost/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Server::Stats {

inline constexpr const char* kAction = "send";

struct StatsEvent {
    std::string method;
    boost::json::object members;  // as sent, "sig" included
};

struct StatsRefusal {
    std::string code;    // "BAD_SIGNATURE" or "BAD_PARAMETER"
    std::string reason;
};

struct StatsVerdict {
    std::optional<StatsEvent> accepted;
    StatsRefusal refusal;  // when not accepted
};

// Checks one request's form against the client id and the salt.
StatsVerdict CheckEvent(const std::optional<Platform::Http::FormFields>& fields, const std::string& cid,
                        const std::string& salt);

// The events received since the last reset, accepted and refused, in arrival order.
class StatsLog {
public:
    explicit StatsLog(ServerState&) {}
    void Add(const StatsVerdict& verdict);
    std::string Json() const;

private:
    std::vector<StatsEvent> _accepted;
    std::vector<StatsRefusal> _refused;
};

// Answers one POST /stats/ (under the state's mutex), always with HTTP 200.
Game::ActionReply HandleStats(ServerState& state, const std::optional<Platform::Http::FormFields>& fields);

}  // namespace Server::Stats

#pragma once
// The competitions' test controls on the HTTP server: POST "/_test/competitions/clock"
// ("seconds": moves the competitions' clock, forward or back), POST "/_test/competitions/award"
// ("eid", "round", "rating", "stars": a round's award as the round server hands it out), POST
// "/_test/competitions/history" ("eid", "results": a JSON array of past tournament results with
// their awards, appended to the account's history) and GET
// "/_test/competitions/account?eid=..." (the account's raw player keys). Narrow header: only the
// server's assembly includes it.
#include "Server/Impl/ServerState.h"

#include <httplib.h>

namespace Server::Game {

void AddCompetitionRoutes(httplib::Server& http, ServerState& state);

}  // namespace Server::Game

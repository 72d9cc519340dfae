#pragma once
// The competitions' test controls on the HTTP server: POST "/_test/competitions/clock"
// ("seconds": moves the competitions' clock, forward or back), POST "/_test/competitions/award"
// ("eid", "round", "rating", "stars": a round's award as the round server hands it out) and GET
// "/_test/competitions/account?eid=..." (the account's raw player keys). Narrow header: only the
// server's assembly includes it.
#include "Server/Impl/ServerState.h"

#include <httplib.h>

namespace Server::Game {

void AddCompetitionRoutes(httplib::Server& http, ServerState& state);

}  // namespace Server::Game

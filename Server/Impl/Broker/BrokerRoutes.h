#pragma once
// The round servers' routes on the HTTP server: GET "/broker/<id>/<action>" (the query fields in
// their order), and the test controls POST "/_test/broker/step" ("seconds": moves the round clock)
// POST "/_test/broker/state" ("brokerId", "state": the state the game data reports), POST
// "/_test/broker/round" (fixes a room's next round, the form of Broker/FixedRound.h) and POST
// "/_test/broker/clock" ("mode" "roomState": one second per room-state request; "stepped").
// A bad value gets {"ok":false,"error":"..."} with status 400.
// Narrow header: only the server's assembly includes it.
#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/RouteReplies.h"
#include "Server/Impl/ServerState.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace Server::Broker {

void AddBrokerRoutes(httplib::Server& http, ServerState& state, RouteIntercept intercept);

}  // namespace Server::Broker

#pragma once
// Test controls of the game server's clock, configuration and accounts:
// - POST "/_test/clock": "set" (unix seconds) stops the clock there; "advance" (seconds, may be
//   negative) moves it on from where it reads now and stops it there. The clock runs with real
//   time again after "/_test/reset".
// - POST "/_test/config": the body is a JSON object of "gameConfig" keys the served section holds,
//   or "VERSIONS_INFO" ({"minimum"|"released"|"allowed": text}, each replacing that bound); they
//   are served so in "getGameData" and "getClientVersions" until "/_test/reset". Anything else
//   (no JSON object, an unknown key, a bad bound) is refused whole with 400.
// - POST "/_test/account": "id" (the external id) and "keys" (a JSON object): each key replaces
//   the account's raw player key of that name ("collections", "activeEpisode", "items", bonus
//   times, ...); the account is saved. GET "/_test/account?id=..." answers the raw player keys, with the
//   dynamic link parameters the account call kept as "additional_data" when it holds some.
// A bad field gets {"ok": false, "error"} with status 400, an unknown account 404.
// Narrow header: only the server's assembly includes it.
#include "Server/Impl/ServerState.h"

#include <httplib.h>

namespace Server::Testing {

void AddAccountTestRoutes(httplib::Server& http, ServerState& state);

}  // namespace Server::Testing

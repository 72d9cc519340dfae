#pragma once
// Test controls of the game server's state, for tests that need a given day or account:
//   POST /_test/clock    "set" (unix seconds) or "advance" (seconds, may be negative): the game
//                        server's clock (its "SERVER_TIME", the quests' days and times) stops
//                        following real time and reads the set time from then on;
//   POST /_test/account  "id" (external id), "key", "value" (JSON text): sets one raw player key
//                        of the account ("level", "items", "quests", ...).
// Both answer {"ok":true} or 400 with {"ok":false,"error":...}. A reset brings back the real clock.
#include "Server/Impl/ServerState.h"

namespace httplib {
class Server;
}

namespace Server::Testing {

void AddGameStateControls(httplib::Server& http, ServerState& state);

}  // namespace Server::Testing

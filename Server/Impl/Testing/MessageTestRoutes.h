#pragma once
// Test controls of the message centre's inboxes:
// - POST "/_test/messages": "id" (an account's external id) and "message" (a JSON object): puts
//   the message in the account's inbox under a new id, sent now, as "send_message" would; answers
//   {"ok": true, "messageId": n}. A social test user who has not connected yet gets its account
//   first, as its first connect would make it (with the fixture's messages) from a new player.
// - GET "/_test/messages?id=...": the account's inbox, as "get_messages" answers it.
// A bad field gets {"ok": false, "error"} with status 400, an unknown account 404.
// Narrow header: only the server's assembly includes it.
#include "Server/Impl/ServerState.h"

#include <httplib.h>

namespace Server::Testing {

void AddMessageTestRoutes(httplib::Server& http, ServerState& state);

}  // namespace Server::Testing

#pragma once
// The chat server's routes: POST "/chat/" (the path of the served CHAT_URL, "{base}chat/"; any
// other method answers 405 with an error envelope), and the test controls POST
// "/_test/chat/message" ("lang", "idExternal", "nickName", "message": a line from anyone) and
// POST "/_test/chat/clear" (every channel emptied). Narrow header: only the server's assembly
// includes it.
#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/RouteReplies.h"
#include "Server/Impl/ServerState.h"

#include <httplib.h>

#include <functional>
#include <optional>
#include <string>

namespace Server::Chat {

void AddChatRoutes(httplib::Server& http, ServerState& state, RouteIntercept intercept);

}  // namespace Server::Chat

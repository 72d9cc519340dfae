/*
 * Connects the chat and its two test controls to the HTTP server. A chat request is decoded,
 * offered to the intercept and, if that leaves it alone, handed to the one ChatServer in the
 * shared state, whose answer is written back. The handlers hold a reference to that state, so it
 * must outlive the server, and they lock its mutex before touching the chat server.
 */
#include "Server/Impl/Chat/ChatRoutes.h"

#include "Server/Impl/Chat/ChatServer.h"
#include "Server/Impl/Game/GameReply.h"
#include "Server/Impl/RouteReplies.h"

#include <boost/json.hpp>

#include <mutex>

namespace Server::Chat {
namespace {

// The first "act" wins, as it does in ChatServer::Handle, so the intercept and the handler agree
// on a form that repeats the field.
std::string ActOf(const std::optional<Platform::Http::FormFields>& fields) {
    if (fields)
        for (const auto& [name, value] : *fields)
            if (name == "act") return value;
    return {};
}

}  // namespace

void AddChatRoutes(httplib::Server& http, ServerState& state, RouteIntercept intercept) {
    const auto serve = [&state, intercept](const httplib::Request& req, httplib::Response& res) {
        const auto fields = req.method == "POST" ? Platform::Http::DecodeForm(req.body)
                                                 : std::optional<Platform::Http::FormFields>();
        const std::string act = ActOf(fields);
        const auto intercepted = intercept(req, res, act, fields);
        if (intercepted) return;
        if (req.method != "POST")
            return WriteReply(res, Game::ErrorReply(Game::ErrorCode::kMethodNotAllowed,
                                                    "The chat server takes form POSTs only", act, {}, 405));
        // Past the method check, absent fields can only mean a POST body that did not decode;
        // Handle answers that case itself.
        std::lock_guard lock(state.mutex);
        WriteReply(res, state.Part<ChatServer>().Handle(fields));
    };
    http.Post("/chat/", serve);
    // GET shares the handler so that it meets the intercept and then the 405 envelope, not the
    // library's own 404.
    http.Get("/chat/", serve);

    http.Post("/_test/chat/message", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return WriteControl(res, 400, "the body is not a well-formed form");
        std::map<std::string, std::string> values;
        // A repeated name keeps its last value here, whereas the chat route uses the first.
        for (const auto& [name, value] : *fields) values[name] = value;
        for (const char* name : {"lang", "idExternal", "nickName", "message"})
            if (!values.contains(name))
                return WriteControl(res, 400, std::string("\"") + name + "\" is missing");
        std::lock_guard lock(state.mutex);
        state.Part<ChatServer>().AddLine(values["lang"], values["idExternal"], values["nickName"], values["message"]);
        WriteControl(res, 200);
    });
    http.Post("/_test/chat/clear", [&state](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(state.mutex);
        state.Part<ChatServer>().Clear();
        WriteControl(res, 200);
    });
}

}  // namespace Server::Chat

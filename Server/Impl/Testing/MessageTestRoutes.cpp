#include "Server/Impl/Testing/MessageTestRoutes.h"

#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/MessageInbox.h"
#include "Server/Impl/RouteReplies.h"

#include <boost/json.hpp>

#include <string>

namespace Server::Testing {

void AddMessageTestRoutes(httplib::Server& http, ServerState& state) {
    http.Get("/_test/messages", [&state](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.get_param_value("id");
        std::lock_guard lock(state.mutex);
        const auto* account = state.Part<Accounts::AccountStore>().Find(id);
        if (!account) return WriteControl(res, 404, "no account \"" + id + "\"");
        res.status = 200;
        res.set_content(boost::json::serialize(Game::InboxMessages(*account)), kJsonContent);
    });
    http.Post("/_test/messages", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return WriteControl(res, 400, "the body is not a well-formed form");
        const std::string id = FieldOf(*fields, "id");
        boost::system::error_code ec;
        const boost::json::value message = boost::json::parse(FieldOf(*fields, "message"), ec);
        if (ec || !message.is_object()) return WriteControl(res, 400, "\"message\" is not a JSON object");
        std::lock_guard lock(state.mutex);
        auto& store = state.Part<Accounts::AccountStore>();
        auto* account = store.Find(id);
        if (!account) {
            // A social test user's account is made at its first connect, which a test may want to
            // find messages waiting: the control makes it now the same way (the fixture's messages
            // first), from a new player's keys, and the connect finds it.
            if (auto user = state.Part<Game::GameContent>().SocialTestUser(id))
                account = &Game::CreateSocialAccount(state, *user, id, state.Part<Game::GameContent>().NewPlayer(), "");
        }
        if (!account) return WriteControl(res, 404, "no account \"" + id + "\"");
        const std::int64_t messageId =
            Game::DeliverMessage(*account, message.as_object(), state.Part<Game::GameContent>().UnixNow());
        store.Save();
        res.status = 200;
        res.set_content(boost::json::serialize(boost::json::object{{"ok", true}, {"messageId", messageId}}),
                        kJsonContent);
    });
    // Two accounts the social network makes friends (gifts go only between friends), until the
    // reset: `id` and `friend`, external ids.
    http.Post("/_test/friends", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return WriteControl(res, 400, "the body is not a well-formed form");
        const std::string id = FieldOf(*fields, "id");
        const std::string other = FieldOf(*fields, "friend");
        if (id.empty() || other.empty() || id == other)
            return WriteControl(res, 400, "\"id\" and \"friend\" name two accounts");
        std::lock_guard lock(state.mutex);
        state.Part<Game::GameContent>().MakeFriends(id, other);
        res.status = 200;
        res.set_content(boost::json::serialize(boost::json::object{{"ok", true}}), kJsonContent);
    });
}

}  // namespace Server::Testing

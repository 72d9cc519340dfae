/*
 * Gives tests one handler that stops the game clock at a chosen second and one that writes a
 * single raw key of an account. Both check the form before taking the state's mutex and keep it
 * until the reply is written. Answer builds the replies of both.
 */
#include "Server/Impl/Testing/GameStateControls.h"

#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"

#include <httplib.h>
#include <boost/json.hpp>

namespace Server::Testing {
namespace {

// An empty error means success, with status 200 and only "ok". Any text makes it a 400, an unknown
// account included.
void Answer(httplib::Response& res, const std::string& error = {}) {
    res.status = error.empty() ? 200 : 400;
    boost::json::object body{{"ok", error.empty()}};
    if (!error.empty()) body["error"] = error;
    res.set_content(boost::json::serialize(body), "application/json; charset=utf-8");
}

std::optional<std::string> FieldOf(const Platform::Http::FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return std::nullopt;
}

}  // namespace

void AddGameStateControls(httplib::Server& http, ServerState& state) {
    http.Post("/_test/clock", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return Answer(res, "the body is not a well-formed form");
        const auto set = FieldOf(*fields, "set");
        const auto advance = FieldOf(*fields, "advance");
        // True when both or neither are given. Presence is judged before parsing, so an unreadable
        // value still counts as given.
        if (set.has_value() == advance.has_value()) return Answer(res, "give one of \"set\" and \"advance\"");
        const auto seconds = Game::ParseDecimal(set ? *set : *advance);
        if (!seconds) return Answer(res, "the time is not a whole number of seconds");
        std::lock_guard lock(state.mutex);
        auto& content = state.Part<Game::GameContent>();
        // "advance" adds to the present reading, which may itself be a stopped one: after "set"
        // 1000, two advances of 60 end at 1120.
        const std::int64_t now = set ? *seconds : content.UnixNow() + *seconds;
        content.SetClock([now] { return now; });
        Answer(res);
    });
    http.Post("/_test/account", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return Answer(res, "the body is not a well-formed form");
        const auto id = FieldOf(*fields, "id");
        const auto key = FieldOf(*fields, "key");
        const auto value = FieldOf(*fields, "value");
        if (!id || !key || key->empty() || !value)
            return Answer(res, "\"id\", \"key\" and \"value\" are needed");
        boost::system::error_code ec;
        auto parsed = boost::json::parse(*value, ec);
        if (ec) return Answer(res, "\"value\" is not JSON");
        std::lock_guard lock(state.mutex);
        auto& store = state.Part<Accounts::AccountStore>();
        auto* account = store.Find(*id);
        if (!account) return Answer(res, "there is no account \"" + *id + "\"");
        // Takes any JSON value, null included, and adds the key when the account has none. Save
        // follows under the same lock, so no other holder of the mutex sees the change unsaved.
        account->player[*key] = std::move(parsed);
        store.Save();
        Answer(res);
    });
}

}  // namespace Server::Testing

/*
 * Registers handlers that let a test stop the clock, override configuration, and read or write an
 * account's raw player object. Each one reads its input before taking the state's mutex, then
 * holds the mutex until it returns, so a malformed request is refused before shared state is
 * touched. Changes go through the shared GameContent and AccountStore parts, which makes them
 * visible to whatever else uses those parts.
 */
#include "Server/Impl/Testing/AccountTestRoutes.h"

#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/RouteReplies.h"

#include <boost/json.hpp>

#include <charconv>
#include <optional>
#include <string>

namespace Server::Testing {
namespace {

// The first field of that name wins. A missing field gives none, which callers can tell from one
// given empty.
std::optional<std::string> FieldOf(const Platform::Http::FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return std::nullopt;
}

// The whole text must be one number: "-60" gives -60, while "", "+5", " 12", "12x" and a value
// beyond 64 bits give none.
std::optional<std::int64_t> Decimal(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc{} || end != text->data() + text->size()) return std::nullopt;
    return value;
}

}  // namespace

void AddAccountTestRoutes(httplib::Server& http, ServerState& state) {
    http.Post("/_test/clock", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return WriteControl(res, 400, "the body is not a well-formed form");
        const auto set = Decimal(FieldOf(*fields, "set"));
        const auto advance = Decimal(FieldOf(*fields, "advance"));
        // Equal presence means both or neither. A text Decimal could not read counts as absent
        // here.
        if (set.has_value() == advance.has_value())
            return WriteControl(res, 400, "give either \"set\" or \"advance\" as a whole number of seconds");
        std::lock_guard lock(state.mutex);
        auto& content = state.Part<Game::GameContent>();
        // With the clock reading 1000, "advance" of -60 gives 940. The reading is taken under the
        // lock, so two requests cannot advance from the same moment.
        const std::int64_t now = set ? *set : content.UnixNow() + *advance;
        if (now < 0) return WriteControl(res, 400, "the clock cannot go before 1970");
        // The lambda holds its own copy of the number, so the clock gives that same second until
        // another is set.
        content.SetClock([now] { return now; });
        WriteControl(res, 200);
    });
    http.Post("/_test/config", [&state](const httplib::Request& req, httplib::Response& res) {
        boost::system::error_code ec;
        const boost::json::value parsed = boost::json::parse(req.body, ec);
        if (ec || !parsed.is_object()) return WriteControl(res, 400, "the body is not a JSON object");
        std::lock_guard lock(state.mutex);
        // An empty error text means the override was accepted, and it selects the status.
        const std::string error = state.Part<Game::GameContent>().OverrideConfig(parsed.as_object());
        WriteControl(res, error.empty() ? 200 : 400, error);
    });
    http.Get("/_test/account", [&state](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.get_param_value("id");
        std::lock_guard lock(state.mutex);
        const auto* account = state.Part<Accounts::AccountStore>().Find(id);
        if (!account) return WriteControl(res, 404, "no account \"" + id + "\"");
        res.status = 200;
        // A copy, so "additional_data" is added to the answer and not to the account.
        boost::json::object answer = account->player;
        if (!account->additionalData.empty()) answer["additional_data"] = account->additionalData;
        res.set_content(boost::json::serialize(answer), kJsonContent);
    });
    http.Post("/_test/account", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return WriteControl(res, 400, "the body is not a well-formed form");
        const auto id = FieldOf(*fields, "id");
        const auto keys = FieldOf(*fields, "keys");
        if (!id || !keys) return WriteControl(res, 400, "\"id\" and \"keys\" are required");
        boost::system::error_code ec;
        const boost::json::value parsed = boost::json::parse(*keys, ec);
        if (ec || !parsed.is_object()) return WriteControl(res, 400, "\"keys\" is not a JSON object");
        std::lock_guard lock(state.mutex);
        auto& store = state.Part<Accounts::AccountStore>();
        auto* account = store.Find(*id);
        if (!account) return WriteControl(res, 404, "no account \"" + *id + "\"");
        // Keys that are not named keep their values. A null is stored as null and does not remove
        // the key.
        for (const auto& [key, value] : parsed.as_object()) account->player[key] = value;
        store.Save();
        WriteControl(res, 200);
    });
}

}  // namespace Server::Testing

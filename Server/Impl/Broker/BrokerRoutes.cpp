/*
 * Puts the round server on HTTP: one GET route that plays an action, and four test controls that
 * move its clock, set its reported state or fix a room's next round. The handlers decode and check
 * the form first, then take the state's mutex and hand over to the functions of BrokerServer.cpp,
 * which do not lock for themselves. A game call is answered with the action's own reply, a test
 * control through WriteControl.
 */
#include "Server/Impl/Broker/BrokerRoutes.h"

#include "Server/Impl/Broker/BrokerServer.h"
#include "Server/Impl/Broker/FixedRound.h"
#include "Server/Impl/Game/GameReply.h"
#include "Server/Impl/RouteReplies.h"

#include <boost/json.hpp>

#include <charconv>

namespace Server::Broker {
namespace {

// The whole text has to be one number that fits 64 bits: "12x", "+5", an empty text and an
// overflow give nullopt, while "-5" gives -5, so callers check the range.
std::optional<std::int64_t> Decimal(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// The handlers hold a reference to the state, so it must outlive the HTTP server; the intercept is
// copied.
void AddBrokerRoutes(httplib::Server& http, ServerState& state, RouteIntercept intercept) {
    http.Get(R"(/broker/(\d+)/([A-Za-z]+))",
             [&state, intercept](const httplib::Request& req, httplib::Response& res) {
                 const std::string action = req.matches[2];
                 // Decoded from the raw target to keep the fields' order and repeats:
                 // HandleBrokerCall refuses a field given twice and builds its replay key from the
                 // form as sent.
                 const auto question = req.target.find('?');
                 const auto fields = Platform::Http::DecodeForm(
                     question == std::string::npos ? std::string_view()
                                                   : std::string_view(req.target).substr(question + 1));
                 // Runs before the mutex is taken and sees a malformed query as an empty form;
                 // when it reports the call as handled, the response stays as it left it.
                 const auto intercepted = intercept(req, res, action, fields.value_or(Platform::Http::FormFields{}));
                 if (intercepted) return;
                 Game::ActionReply reply;
                 const auto id = Decimal(req.matches[1]);
                 // The route admits only digits, so the id fails here only when it is too large,
                 // such as 9223372036854775808.
                 if (!fields || !id) {
                     reply = Game::ErrorReply("1001", "The query is not well formed", action);
                 } else {
                     // One lock spans the whole call, because OnPlayer looks the session up again
                     // and throws if it has gone.
                     std::lock_guard lock(state.mutex);
                     reply = HandleBrokerCall(state, *id, action, *fields);
                 }
                 res.status = reply.status;
                 res.set_content(reply.body, reply.contentType);
             });
    http.Post("/_test/broker/step", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        const auto seconds = fields ? Decimal(FieldOf(*fields, "seconds")) : std::nullopt;
        if (!seconds || *seconds < 0 || *seconds > 100000)
            return WriteControl(res, 400, "\"seconds\" must be 0 to 100000");
        std::lock_guard lock(state.mutex);
        StepBrokerClock(state, *seconds);
        WriteControl(res, 200);
    });
    http.Post("/_test/broker/state", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        const auto id = fields ? Decimal(FieldOf(*fields, "brokerId")) : std::nullopt;
        if (!id) return WriteControl(res, 400, "\"brokerId\" must be a whole number");
        std::lock_guard lock(state.mutex);
        // A false result means an unknown id, hence 404 rather than 400.
        if (!SetBrokerState(state, *id, FieldOf(*fields, "state")))
            return WriteControl(res, 404, "no such round server");
        WriteControl(res, 200);
    });
    http.Post("/_test/broker/round", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return WriteControl(res, 400, "the form is not well formed");
        std::string error;
        const auto round = ParseFixedRound(*fields, error);
        if (!round) return WriteControl(res, 400, error);
        std::lock_guard lock(state.mutex);
        // Checks that need the room, such as its ball count, happen here under the lock; an empty
        // text means success.
        error = FixNextRound(state, *round);
        if (!error.empty()) return WriteControl(res, 400, error);
        WriteControl(res, 200);
    });
    http.Post("/_test/broker/clock", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        // A malformed form becomes an empty mode, which the next check refuses.
        const std::string mode = fields ? FieldOf(*fields, "mode") : std::string();
        if (mode != "roomState" && mode != "stepped")
            return WriteControl(res, 400, "\"mode\" must be \"roomState\" or \"stepped\"");
        std::lock_guard lock(state.mutex);
        SetRoomStateClock(state, mode == "roomState");
        WriteControl(res, 200);
    });
}

}  // namespace Server::Broker

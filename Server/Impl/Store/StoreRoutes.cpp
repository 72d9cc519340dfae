/*
 * Plays the store's side of product lists, purchases, pending orders and consumption, and lets a
 * test decide how the next purchase ends. Both routes work on the one StoreState part and touch it
 * only under the state's mutex. The test route leaves a planned outcome there, and the next
 * purchase picks it up, waits if told to, and then answers from the store as it stands after the
 * wait. Malformed requests get HTTP 400, while a purchase that does not go through is still a 200
 * with its outcome in the body.
 */
#include "Server/Impl/Store/StoreRoutes.h"

#include "Server/Impl/RouteReplies.h"
#include "Server/Impl/Store/StoreState.h"

#include <boost/json.hpp>

#include <cmath>
#include <sstream>

namespace Server::Store {
namespace {

namespace json = boost::json;

void Answer(httplib::Response& res, int status, const json::object& body) {
    res.status = status;
    res.set_content(json::serialize(body), kJsonContent);
}

void Refuse(httplib::Response& res, const std::string& error) {
    Answer(res, 400, {{"ok", false}, {"error", error}});
}

json::object OrderJson(const StoreState& store, const StoreOrder& order) {
    return {{"orderId", order.orderId}, {"productId", order.productId}, {"receipt", store.Receipt(order)}};
}

}  // namespace

void AddStoreRoutes(httplib::Server& http, ServerState& state, RouteIntercept intercept, StoreWait wait) {
    // The pattern admits just these four actions, which is why the code after the "pending" branch
    // can take the request for a consume. `state` is captured by reference and must outlive the
    // server's handlers.
    http.Post(R"(/store/(products|pending|purchase|consume))", [&state, intercept, wait](
                                                                   const httplib::Request& req,
                                                                   httplib::Response& res) {
        const std::string action = req.matches[1];
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return Refuse(res, "the body is not a well-formed form");
        // Declared before any lock is taken, so it is destroyed after the lock is released: a
        // planned cut runs once the answer is written and the mutex is free again.
        const auto intercepted = intercept(req, res, action, *fields);
        if (intercepted) return;
        const std::string device = FieldOf(*fields, "device");
        if (device.empty()) return Refuse(res, "the field \"device\" is missing");

        if (action == "purchase") {
            NextOrder next;
            {
                // The plan is copied out in a block of its own so that the mutex is released
                // before the wait; otherwise every other request needing the state would stall for
                // the whole delay.
                std::lock_guard lock(state.mutex);
                next = state.Part<StoreState>().TakeNextOrder();
            }
            // The store's dialog takes its time outside the lock, as a player would.
            if (next.outcome == "delay" && next.delaySeconds > 0) wait(next.delaySeconds);
            std::lock_guard lock(state.mutex);
            // Looked up again rather than kept from before the wait, since a reset in the meantime
            // destroys the parts and would leave an older reference dangling.
            auto& store = state.Part<StoreState>();
            const std::string id = FieldOf(*fields, "id");
            if (next.outcome == "cancel") return Answer(res, 200, {{"outcome", "cancel"}});
            // An id without a code is unavailable even when a failure was planned. No outcome and
            // "delay" both pass these tests and go on to an ordinary sale.
            if (next.outcome == "unavailable" || !store.CodeOf(id))
                return Answer(res, 200, {{"outcome", "unavailable"}});
            if (next.outcome == "fail") return Answer(res, 200, {{"outcome", "failed"}, {"reason", next.reason}});
            // A consumable with an open order on the device is not sold again until consumed.
            if (const StoreOrder* open = store.OpenOrder(device, id))
                return Answer(res, 200,
                              {{"outcome", "failed"},
                               {"reason", "DuplicateTransaction"},
                               {"order", OrderJson(store, *open)}});
            const StoreOrder& order = store.NewOrder(device, id);
            return Answer(res, 200, {{"outcome", "success"}, {"order", OrderJson(store, order)}});
        }

        std::lock_guard lock(state.mutex);
        auto& store = state.Part<StoreState>();
        if (action == "products") {
            json::array products;
            std::stringstream ids(FieldOf(*fields, "ids"));
            // Empty pieces are skipped, so "a,,b" lists two products and an empty field gives an
            // empty list.
            for (std::string id; std::getline(ids, id, ',');) {
                if (id.empty()) continue;
                const auto code = store.CodeOf(id);
                // An unknown id stays in the answer with "available" false and price 0. Known
                // prices are rounded to two decimals below, so 4.986 becomes 499 / 100 = 4.99.
                const double price = code ? store.TierPrice(*code, store.Currency()) : 0;
                products.push_back(
                    json::object{{"id", id}, {"available", code.has_value()}, {"price", std::round(price * 100) / 100}});
            }
            return Answer(res, 200, {{"currency", store.Currency()}, {"products", std::move(products)}});
        }
        if (action == "pending") {
            json::array orders;
            for (const StoreOrder* order : store.OpenOrders(device)) orders.push_back(OrderJson(store, *order));
            return Answer(res, 200, {{"orders", std::move(orders)}});
        }
        StoreOrder* order = store.Find(FieldOf(*fields, "orderId"));
        // An order belonging to another device gets the same answer as one that does not exist.
        if (!order || order->device != device) return Refuse(res, "no such order on this device");
        order->consumed = true;
        // Saved after the flag is set and before the answer, so the client hears "ok" only once
        // Save has returned.
        store.Save();
        Answer(res, 200, {{"ok", true}});
    });

    // Takes no part in interception, so these calls cannot use up a fault planned for a store
    // action. The form is first read into locals and applied at the end, so a refused request
    // changes nothing. When a field is repeated, the last value counts.
    http.Post("/_test/store", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return Refuse(res, "the body is not a well-formed form");
        NextOrder next;
        std::string currency;
        for (const auto& [name, value] : *fields) {
            if (name == "outcome") {
                if (value != "fail" && value != "cancel" && value != "unavailable" && value != "delay")
                    return Refuse(res, "unknown outcome \"" + value + "\"");
                next.outcome = value;
            } else if (name == "reason") {
                next.reason = value;
            } else if (name == "seconds") {
                try {
                    next.delaySeconds = std::stod(value);
                } catch (const std::exception&) {
                    return Refuse(res, "\"seconds\" is no number");
                }
                // Written as a negated range so that NaN, which fails both comparisons, is refused
                // too; 0 and 600 themselves are allowed.
                if (!(next.delaySeconds >= 0 && next.delaySeconds <= 600))
                    return Refuse(res, "\"seconds\" is out of range");
            } else if (name == "currency") {
                if (value.size() != 3) return Refuse(res, "\"currency\" is no ISO code");
                currency = value;
            } else {
                return Refuse(res, "unknown field \"" + name + "\"");
            }
        }
        // Has to wait until the loop is done, because "reason" may come after "outcome" in the
        // form.
        if (next.outcome == "fail" && next.reason.empty()) return Refuse(res, "\"fail\" needs a \"reason\"");
        std::lock_guard lock(state.mutex);
        auto& store = state.Part<StoreState>();
        // A request that sets only the currency leaves an order planned earlier in place, and one
        // that sets only the outcome leaves the currency alone.
        if (!next.outcome.empty()) store.SetNextOrder(next);
        if (!currency.empty()) store.SetCurrency(currency);
        Answer(res, 200, {{"ok", true}});
    });
}

}  // namespace Server::Store

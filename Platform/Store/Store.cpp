/*
 * Two stores that report to a listener: StandInStore plays scripted outcomes from memory, and
 * LocalStore posts forms to a server and acts on its JSON replies. In both, Initialize comes first
 * and also redelivers unconfirmed orders, a purchase ends in ProcessPurchase or OnPurchaseFailed,
 * and a delivered order stays open until ConfirmPendingPurchase. The listener is held weakly and
 * locked for each use; once it is gone, deliveries and failures are dropped. Listener callbacks
 * may call back into the store, which is why orders are copied before they are handed out.
 */
#include "Platform/Store/Store.h"

#include <boost/json.hpp>

#include <algorithm>

namespace Platform::Store {
namespace {

namespace json = boost::json;

// A missing key and a value that is no string both give an empty text.
std::string TextOf(const json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

// The reply's JSON object; none for a network or HTTP error or a body that is no object.
std::optional<json::object> ReplyObject(const Http::HttpResult& result) {
    if (result.networkError || result.IsHttpError()) return std::nullopt;
    // With an error code, malformed text is reported here instead of being thrown as an exception.
    boost::system::error_code ec;
    json::value reply = json::parse(result.body, ec);
    if (ec || !reply.is_object()) return std::nullopt;
    return std::move(reply.get_object());
}

}  // namespace

// The lookup leaves its output untouched when no enumerator has this name, so unmatched names come
// back as Unknown. The copy into a string supplies the terminating null it needs.
PurchaseFailureReason ReasonNamed(std::string_view name) {
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    boost::describe::enum_from_string(std::string(name).c_str(), reason);
    return reason;
}

// ---- StandInStore ----

void StandInStore::SetProduct(const std::string& id, bool available, std::string currency, float price) {
    _settings[id] = {available, std::move(currency), price};
}

// An id without settings gets the defaults of Settings. Receipt and transaction id stay empty
// here; Deliver fills them in.
StoreProduct StandInStore::Make(const std::string& id) const {
    const auto found = _settings.find(id);
    const Settings settings = found == _settings.end() ? Settings{} : found->second;
    return {id, id, settings.available, {}, {}, settings.currency, settings.price};
}

void StandInStore::Initialize(std::vector<ProductDefinition> products, std::weak_ptr<IStoreListener> listener) {
    std::vector<std::string> ids;
    for (const auto& product : products) ids.push_back(product.id);
    _record.Add("Initialize", ids);
    _registered = std::move(products);
    _listener = std::move(listener);
    auto target = _listener.lock();
    if (!target) return;
    // On this path the products are registered but the initialized flag is not set.
    if (_initFailure) {
        target->OnInitializeFailed(*_initFailure);
        return;
    }
    // Set before the callback, so the listener can already ask for Products inside OnInitialized.
    _initialized = true;
    target->OnInitialized();
    // Orders of an earlier run that were never confirmed come again.
    const auto open = _open;  // a delivery may confirm, which changes the list
    // Held orders wait for DeliverPending.
    for (const Order& order : open)
        if (!order.held) Deliver(order);
}

std::vector<StoreProduct> StandInStore::Products() const {
    std::vector<StoreProduct> products;
    if (!_initialized) return products;
    for (const auto& definition : _registered) products.push_back(Make(definition.id));
    return products;
}

std::optional<StoreProduct> StandInStore::Product(std::string_view id) const {
    // Searches through Products, so nothing is found before initialization either.
    for (const auto& product : Products())
        if (product.id == id) return product;
    return std::nullopt;
}

// Leaves the order in the open list; only a confirmation removes it.
void StandInStore::Deliver(const Order& order) {
    auto target = _listener.lock();
    if (!target) return;
    StoreProduct product = Make(order.productId);
    product.receipt = order.receipt;
    product.transactionId = order.orderId;
    target->ProcessPurchase(product);
}

void StandInStore::InitiatePurchase(std::string_view id) {
    _record.Add("InitiatePurchase", {std::string(id)});
    auto target = _listener.lock();
    if (!target) return;
    const std::string productId(id);
    const auto open = std::find_if(_open.begin(), _open.end(), [&](const Order& o) { return o.productId == id; });
    // An open order blocks a second purchase of the same product: the listener hears of the
    // duplicate and then gets the old order again, unless it is held. No scripted outcome is used
    // up.
    if (open != _open.end()) {
        // Copied because the callback may confirm the order and so erase the list element.
        const Order order = *open;
        target->OnPurchaseFailed(Make(productId), PurchaseFailureReason::DuplicateTransaction);
        if (!order.held) Deliver(order);
        return;
    }
    Outcome outcome;
    // The outcome leaves the queue before any callback, so a purchase started inside one takes the
    // next outcome. An empty queue means the default Outcome.
    if (!_outcomes.empty()) {
        outcome = _outcomes.front();
        _outcomes.pop_front();
    }
    switch (outcome.kind) {
        case Outcome::Kind::Cancel:
            target->OnPurchaseFailed(Make(productId), PurchaseFailureReason::UserCancelled);
            return;
        case Outcome::Kind::Fail:
            target->OnPurchaseFailed(Make(productId), outcome.reason);
            return;
        case Outcome::Kind::Success:
        case Outcome::Kind::Hold:
            break;
    }
    // Success and Hold differ only in the held flag. With the counter at 7 the order is "order-7"
    // and, without a receipt maker, its receipt is "receipt:order-7".
    Order order{"order-" + std::to_string(_nextOrder++), productId, {}, outcome.kind == Outcome::Kind::Hold};
    order.receipt = _receipts ? _receipts(productId, order.orderId) : "receipt:" + order.orderId;
    // Listed before delivery, so a listener that confirms inside ProcessPurchase finds the order
    // to remove.
    _open.push_back(order);
    if (!order.held) Deliver(order);
}

std::size_t StandInStore::DeliverPending() {
    // All held orders are released and copied first and delivered afterwards, because a delivery
    // may change the open list. The count covers released orders, even when the listener is gone.
    std::vector<Order> held;
    for (auto& order : _open)
        if (order.held) {
            order.held = false;
            held.push_back(order);
        }
    for (const auto& order : held) Deliver(order);
    return held.size();
}

void StandInStore::ConfirmPendingPurchase(const StoreProduct& product) {
    _record.Add("ConfirmPendingPurchase", {product.id, product.transactionId});
    // Both ids must match; a product with another transaction id removes nothing.
    std::erase_if(_open, [&](const Order& o) { return o.orderId == product.transactionId && o.productId == product.id; });
}

void StandInStore::RestoreTransactions(std::function<void(bool)> done) {
    _record.Add("RestoreTransactions");
    // Reports success at once and delivers nothing.
    if (done) done(true);
}

std::vector<std::string> StandInStore::OpenOrders() const {
    std::vector<std::string> ids;
    for (const auto& order : _open) ids.push_back(order.orderId);
    return ids;
}

// ---- LocalStore ----

void LocalStore::Post(const std::string& route, Http::FormFields fields,
                      std::function<void(const Http::HttpResult&)> done) {
    // Without a connection the caller gets a network error at once, inside this call, so its
    // normal error path runs.
    if (!_host.send) {
        if (done) done(Http::MakeNetworkError("the store has no connection"));
        return;
    }
    Http::HttpRequest request;
    request.method = Http::HttpMethod::Post;
    // The origin is joined as it stands, so it must bring its own trailing slash.
    request.url = _host.origin + "store/" + route;
    // The device goes in as the first field, with an empty value when the host supplies no device
    // function.
    fields.insert(fields.begin(), {"device", _host.device ? _host.device() : std::string()});
    request.form = std::move(fields);
    _host.send(std::move(request), std::move(done));
}

// The pointer refers into the product list and dies when OnProducts refills it.
const StoreProduct* LocalStore::Find(std::string_view id) const {
    for (const auto& product : _products)
        if (product.id == id) return &product;
    return nullptr;
}

std::optional<StoreProduct> LocalStore::Product(std::string_view id) const {
    const StoreProduct* product = Find(id);
    return product ? std::optional<StoreProduct>(*product) : std::nullopt;
}

void LocalStore::Initialize(std::vector<ProductDefinition> products, std::weak_ptr<IStoreListener> listener) {
    std::vector<std::string> ids;
    std::string joined;
    // Products "a" and "b" are sent as "a,b".
    for (const auto& product : products) {
        ids.push_back(product.id);
        joined += (joined.empty() ? "" : ",") + product.id;
    }
    _record.Add("Initialize", ids);
    _listener = std::move(listener);
    // The callback holds the store weakly, so a late reply neither keeps it alive nor reaches a
    // destroyed one. This needs a store owned by a shared_ptr; otherwise the weak pointer is empty
    // and replies are ignored.
    Post("products", {{"ids", joined}}, [weak = weak_from_this()](const Http::HttpResult& result) {
        auto self = weak.lock();
        if (self) self->OnProducts(result);
    });
}

void LocalStore::OnProducts(const Http::HttpResult& result) {
    auto target = _listener.lock();
    if (!target) return;
    const auto body = ReplyObject(result);
    // A failed request, a body that is no object and a missing or non-array list all end as null
    // here, and so as PurchasingUnavailable.
    const json::array* list = body && body->contains("products") ? body->at("products").if_array() : nullptr;
    if (!list) {
        target->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    const std::string currency = TextOf(*body, "currency");
    // Cleared only once a valid list has arrived, so a failed reply keeps the earlier products.
    _products.clear();
    for (const auto& entry : *list) {
        const auto* product = entry.if_object();
        if (!product) continue;
        StoreProduct item;
        item.id = item.storeSpecificId = TextOf(*product, "id");
        const auto* available = product->if_contains("available");
        // Only a JSON true makes the product available; a missing or non-boolean value counts as
        // false.
        item.availableToPurchase = available && available->is_bool() && available->get_bool();
        item.isoCurrencyCode = currency;
        // Accepts integers as well as fractions, so both 5 and 4.99 work; anything else leaves the
        // default price.
        if (const auto* price = product->if_contains("price"); price && price->is_number())
            item.localizedPrice = static_cast<float>(price->to_number<double>());
        _products.push_back(std::move(item));
    }
    // Called before the pending orders are requested, so the listener learns of the products ahead
    // of any redelivery.
    target->OnInitialized();
    // The device's paid orders that were never confirmed (a run that ended before its
    // validation) are delivered again.
    Post("pending", {}, [weak = weak_from_this()](const Http::HttpResult& pending) {
        auto self = weak.lock();
        if (!self) return;
        boost::system::error_code error;
        // A network error gives a null value, which is no object, so nothing is delivered and no
        // failure is reported. The orders are asked for again at the next successful Initialize.
        const json::value open = pending.networkError ? json::value() : json::parse(pending.body, error);
        const json::object* orders = error ? nullptr : open.if_object();
        if (!orders || !orders->contains("orders") || !orders->at("orders").is_array()) return;
        for (const auto& entry : orders->at("orders").get_array())
            if (const auto* order = entry.if_object())
                self->DeliverOrder(TextOf(*order, "productId"), TextOf(*order, "orderId"),
                                   TextOf(*order, "receipt"));
    });
}

void LocalStore::DeliverOrder(const std::string& productId, const std::string& orderId, const std::string& receipt) {
    auto target = _listener.lock();
    // An order for a product outside the current list is not delivered, since there is no entry to
    // carry its receipt.
    StoreProduct* product = Find(productId);
    if (!target || !product) return;
    product->receipt = receipt;
    product->transactionId = orderId;
    // The listener gets a copy because it may confirm during the callback, which clears these two
    // fields in the list.
    const StoreProduct delivered = *product;
    target->ProcessPurchase(delivered);
}

void LocalStore::InitiatePurchase(std::string_view id) {
    // Owned text, since the caller's view may be gone by the time the reply arrives.
    const std::string productId(id);
    _record.Add("InitiatePurchase", {productId});
    Post("purchase", {{"id", productId}}, [weak = weak_from_this(), productId](const Http::HttpResult& result) {
        if (auto self = weak.lock()) self->OnPurchase(productId, result);
    });
}

void LocalStore::OnPurchase(const std::string& productId, const Http::HttpResult& result) {
    auto target = _listener.lock();
    if (!target) return;
    // Lets a failure name the product even when it is not in the list.
    StoreProduct unknown;
    unknown.id = unknown.storeSpecificId = productId;
    const StoreProduct product = Product(productId).value_or(unknown);
    const auto body = ReplyObject(result);
    const std::string outcome = body ? TextOf(*body, "outcome") : std::string();
    const json::object* order = body && body->contains("order") ? body->at("order").if_object() : nullptr;
    // A success without an order object falls through to the last branch and is reported as
    // PurchasingUnavailable.
    if (outcome == "success" && order) {
        DeliverOrder(productId, TextOf(*order, "orderId"), TextOf(*order, "receipt"));
    } else if (outcome == "cancel") {
        target->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
    } else if (outcome == "unavailable") {
        target->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
    } else if (outcome == "failed") {
        // A failed reply may still carry an order. The failure is reported first and the order
        // delivered after it, the same sequence StandInStore uses for a duplicate.
        target->OnPurchaseFailed(product, ReasonNamed(TextOf(*body, "reason")));
        if (order) DeliverOrder(productId, TextOf(*order, "orderId"), TextOf(*order, "receipt"));
    } else {
        // Network and HTTP errors end here too, because their outcome text is empty.
        target->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
    }
}

void LocalStore::ConfirmPendingPurchase(const StoreProduct& product) {
    _record.Add("ConfirmPendingPurchase", {product.id, product.transactionId});
    // The transaction id must match, so a late confirmation of an older order does not wipe the
    // receipt of a newer one. The consume request is sent either way.
    if (StoreProduct* known = Find(product.id); known && known->transactionId == product.transactionId) {
        known->receipt.clear();
        known->transactionId.clear();
    }
    Consume(product.transactionId, kConsumeAttempts);
}

void LocalStore::Consume(const std::string& orderId, int attemptsLeft) {
    Post("consume", {{"orderId", orderId}}, [weak = weak_from_this(), orderId, attemptsLeft](const Http::HttpResult& result) {
        // Until the store says so the order is open, and the next start would deliver a counted
        // purchase again: a lost consume is sent again. The store's refusal (4xx) is final.
        const bool lost = result.networkError || result.statusCode >= 500 || result.statusCode == 0;
        auto self = weak.lock();
        if (!self || !lost) return;
        // The count includes the current attempt: starting from 3, up to three requests go out,
        // each after the previous reply, and a loss at 1 is recorded as ConsumeLost.
        if (attemptsLeft > 1) {
            self->Consume(orderId, attemptsLeft - 1);
            return;
        }
        self->_record.Add("ConsumeLost", {orderId});
    });
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
    _record.Add("RestoreTransactions");
    // Reports false at once, without asking the server.
    if (done) done(false);
}

}  // namespace Platform::Store

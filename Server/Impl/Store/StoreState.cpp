/*
 * Keeps the store's orders in a map by order id and mirrors that map to a JSON file in the state
 * directory. Construction takes the signing key, reads the catalogue and loads earlier orders, so
 * orders outlive a restart whenever there is a state directory. A payment enters through NewOrder,
 * which stamps the time and buyer and saves; receipts and tokens are recomputed from the order and
 * the key each time they are asked for. Find and OpenOrder hand out pointers into the map, so a
 * caller that changes a mark through one has to call Save for the change to reach the file.
 */
#include "Server/Impl/Store/StoreState.h"

#include "Platform/Storage/FileSystem.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Accounts/ServerSecrets.h"
#include "Server/Impl/Game/GameContent.h"

#include <iostream>

namespace Server::Store {
namespace {

namespace json = boost::json;
using Game::TextOf;

}  // namespace

// A catalogue section that is absent or not an object leaves its member an empty object, so later
// lookups find nothing instead of failing.
StoreState::StoreState(ServerState& state) : _state(state) {
    _storeKey = state.Part<Accounts::ServerSecrets>().storeKey;
    const auto catalogue = Game::GameContent::ReadDataObject("Products.json");
    if (const auto* tiers = catalogue.if_contains("tiers"); tiers && tiers->is_object()) _tiers = tiers->get_object();
    if (const auto* list = catalogue.if_contains("depositsList"); list && list->is_object())
        _deposits = list->get_object();
    _mobile = state.Part<Game::GameContent>().MobileSettings();
    Load();
}

// Scans the entries in order and returns the first whose "code" matches; the entry's own key plays
// no part. The pointer leads into _deposits, which nothing changes after construction, so it holds
// for the life of this object.
const json::object* StoreState::Product(std::string_view code) const {
    for (const auto& [key, entry] : _deposits)
        if (const auto* product = entry.if_object(); product && TextOf(*product, "code") == code) return product;
    return nullptr;
}

// Joins two tables: the product's "tier" text selects the tier entry, and the field named by the
// currency is the price. For example, a product of tier "3" and a tier {"tier":"3","USD":"4.99"}
// give 4.99 for "USD". The first matching tier decides, even when it lacks the currency and the
// answer is 0.
double StoreState::TierPrice(std::string_view code, std::string_view currency) const {
    const auto* product = Product(code);
    if (!product) return 0;
    const std::string tier = TextOf(*product, "tier");
    for (const auto& [key, entry] : _tiers) {
        const auto* object = entry.if_object();
        if (!object || TextOf(*object, "tier") != tier) continue;
        const std::string price = TextOf(*object, currency);
        try {
            // std::stod throws on text that starts with no number or is out of range; both end as
            // 0, the same answer as an unknown product.
            return price.empty() ? 0 : std::stod(price);
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

std::string StoreState::Prefix(std::string_view vendor) const {
    const auto* settings = _mobile.if_contains(vendor);
    return settings && settings->is_object() ? TextOf(settings->get_object(), "DEPOSITS_PREFIX") : std::string();
}

std::optional<std::string> StoreState::CodeOf(std::string_view storeId) const {
    for (const auto& [vendor, settings] : _mobile) {
        const std::string prefix = Prefix(vendor);
        // An empty prefix would match every store id, so such a vendor is passed over. substr
        // clamps its length, so an id shorter than the prefix just compares unequal.
        if (prefix.empty() || storeId.substr(0, prefix.size()) != prefix) continue;
        const std::string code(storeId.substr(prefix.size()));
        // A matching prefix is not enough, the rest must be a known code. With prefixes "a." and
        // "a.b.", the id "a.b.c5" may first leave "b.c5"; when that is unknown the loop goes on
        // and finds "c5".
        if (Product(code)) return code;
    }
    return std::nullopt;
}

// Hands the plan out once. The explicit reset is needed because a move leaves delaySeconds in
// place and the strings unspecified.
NextOrder StoreState::TakeNextOrder() {
    NextOrder next = std::move(_next);
    _next = {};
    return next;
}

// Numbers start at "GPA.1001", as the counter begins at 1. The counter rises before Save, so the
// file already holds the next free number. The returned reference stays good while the order is in
// the map, since std::map does not move its nodes.
StoreOrder& StoreState::NewOrder(std::string device, std::string productId) {
    StoreOrder order;
    order.orderId = "GPA." + std::to_string(1000 + _nextOrder++);
    order.device = std::move(device);
    order.productId = std::move(productId);
    order.purchaseTime = _state.Part<Game::GameContent>().UnixNow();
    // The lookup uses order.device because the parameter has been moved from by now.
    if (const auto* buyer = _state.Part<Accounts::AccountStore>().SignedInOn(order.device))
        order.buyer = buyer->externalId;
    auto& stored = _orders[order.orderId];
    stored = std::move(order);
    Save();
    return stored;
}

StoreOrder* StoreState::Find(std::string_view orderId) {
    const auto it = _orders.find(orderId);
    return it == _orders.end() ? nullptr : &it->second;
}

// Walks the orders by the text order of their ids, so with several open orders of one product the
// lowest id in that order is returned.
StoreOrder* StoreState::OpenOrder(std::string_view device, std::string_view productId) {
    for (auto& [id, order] : _orders)
        if (!order.consumed && order.device == device && order.productId == productId) return &order;
    return nullptr;
}

// The pointers are not owned; they lead into _orders.
std::vector<const StoreOrder*> StoreState::OpenOrders(std::string_view device) const {
    std::vector<const StoreOrder*> open;
    for (const auto& [id, order] : _orders)
        if (!order.consumed && order.device == device) open.push_back(&order);
    return open;
}

// The "token#" lead keeps this input apart from the JSON text that Signature hashes under the same
// key. 24 hex digits are the first 12 bytes of the hash.
std::string StoreState::Token(std::string_view orderId) const {
    return Accounts::HmacSha256Hex(_storeKey, "token#" + std::string(orderId)).substr(0, 24);
}

// The hash covers the serialized text, so field order counts: a receipt being checked must list
// its fields in the order Receipt adds them.
std::string StoreState::Signature(const json::object& unsignedReceipt) const {
    return Accounts::HmacSha256Hex(_storeKey, json::serialize(unsignedReceipt));
}

std::string StoreState::Receipt(const StoreOrder& order) const {
    json::object receipt{{"orderId", order.orderId},
                         {"productId", order.productId},
                         {"purchaseTime", order.purchaseTime},
                         {"purchaseToken", Token(order.orderId)}};
    const std::string signature = Signature(receipt);
    receipt["signature"] = signature;
    return json::serialize(receipt);
}

void StoreState::Load() {
    if (_state.stateDir.empty()) return;
    const auto file = _state.stateDir / kFileName;
    // No file is the normal case before the first save, so it passes without a message.
    if (!std::filesystem::exists(file)) return;
    const auto text = Platform::Storage::ReadFile(file);
    boost::system::error_code ec;
    const auto value = text ? json::parse(*text, ec) : json::value();
    // An unreadable file, broken JSON and a root that is no object all leave the store empty with
    // the counter at 1.
    if (!text || ec || !value.is_object()) {
        std::cerr << "heathmoor-server: the store's state file " << file << " cannot be read; it is not used"
                  << std::endl;
        return;
    }
    const auto& root = value.get_object();
    if (const auto* next = root.if_contains("nextOrder"); next && next->is_int64())
        _nextOrder = static_cast<std::uint64_t>(next->get_int64());
    if (const auto* orders = root.if_contains("orders"); orders && orders->is_array())
        for (const auto& entry : orders->get_array()) {
            const auto* object = entry.if_object();
            if (!object) continue;
            StoreOrder order;
            order.orderId = TextOf(*object, "orderId");
            order.productId = TextOf(*object, "productId");
            order.device = TextOf(*object, "device");
            order.buyer = TextOf(*object, "buyer");
            order.grantedTo = TextOf(*object, "grantedTo");
            if (const auto* time = object->if_contains("purchaseTime"); time && time->is_int64())
                order.purchaseTime = time->get_int64();
            if (const auto* consumed = object->if_contains("consumed"); consumed && consumed->is_bool())
                order.consumed = consumed->get_bool();
            // The id is the map key, so an entry without one is dropped; of two entries with one
            // id the later stays.
            if (!order.orderId.empty()) _orders[order.orderId] = std::move(order);
        }
}

// Writes the complete list each time. A failed write is only reported: the orders stay in memory
// and the next Save tries them all again.
void StoreState::Save() {
    if (_state.stateDir.empty()) return;
    json::array orders;
    for (const auto& [id, order] : _orders)
        orders.push_back(json::object{{"orderId", order.orderId},
                                      {"productId", order.productId},
                                      {"device", order.device},
                                      {"purchaseTime", order.purchaseTime},
                                      {"consumed", order.consumed},
                                      {"buyer", order.buyer},
                                      {"grantedTo", order.grantedTo}});
    Platform::Storage::WriteOptions options;
    options.permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    const json::object root{{"nextOrder", static_cast<std::int64_t>(_nextOrder)}, {"orders", std::move(orders)}};
    const auto status =
        Platform::Storage::WriteFileAtomic(_state.stateDir / kFileName, json::serialize(root) + "\n", options);
    if (!status) std::cerr << "heathmoor-server: cannot store the store's orders: " << status.Message() << std::endl;
}

}  // namespace Server::Store

#pragma once
// The stand-in platform store's half on the server, and the catalogue it sells from:
// - the products and price tiers of Server/Data/Products.json (the "depositData" reply);
// - the store's orders: one per payment, each with its device, store product id, time and
//   consumed / granted marks, and its buyer (the account signed in on the device when it paid). A
//   receipt is the compact JSON {"orderId","productId","purchaseTime","purchaseToken","signature"},
//   the signature HMAC-SHA256 (hex) under STORE_KEY of
//   the same object without it; the token is derived from the order id, so neither receipts nor
//   tokens are ever stored: the state file ("store.json", 0600) keeps order ids and marks only;
// - what the next order does (`POST /_test/store`): fail with a reason, cancel, unavailable, or
//   answer after a delay; and the store's currency ("USD" unless told otherwise).
// Used under the server state's mutex, like every part of it.
#include "Server/Impl/ServerState.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server::Store {

struct StoreOrder {
    std::string orderId;
    std::string productId;  // the store's id: vendor prefix + product code
    std::string device;
    std::int64_t purchaseTime = 0;
    bool consumed = false;
    std::string buyer;      // the account signed in on the device when it paid; empty when none was
    std::string grantedTo;  // the account the order was granted to; empty before
};

// What the next order does.
struct NextOrder {
    std::string outcome;  // "", "fail", "cancel", "unavailable", "delay"
    std::string reason;   // with "fail"
    double delaySeconds = 0;
};

class StoreState {
public:
    static constexpr const char* kFileName = "store.json";

    explicit StoreState(ServerState& state);

    // The "tiers" and "depositsList" of the catalogue file.
    const boost::json::object& Tiers() const { return _tiers; }
    const boost::json::object& Deposits() const { return _deposits; }
    // The product of a code; null when the catalogue has none.
    const boost::json::object* Product(std::string_view code) const;
    // The tier price of a product in a currency; 0 when unknown.
    double TierPrice(std::string_view code, std::string_view currency) const;
    // The store id prefix of a vendor ("android": "com.heathmoor.bingo.credits."); empty for a
    // vendor without mobile settings.
    std::string Prefix(std::string_view vendor) const;
    // The product code a store id names under any vendor's prefix; none otherwise.
    std::optional<std::string> CodeOf(std::string_view storeId) const;

    const std::string& Currency() const { return _currency; }
    void SetCurrency(std::string currency) { _currency = std::move(currency); }
    NextOrder TakeNextOrder();
    void SetNextOrder(NextOrder next) { _next = std::move(next); }

    StoreOrder& NewOrder(std::string device, std::string productId);
    StoreOrder* Find(std::string_view orderId);
    // The device's unconsumed order of a store product; null when none.
    StoreOrder* OpenOrder(std::string_view device, std::string_view productId);
    std::vector<const StoreOrder*> OpenOrders(std::string_view device) const;

    std::string Receipt(const StoreOrder& order) const;
    // The signature the receipt's fields should carry.
    std::string Signature(const boost::json::object& unsignedReceipt) const;
    std::string Token(std::string_view orderId) const;

    void Save();

private:
    void Load();

    ServerState& _state;
    std::string _storeKey;
    boost::json::object _tiers, _deposits, _mobile;
    std::map<std::string, StoreOrder, std::less<>> _orders;
    std::uint64_t _nextOrder = 1;
    std::string _currency = "USD";
    NextOrder _next;
};

}  // namespace Server::Store

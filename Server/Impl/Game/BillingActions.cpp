// The products call ("depositData": the price tiers and the catalogue) and the purchase
// validation of the billing script (empty action). A mobile receipt is checked in this order: its
// form ("0003"), its signature under STORE_KEY, compared in constant time ("0002"), a store order
// naming a catalogue product under a vendor's prefix ("0030"), whether the order was granted
// already (to this account "106", to another "0011"), and whether the account presenting it
// bought it ("0011": the store hands a device's open orders to whoever is signed in there). Then
// it is granted once: tickets to "credits" (a ticket pack its amount with its bonus percents, a
// pack its plain amount, as its offer shows it), boosters to "powerUps", a pack both; the payer
// record counts the tier's US dollars.
// Every answer to a receipt that parsed, refusals too, names "productCode" and "transactionId"
// (the order id), so that the client ties it to its purchase. The social network's and the test
// forms are refused ("0010"): nothing here grants without a store payment.
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Accounts/ServerSecrets.h"
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Store/StoreState.h"

#include <cmath>

namespace Server::Game {
namespace {

namespace json = boost::json;
using Accounts::Account;
using Store::StoreState;

namespace BillingCode {
inline constexpr const char* kExists = "106";
inline constexpr const char* kWrongRequest = "0010";
inline constexpr const char* kWrongReceipt = "0002";
inline constexpr const char* kWrongReceiptData = "0003";
inline constexpr const char* kWrongUser = "0011";
inline constexpr const char* kWrongProduct = "0030";
}  // namespace BillingCode

double DecimalOf(const json::value* value) {
    if (!value) return 0;
    if (value->is_string()) {
        try {
            return std::stod(std::string(value->get_string()));
        } catch (const std::exception&) {
            return 0;
        }
    }
    return value->is_number() ? value->to_number<double>() : 0;
}

ActionReply DepositData(const ActionRequest&, ServerState& state, Account&) {
    const auto& store = state.Part<StoreState>();
    return SuccessReply({{"tiers", store.Tiers()}, {"depositsList", store.Deposits()}});
}

// An "error" envelope that still names the purchase it judged.
ActionReply Refuse(std::string_view code, std::string_view message, const std::string& productCode,
                   const std::string& orderId) {
    json::object body{{"error", {{"responseName", ""}, {"code", code}, {"message", message}, {"customMessage", ""}}}};
    if (!productCode.empty()) body["productCode"] = productCode;
    if (!orderId.empty()) body["transactionId"] = orderId;
    return {200, json::serialize(body)};
}

std::int64_t Tickets(const json::object& credits) {
    const double amount = DecimalOf(credits.if_contains("amount"));
    const double percents = DecimalOf(credits.if_contains("percents"));
    return static_cast<std::int64_t>(std::ceil(std::round(amount * (1.0 + percents) * 10000.0) / 10000.0));
}

void GrantGoods(ServerState& state, Account& account, const json::object& product) {
    const auto* data = product.if_contains("data");
    const json::object* goods = data ? data->if_object() : nullptr;
    if (!goods) return;
    if (const auto* credits = goods->if_contains("credits"); credits && credits->is_object()) {
        // A pack's offer and its success popup show its credits' amount: its bonus percents are
        // the ticket packs' own and do not apply to it.
        const json::object& terms = credits->get_object();
        const std::int64_t tickets =
            TextOf(product, "type") == "pack"
                ? static_cast<std::int64_t>(std::llround(DecimalOf(terms.if_contains("amount"))))
                : Tickets(terms);
        const auto* held = account.player.if_contains("credits");
        account.player["credits"] = (held ? IntOf(*held) : 0) + tickets;
    }
    const auto* boosters = goods->if_contains("boosters");
    if (!boosters || !boosters->is_object()) return;
    GrantBoostersByCode(state.Part<GameContent>().GameData(), account.player, boosters->get_object());
}

void CountPayment(Account& account, double usd) {
    auto& info = account.player["payerInfo"];
    if (!info.is_object()) info = json::object{};
    auto& payer = info.as_object();
    payer["cnt"] = (payer.contains("cnt") ? IntOf(payer.at("cnt")) : 0) + 1;
    const double sum = DecimalOf(payer.if_contains("sum")) + usd;
    payer["sum"] = std::round(sum * 100.0) / 100.0;
    payer["max"] = std::max(DecimalOf(payer.if_contains("max")), usd);
    account.player["payerStatus"] = "active_payer";
}

// Whether the account may be paid for the order: it bought it, or it is the social account the
// buying guest was connected to since. An order that recorded no buyer (nobody was signed in on
// the device, or a state file older than the mark) goes to an account of its device.
bool PaidBy(ServerState& state, const Store::StoreOrder& order, const Account& account) {
    if (order.buyer.empty()) return account.deviceId == order.device;
    if (order.buyer == account.externalId) return true;
    const Account* buyer = state.Part<Accounts::AccountStore>().Find(order.buyer);
    return buyer && !buyer->linkedTo.empty() && buyer->linkedTo == account.externalId;
}

ActionReply Validate(const ActionRequest& request, ServerState& state, Account& account) {
    const auto receiptText = request.Field("receipt");
    if (!receiptText || !request.Field("user_currency") || !request.Field("real_price"))
        return Refuse(BillingCode::kWrongRequest, "Only store receipts are validated here", "", "");

    boost::system::error_code ec;
    const json::value parsed = json::parse(*receiptText, ec);
    const json::object* receipt = ec ? nullptr : parsed.if_object();
    const bool wellFormed = receipt && receipt->size() == 5 && receipt->contains("orderId") &&
                            receipt->at("orderId").is_string() && receipt->contains("productId") &&
                            receipt->at("productId").is_string() && receipt->contains("purchaseTime") &&
                            receipt->at("purchaseTime").is_int64() && receipt->contains("purchaseToken") &&
                            receipt->at("purchaseToken").is_string() && receipt->contains("signature") &&
                            receipt->at("signature").is_string();
    if (!wellFormed) return Refuse(BillingCode::kWrongReceiptData, "The receipt is not a store receipt", "", "");

    auto& store = state.Part<StoreState>();
    const std::string orderId = TextOf(*receipt, "orderId");
    const std::string productId = TextOf(*receipt, "productId");
    const std::string code = store.CodeOf(productId).value_or("");
    json::object fields = *receipt;
    fields.erase("signature");
    if (!Accounts::SameSecret(TextOf(*receipt, "signature"), store.Signature(fields)))
        return Refuse(BillingCode::kWrongReceipt, "The receipt's signature does not match", code, orderId);

    Store::StoreOrder* order = store.Find(orderId);
    if (!order || order->productId != productId || code.empty())
        return Refuse(BillingCode::kWrongProduct, "The receipt names no order of a catalogue product", code, orderId);
    if (!order->grantedTo.empty())
        return order->grantedTo == account.externalId
                   ? Refuse(BillingCode::kExists, "The payment has been granted already", code, orderId)
                   : Refuse(BillingCode::kWrongUser, "The payment belongs to another player", code, orderId);
    if (!PaidBy(state, *order, account))
        return Refuse(BillingCode::kWrongUser, "The payment belongs to another player", code, orderId);

    GrantGoods(state, account, *store.Product(code));
    CountPayment(account, store.TierPrice(code, "USD"));
    order->grantedTo = account.externalId;
    state.Part<Accounts::AccountStore>().Save();
    store.Save();
    return SuccessReply({{"status", "success"}, {"productCode", code}, {"quantity", 1}, {"transactionId", orderId}});
}

}  // namespace

void RegisterBillingActions(GameActionRegistry& registry) {
    registry.Add({Script::kGame, "depositData", {"vd", "pv", "simple_list", "force"}, RequireSession(&DepositData)});
    registry.Add({Script::kBilling, "", {}, RequireSession(&Validate)});
}

}  // namespace Server::Game

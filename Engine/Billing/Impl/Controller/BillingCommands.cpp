/*
 * Carries a purchase from the buy notice to its counted result. The commands hold no state: they
 * find the proxies at each run, and the purchase queue in IBillingProxy and the shared
 * PurchaseData objects link one step to the next. A purchase notice queues a record, a validation
 * request sends the receipt, and the reply is matched to its record, judged and sent on as
 * PurchaseResult, then as ConfirmPurchase when it counted. The currency and price commands rewrite
 * the catalogue records that the purchases refer to.
 */
#include "Engine/Billing/Impl/Controller/BillingCommands.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/IBillingProxy.h"
#include "Engine/Billing/API/PurchaseResultCommand.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

#include <algorithm>

namespace Engine::Billing {

using Analytics::AnalyticsNoticeKey;
using Products::ProductDataPtr;
using Products::ProductListProxy;
using Products::TierListProxy;
using UI::UINoticeKey;
using Utils::Log;

namespace {

// Null without a product list or a code, so callers test one pointer for every kind of missing
// product.
ProductDataPtr Record(const Quillon::Patterns::Communicator& command, const std::optional<std::string>& code) {
    auto list = command.FindProxy<ProductListProxy>();
    return list && code ? list->GetData(*code) : nullptr;
}

// What a validation reply says: its status and the product code and order id it echoes.
struct ValidationReply {
    // Unset when the body lacks the field or holds something other than a string there.
    std::optional<std::string> status, productCode, transactionId;
};
// A numeric transactionId, for example, is skipped like a missing one, and the order must then be
// found through the receipt.
ValidationReply ReadReply(const Http::HttpResponse& response) {
    ValidationReply reply;
    if (!response.Body) return reply;
    for (auto [key, field] : {std::pair{"status", &reply.status}, std::pair{"productCode", &reply.productCode},
                              std::pair{"transactionId", &reply.transactionId}})
        if (const auto* value = response.Body->if_contains(key); value && value->is_string())
            *field = std::string(value->get_string());
    return reply;
}

// "completed", "exists" or "failed" with the reply's error.
void Judge(PurchaseData& purchase, const ValidationReply& reply, const Http::HttpResponse& response) {
    // Success is tested first, so it wins even if the reply also carries an error.
    if (reply.status && *reply.status == PurchaseStatus::Sussess) {
        purchase.Status = PurchaseStatus::Completed;
    } else if (response.Error.code && *response.Error.code == BillingErrorCode::PaymentExists) {
        purchase.Status = PurchaseStatus::Exists;
    } else {
        purchase.Status = PurchaseStatus::Failed;
        // The first two texts are constants; only the message and the custom message come from the
        // server, so its error code does not reach the purchase.
        purchase.Error = {std::string("Purchase"), std::string("failed"), response.Error.message,
                          response.Error.customMessage};
    }
}

// Whether the server judged the purchase: a reply that arrived (no network error) with a 2xx
// status and something to read. A gateway's 502 with a JSON body is no judgement of the payment.
bool Judged(const Http::HttpResponsePtr& response) {
    if (!response || response->IsNetworkError) return false;
    if (response->StatusCode < 200 || response->StatusCode > 299) return false;
    // A 204 without body or error is no judgement, while an error without a body is one.
    return response->Error.HasError() || response->Body;
}

// The receipt field of the validation request the reply answers, when the queue kept its form.
std::optional<std::string> SentReceipt(const Http::HttpResponse& response) {
    if (!response.RequestForm) return std::nullopt;
    for (const auto& [name, value] : *response.RequestForm)
        if (name == "receipt") return value;
    return std::nullopt;
}

// Builds a record that is not in the queue, for a reply no queued purchase matches. A code the
// catalogue lacks is replaced by "unknown" with id 0.
PurchaseDataPtr NewRecord(const Quillon::Patterns::Communicator& command, const std::optional<std::string>& code) {
    auto purchase = std::make_shared<PurchaseData>();
    const auto record = Record(command, code);
    purchase->ProductId = record ? record->Id : 0;
    purchase->ProductCode = record ? record->Code : std::optional<std::string>("unknown");
    purchase->Quantity = 1;
    purchase->Status = PurchaseStatus::InProgress;
    return purchase;
}

// The purchase a retry or a discard acts on: the one given when it is queued, else the oldest.
PurchaseDataPtr Target(const IBillingProxy& billing, const PurchaseDataPtr& given) {
    // A given purchase that has already left the queue yields null and not the oldest, so a
    // repeated notice cannot act on a different purchase.
    if (given) return billing.IsQueued(given) ? given : nullptr;
    return billing.CurrentPurchase();
}

// With price false only the old price is taken from the tiers. A tier price of 0 or less leaves
// the product's present number in place.
void SetTierPrices(Products::ProductData& product, const TierListProxy* tiers, const std::string& currency,
                   bool price) {
    if (!tiers) return;
    if (price)
        if (const float tier = tiers->GetPrice(product.Tier, currency); tier > 0) product.Price = tier;
    if (const float old = tiers->GetPrice(product.TierOld, currency); old > 0) product.PriceOld = old;
}

}  // namespace

void PurchaseCommand::Execute(const ProductDataPtr& product) {
    if (!product) return;
    // The pending screen goes up before the purchase starts, because the proxy may report a failed
    // result at once and that result hides the screen; the other order would leave it showing.
    SendNotice(UINoticeKey::ShowPendingScreen);
    if (auto billing = FindProxy<IBillingProxy>()) billing->PurchaseProduct(product, 1);
    SendNotice(AnalyticsNoticeKey::BeginCheckout, product);
}

void RetryPurchaseCommand::Execute(const PurchaseDataPtr& given) {
    auto billing = FindProxy<IBillingProxy>();
    if (!billing) return;
    const auto purchase = Target(*billing, given);
    // An empty queue gives an empty record without a product code, and the retry stops here.
    if (!purchase || !purchase->ProductCode || purchase->ProductCode->empty()) return;
    // The old record leaves first, since the new purchase queues a record of its own; otherwise
    // the failed one would stay ahead of it as the oldest.
    billing->RemovePurchase(purchase);
    if (auto product = Record(*this, purchase->ProductCode)) SendNotice(BillingNoticeKey::Purchase, product);
}

void RemoveCurrentPurchaseCommand::Execute(const PurchaseDataPtr& given) {
    auto billing = FindProxy<IBillingProxy>();
    if (!billing) return;
    // On an empty queue the target is a fresh unqueued record; removal goes by object identity, so
    // nothing is taken out.
    if (const auto purchase = Target(*billing, given)) billing->RemovePurchase(purchase);
}

void RestoreTransactionsCommand::Execute() {
    if (auto billing = FindProxy<IBillingProxy>()) billing->RestoreTransactions();
}

void ConfirmPurchaseCommand::Execute(const PurchaseDataPtr& purchase) {
    auto billing = FindProxy<IBillingProxy>();
    // Until the proxy is ready the notice does nothing; it is not kept for later.
    if (billing && billing->IsReady()) billing->ConfirmPurchase(purchase);
}

void ChangeCurrencyCommand::Execute(const std::string& currency) {
    // Refused before anything is written, so the settings and the products keep their currency.
    if (currency.empty()) {
        Log::Error("The currency cannot be null or empty");
        return;
    }
    if (HasProxy<Settings::CommonSettingsProxy>()) GetProxy<Settings::CommonSettingsProxy>()->SetCurrency(currency);
    if (auto list = FindProxy<ProductListProxy>()) {
        const auto tiers = FindProxy<TierListProxy>();
        for (const auto& [code, product] : list->GetList()) {
            if (!product) continue;
            SetTierPrices(*product, tiers.get(), currency, true);
            product->Currency = currency;
            list->SetData(code, product);
        }
    }
    // Sent after the whole list is updated, so that listeners reading the catalogue find the new
    // prices.
    SendNotice(BillingNoticeKey::CurrencyChanged, currency);
}

void UpdateProductPriceCommand::Execute(const ProductPriceNotice& price) {
    auto list = FindProxy<ProductListProxy>();
    auto product = list ? list->GetData(price.ProductCode) : nullptr;
    if (!product) return;
    product->Price = price.Price;
    // The store's price, set just above, must stand, hence false: with 4.59 from the store and
    // 4.99 from the tier, Price stays 4.59 and only PriceOld follows its tier. The temporary proxy
    // pointer lives until the call returns.
    SetTierPrices(*product, FindProxy<TierListProxy>().get(), price.Currency, false);
    product->Currency = price.Currency;
    list->SetData(price.ProductCode, product);
}

void ValidatePurchaseMobileRequestCommand::Execute(const ValidatePurchaseNotice& notice) {
    if (auto service = FindProxy<IBillingApiService>())
        service->ValidatePurchaseMobile(notice.Receipt, notice.Currency, notice.Price);
}

// Ties the reply to an order, the order to a purchase, then judges it. For a success echoing only
// order "A1", the queued purchase tied to A1 becomes completed, A1 is settled, and the result and
// the confirmation go out; a second reply for A1 stops at the settled check.
void ValidatePurchaseMobileResponseCommand::Execute(const Http::HttpResponsePtr& response) {
    if (!Judged(response)) {
        // Nothing judged: the payment may have been taken, so the purchase and its store order
        // stay open for the replay or the next delivery.
        Log::Info("The purchase validation got no answer from the server; it is validated again later");
        // No PurchaseResult follows on this path, so the screen must be hidden here.
        SendNotice(UINoticeKey::HidePendingScreen);
        return;
    }
    const ValidationReply reply = ReadReply(*response);
    auto billing = FindProxy<IBillingProxy>();
    // The order: the one the reply echoes, else the one whose receipt the request sent.
    std::optional<DeliveredOrder> order;
    if (reply.transactionId) order = DeliveredOrder{*reply.transactionId, reply.productCode.value_or("")};
    if (!order && billing)
        if (const auto receipt = SentReceipt(*response)) order = billing->OrderOfReceipt(*receipt);
    // Checked before the queue is searched: the counted purchase has left it, and a repeated reply
    // would otherwise get a new record and be counted twice.
    if (order && billing && billing->IsSettled(order->TransactionId)) {
        Log::Info("The purchase of the order [{0}] has been judged already; the reply is dropped",
                  order->TransactionId);
        return;
    }
    PurchaseDataPtr purchase;
    if (billing && order) purchase = billing->GetTransaction(order->TransactionId);
    if (response->Error.code && *response->Error.code == BillingErrorCode::WrongUser) {
        // Another account's payment delivered on this device: it stays open for its buyer, and
        // this player is told nothing about it.
        Log::Warn("The order [{0}] belongs to another player; it is left open for its buyer",
                  order ? order->TransactionId : std::string());
        // Only the queue entry goes. The order is neither settled nor confirmed, which is what
        // keeps it open.
        if (billing && purchase) billing->RemovePurchase(purchase);
        SendNotice(UINoticeKey::HidePendingScreen);
        return;
    }
    std::optional<std::string> code = reply.productCode;
    if (!code && order && !order->ProductCode.empty()) code = order->ProductCode;
    // Without an order, the oldest queued purchase of the product; with one, only its own.
    if (!purchase && billing && code && !order) purchase = billing->GetPurchase(*code);
    // The result is reported even when no queued purchase matches, as for an order whose queue
    // entry is gone.
    if (!purchase) purchase = NewRecord(*this, code);
    // Settling below reads the id from the purchase, so a record without one takes the order's; an
    // id already there is kept.
    if (order && !purchase->TransactionId) purchase->TransactionId = order->TransactionId;
    Judge(*purchase, reply, *response);
    const bool counted = purchase->IsCounted();
    // Settled before the notices go out, so a reply arriving from then on is dropped. A failed
    // order stays unsettled, and a later validation of it can still count.
    if (counted && billing && purchase->TransactionId) billing->MarkSettled(*purchase->TransactionId);
    SendNotice(BillingNoticeKey::PurchaseResult, purchase);
    // Confirmation comes last, after the payment has been counted. The result command may have
    // taken the purchase off the queue by now; the local pointer keeps the record alive.
    if (counted) SendNotice(BillingNoticeKey::ConfirmPurchase, purchase);
}

void ValidatePurchaseFacebookRequestCommand::Execute(const ValidatePurchaseFacebookNotice& notice) {
    if (auto service = FindProxy<IBillingApiService>())
        service->ValidatePurchaseFacebook(notice.SignedRequest);
}

void ValidatePurchaseTestRequestCommand::Execute(const ValidateTestPurchaseNotice& notice) {
    if (auto service = FindProxy<IBillingApiService>())
        service->ValidatePurchaseTest(notice.ProductId, notice.Quantity, notice.Receipt);
}

void ValidatePurchaseResponseCommand::Execute(const Http::HttpResponsePtr& response) {
    auto billing = FindProxy<IBillingProxy>();
    // This reply is tied to the oldest queued purchase and not to an order id, so it relies on
    // replies coming in queue order.
    auto purchase = billing ? billing->CurrentPurchase() : std::make_shared<PurchaseData>();
    if (!response) return;
    Judge(*purchase, ReadReply(*response), *response);
    SendNotice(BillingNoticeKey::PurchaseResult, purchase);
}

void PurchaseResultCommand::Execute(const PurchaseDataPtr& purchase) {
    if (!purchase) return;
    // The catalogue record supplies the tier for the payer sums and the subject of the analytics
    // notices.
    const auto product = Record(*this, purchase->ProductCode);
    if (!product) {
        Log::Error("Product with code [{0}] not found", purchase->ProductCode.value_or(""));
        SendNotice(UINoticeKey::HidePendingScreen);
        return;
    }
    auto billing = FindProxy<IBillingProxy>();
    if (purchase->IsCounted()) {
        if (HasProxy<Users::IPlayerProxy>()) {
            auto player = GetProxy<Users::IPlayerProxy, Users::IPlayerProxy>();
            auto info = player->GetPayerInfo();
            const auto tiers = FindProxy<TierListProxy>();
            // The tier's dollar price, not the price paid, keeps Sum and Max in one currency.
            // Count 2, Sum 9.98 and Max 4.99 become 3, 19.97 and 9.99 after a 9.99 purchase.
            // Without tiers the price is 0 and only Count and Status can change.
            const float usd = tiers ? tiers->GetPrice(product->Tier, "USD") : 0;
            info.Count += 1;
            info.Sum += usd;
            info.Max = std::max(info.Max, usd);
            info.Status = Users::PayerStatus::ActivePayer;
            // The changes above were made to a local copy, so they take effect only through this
            // write.
            player->SetPayerInfo(info);
        }
        // A payment found already done is counted but not reported as a new success.
        if (purchase->HasStatus(PurchaseStatus::Completed)) SendNotice(AnalyticsNoticeKey::PurchaseSuccess, product);
        if (billing) billing->RemovePurchase(purchase);
    } else if (purchase->HasStatus(PurchaseStatus::Dismissed)) {
        SendNotice(AnalyticsNoticeKey::PurchaseCanceled, product);
        if (billing) billing->RemovePurchase(purchase);
    } else if (purchase->HasStatus(PurchaseStatus::Failed)) {
        SendNotice(AnalyticsNoticeKey::PurchaseFailed, product);
    }
    // Any other status, such as "no_internet", comes straight here and leaves the queue as it is.
    SendNotice(UINoticeKey::HidePendingScreen);
}

}  // namespace Engine::Billing

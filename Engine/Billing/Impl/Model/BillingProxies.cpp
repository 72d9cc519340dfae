/*
 * Queues purchases and carries them from the buy call to a validation request or a failure, with a
 * mobile, a social network and a test variant. PurchaseProduct queues a record and hands it to the
 * variant's InitiatePurchase; on mobile the store answers later through ProcessPurchase or
 * OnPurchaseFailed. The store's order id links the queued record, the delivered product, the
 * receipt and the settled set, so that a later reply can find its purchase. On mobile,
 * InitializeProducts must run first, and purchases are refused until OnInitialized sets the ready
 * flag.
 */
#include "Engine/Billing/API/BillingProxy.h"

#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Device/Device.h"

#include <algorithm>

namespace Engine::Billing {

using Platform::Store::StoreProduct;
using Utils::Log;

// Changes the record only. It neither leaves the queue nor is announced here, so a caller that
// wants the failure shown sends PurchaseResult afterwards.
void PurchaseData::Fail(std::string message) {
    Status = PurchaseStatus::Failed;
    Error = {std::string("Purchase"), std::string("failed"), std::move(message), std::nullopt};
}

// ---- BillingProxy ----

PurchaseDataPtr BillingProxy::CurrentPurchase() const {
    // An empty queue gives a new blank record instead of null. That record is not queued, so
    // changes made to it are not kept and IsQueued answers false for it.
    return Data.empty() ? std::make_shared<PurchaseData>() : Data.front();
}

// With two queued purchases of one code, the one nearer the front is returned; records without a
// code are passed over.
PurchaseDataPtr BillingProxy::GetPurchase(std::string_view productCode) const {
    for (const auto& purchase : Data)
        if (purchase->ProductCode && *purchase->ProductCode == productCode) return purchase;
    return nullptr;
}

// Matches by pointer, not by content: another record with the same fields stays queued, and a
// purchase that is not queued changes nothing.
void BillingProxy::RemovePurchase(const PurchaseDataPtr& purchase) {
    const auto found = std::find(Data.begin(), Data.end(), purchase);
    if (found != Data.end()) Data.erase(found);
}

bool BillingProxy::IsQueued(const PurchaseDataPtr& purchase) const {
    return purchase && std::find(Data.begin(), Data.end(), purchase) != Data.end();
}

PurchaseDataPtr BillingProxy::GetTransaction(std::string_view transactionId) const {
    for (const auto& purchase : Data)
        if (purchase->TransactionId && *purchase->TransactionId == transactionId) return purchase;
    return nullptr;
}

bool BillingProxy::IsSettled(std::string_view transactionId) const {
    return _settled.contains(transactionId);
}

// An empty id is not stored, or all orders without an id would count as settled together.
void BillingProxy::MarkSettled(std::string_view transactionId) {
    if (!transactionId.empty()) _settled.emplace(transactionId);
}

std::optional<DeliveredOrder> BillingProxy::OrderOfReceipt(std::string_view receipt) const {
    const auto found = _receipts.find(receipt);
    if (found == _receipts.end()) return std::nullopt;
    return found->second;
}

// Both halves are required: an empty receipt would match any request sent without one, and an
// empty order id names no purchase. A receipt that comes again takes the newer order.
void BillingProxy::RememberReceipt(const std::string& receipt, DeliveredOrder order) {
    if (!receipt.empty() && !order.TransactionId.empty()) _receipts[receipt] = std::move(order);
}

void BillingProxy::PurchaseProduct(const Products::ProductDataPtr& product, std::int32_t quantity) {
    auto purchase = std::make_shared<PurchaseData>();
    if (product) {
        purchase->ProductId = product->Id;
        purchase->ProductCode = product->Code;
    }
    purchase->Quantity = quantity;
    const bool noCode = !product || !product->Code || product->Code->empty();
    // A refused purchase is announced without ever being queued. When both tests fail, the message
    // is the one about readiness.
    if (!IsReady() || noCode) {
        purchase->Fail(!IsReady() ? "BillingProxy is not ready" : "Product is null");
        SendNotice(BillingNoticeKey::PurchaseResult, purchase);
        return;
    }
    // The record is marked and queued before the variant starts, so an answer that arrives during
    // InitiatePurchase already finds it in the queue.
    purchase->Status = PurchaseStatus::InProgress;
    Enqueue(purchase);
    InitiatePurchase(purchase);
}

// There is no store to wait for here, so the proxy is ready at once; the mobile variant waits for
// OnInitialized instead.
void BillingProxy::InitializeProducts(const ProductMap&) {
    SetReady(true);
    SendNotice(BillingNoticeKey::ProductsInitialized);
}

// Null means either that no product list is registered or that it has no record for the code.
Products::ProductDataPtr BillingProxy::CatalogueRecord(std::string_view code) const {
    auto list = FindProxy<Products::ProductListProxy>();
    return list ? list->GetData(std::string(code)) : nullptr;
}

// ---- BillingProxyMobile ----

Platform::Store::StoreHost BillingProxyMobile::Host() const {
    Platform::Store::StoreHost host;
    if (const auto server = FindProxy<Settings::ServerSettingsProxy>()) {
        // The scheme and the server are joined with nothing between them; only the closing slash
        // is added.
        host.origin = server->Sheme().value_or("") + server->HttpServer().value_or("") + "/";
    }
    host.device = [] { return Platform::Device::DeviceSlot::Get()->UniqueDeviceId(); };
    host.send = [](Platform::Http::HttpRequest request, std::function<void(const Platform::Http::HttpResult&)> done) {
        const bool started = Http::WebRequestFacility::Shared()->Start(
            std::move(request), Platform::Http::kDefaultTimeoutSeconds,
            [done](const Platform::Http::HttpResult& result) {
                if (done) done(result);
            });
        // A request that does not start is answered with a network error, so the store's callback
        // still hears of it.
        if (!started && done) done(Platform::Http::MakeNetworkError("the web request could not start"));
    };
    return host;
}

// Undoes the prefix that InitializeProducts adds: with the prefix "app." the id "app.coins" gives
// "coins". Searching from position 0 matches only at the start, and an id without the prefix comes
// back unchanged.
std::string BillingProxyMobile::CodeOf(const std::string& storeId) const {
    if (!_prefix.empty() && storeId.rfind(_prefix, 0) == 0) return storeId.substr(_prefix.size());
    return storeId;
}

// Skips records that already have an order id, so a new delivery of the same product cannot take
// over a purchase that belongs to another order.
PurchaseDataPtr BillingProxyMobile::UntiedPurchase(const std::string& code) const {
    for (const auto& queued : Data)
        if (queued->ProductCode && *queued->ProductCode == code && !queued->TransactionId) return queued;
    return nullptr;
}

void BillingProxyMobile::InitializeProducts(const ProductMap& products) {
    std::string vendor;
    if (const auto common = FindProxy<Settings::CommonSettingsProxy>())
        vendor = common->Vendor().value_or("");
    // Cleared first, so a repeated call without mobile settings does not keep the earlier prefix.
    _prefix.clear();
    if (const auto mobile = FindProxy<Settings::MobileSettingsProxy>())
        _prefix = mobile->GetDepositsPrefix(vendor).value_or("");
    std::vector<Platform::Store::ProductDefinition> definitions;
    for (const auto& [code, record] : products) {
        if (!record) continue;
        const std::string id = _prefix + code;
        // The product type is cast by number, so the values of the two enums have to agree.
        definitions.push_back({id, static_cast<Platform::Store::ProductKind>(record->ProductType)});
        Log::Info("The product with code \"{0}\" has been added", id);
    }
    _store = Platform::Store::StoreSlot::Get();
    // The host is set before Initialize, so the store has its server, device id and request sender
    // from the start. It gets only a weak pointer to the listener and does not keep this proxy
    // alive.
    _store->SetHost(Host());
    auto self = std::dynamic_pointer_cast<BillingProxyMobile>(shared_from_this());
    _store->Initialize(std::move(definitions), std::weak_ptr<Platform::Store::IStoreListener>(self));
    // Tells only that the products were handed to the store; purchases are still refused at this
    // point.
    SendNotice(BillingNoticeKey::ProductsInitialized);
}

void BillingProxyMobile::OnInitialized() {
    // OnRemove drops the store, so a callback that comes after it ends here.
    if (!_store) return;
    const auto products = _store->Products();
    for (const auto& product : products) {
        Log::Info("Product:\"{0}\", availableToPurchase:\"{1}\"", product.storeSpecificId,
                  product.availableToPurchase ? "True" : "False");
        // Unavailable products are logged but send no price. The store's id is turned back into
        // the catalogue code for the notice.
        if (product.availableToPurchase)
            SendNotice(BillingNoticeKey::UpdateProductPrice,
                       ProductPriceNotice{CodeOf(product.id), product.isoCurrencyCode, product.localizedPrice});
    }
    // The currency is that of the first product, available or not. It is announced, like the
    // prices, before the proxy becomes ready.
    if (!products.empty()) SendNotice(BillingNoticeKey::ChangeCurrency, products.front().isoCurrencyCode);
    SetReady(true);
    Log::Info("The BillingProxyMobile is ready");
}

// The ready flag is not set here, so PurchaseProduct goes on refusing with "BillingProxy is not
// ready".
void BillingProxyMobile::OnInitializeFailed(Platform::Store::InitializationFailureReason reason) {
    Log::Error("The BillingProxyMobile initialization is failed. The reason is \"{0}\"",
               std::string(Platform::DescribedName(reason)));
}

void BillingProxyMobile::InitiatePurchase(const PurchaseDataPtr& purchase) {
    const std::string id = _prefix + purchase->ProductCode.value_or("");
    Log::Info("Buy product [{0}]", id);
    const auto product = _store ? _store->Product(id) : std::nullopt;
    // A product unknown to the store and one that is not on sale fail with different messages. The
    // record is not taken off the queue here.
    if (!product || !product->availableToPurchase) {
        purchase->Fail(!product ? "Product is null" : "Product is not available for purchase");
        SendNotice(BillingNoticeKey::PurchaseResult, purchase);
        return;
    }
    // Already set when the call comes from PurchaseProduct; it matters for a record that failed
    // earlier and is started again.
    purchase->Status = PurchaseStatus::InProgress;
    _store->InitiatePurchase(id);
}

// Finds the record by order id first, so an order delivered twice keeps its purchase, and only
// then by code. With two queued purchases of "coins", order A takes the first and order B the
// second; a repeat of A finds the first again. The answer is Pending on both paths, as the order
// is closed by ConfirmPendingPurchase and not by this return value.
Platform::Store::ProcessingResult BillingProxyMobile::ProcessPurchase(const StoreProduct& product) {
    const std::string code = CodeOf(product.id);
    const auto record = CatalogueRecord(code);
    PurchaseDataPtr purchase = product.transactionId.empty() ? nullptr : GetTransaction(product.transactionId);
    if (!purchase && record) {
        // The oldest purchase of the code not yet tied to an order takes this one.
        purchase = UntiedPurchase(code);
        // Nothing queued is waiting for this order, as with one left open by an earlier run, so it
        // gets a record of its own with quantity 1. A code outside the catalogue gets no record,
        // yet its receipt still goes to validation.
        if (!purchase) {
            purchase = std::make_shared<PurchaseData>();
            purchase->ProductId = record->Id;
            purchase->ProductCode = code;
            purchase->Quantity = 1;
            Enqueue(purchase);
        }
    }
    if (purchase) {
        purchase->Status = PurchaseStatus::InProgress;
        if (!product.transactionId.empty()) purchase->TransactionId = product.transactionId;
    }
    if (!product.transactionId.empty()) {
        // Kept before the validation notice goes out: ConfirmPurchase needs the whole product, and
        // the receipt leads back to the order when a reply does not name it.
        _delivered[product.transactionId] = product;
        RememberReceipt(product.receipt, {product.transactionId, code});
    }
    if (!product.transactionId.empty() && IsSettled(product.transactionId)) {
        // Counted already; only its confirmation was lost.
        if (_store) _store->ConfirmPendingPurchase(product);
        if (purchase) RemovePurchase(purchase);
        return Platform::Store::ProcessingResult::Pending;
    }
    SendNotice(BillingApiConfig::ValidatePurchaseMobile().RequestNoticeKey(),
               ValidatePurchaseNotice{product.receipt, product.isoCurrencyCode, product.localizedPrice});
    return Platform::Store::ProcessingResult::Pending;
}

void BillingProxyMobile::OnPurchaseFailed(const StoreProduct& product, Platform::Store::PurchaseFailureReason reason) {
    const std::string code = CodeOf(product.id);
    const auto record = CatalogueRecord(code);
    // The refusal is matched by code to the first record without an order id; one that already has
    // an order is waiting for its validation and is left alone.
    PurchaseDataPtr purchase = UntiedPurchase(code);
    if (reason == Platform::Store::PurchaseFailureReason::DuplicateTransaction) {
        // The store delivers its open order of the product next; that order's validation is the
        // outcome the player sees, so this refusal neither fails nor stays queued.
        Log::Info("The product [{0}] has an open order; its delivery decides the purchase", product.id);
        if (purchase) RemovePurchase(purchase);
        // No PurchaseResult is sent on this path, so the pending screen has to be taken down here.
        SendNotice(UI::UINoticeKey::HidePendingScreen);
        return;
    }
    if (!purchase) {
        // A failure that matches no queued record is still announced, with a record made for the
        // notice and not queued. Its product fields stay unset when the catalogue does not know
        // the code.
        purchase = std::make_shared<PurchaseData>();
        if (record) {
            purchase->ProductId = record->Id;
            purchase->ProductCode = record->Code;
        }
    }
    purchase->Fail(std::string(Platform::DescribedName(reason)));
    SendNotice(BillingNoticeKey::PurchaseResult, purchase);
}

// Closes the order at the store with the product kept by ProcessPurchase. The entry is erased
// afterwards, so a second call for the same order only logs the warning unless the store has
// delivered it again.
void BillingProxyMobile::ConfirmPurchase(const PurchaseDataPtr& purchase) {
    if (!_store || !purchase) return;
    if (purchase->TransactionId)
        if (const auto found = _delivered.find(*purchase->TransactionId); found != _delivered.end()) {
            _store->ConfirmPendingPurchase(found->second);
            _delivered.erase(found);
            return;
        }
    Log::Warn("The purchase of [{0}] names no order delivered in this run; nothing is confirmed",
              purchase->ProductCode.value_or(""));
}

void BillingProxyMobile::RestoreTransactions() {
    // Nothing is restored: a call before the proxy is ready returns silently, and a later one only
    // logs.
    if (!IsReady()) return;
    Log::Error("The RestoreTransactions is not supported on this platform. The current platform:\"{0}\"",
               std::string("Android"));
}

void BillingProxyMobile::OnRemove() {
    // With the store gone, ConfirmPurchase and OnInitialized return at their first test.
    _store.reset();
    _delivered.clear();
    BillingProxy::OnRemove();
}

// ---- BillingProxyFacebook ----

void BillingProxyFacebook::InitiatePurchase(const PurchaseDataPtr& purchase) {
    // The record itself is the payload, and whoever handles the notice carries the purchase on; it
    // stays in progress meanwhile.
    SendNotice(Facebook::FacebookNoticeKey::PurchaseRequest, purchase);
}
void BillingProxyFacebook::ConfirmPurchase(const PurchaseDataPtr&) {
    Log::Warn("The ConfirmPurchase method is not usable on the facebook platform");
}
void BillingProxyFacebook::RestoreTransactions() {
    Log::Warn("The RestoreTransactions method is not usable on the facebook platform");
}

// ---- BillingProxyTest ----

void BillingProxyTest::InitiatePurchase(const PurchaseDataPtr& purchase) {
    // Goes straight to validation without a store. The order text is the same for each purchase,
    // so it cannot tell two test purchases apart.
    SendNotice(BillingApiConfig::ValidatePurchaseTest().RequestNoticeKey(),
               ValidateTestPurchaseNotice{std::to_string(purchase->ProductId), purchase->Quantity, "testTransaction"});
}
void BillingProxyTest::ConfirmPurchase(const PurchaseDataPtr&) {
    Log::Warn("The ConfirmPurchase method is not usable on this platform");
}
void BillingProxyTest::RestoreTransactions() {
    Log::Warn("The RestoreTransactions method is not usable on this platform");
}

}  // namespace Engine::Billing

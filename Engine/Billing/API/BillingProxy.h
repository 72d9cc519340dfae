#pragma once
// The billing proxies: BillingProxy keeps the queue of purchases and the ready flag; its variants
// talk to a store. BillingProxyMobile (the one the game registers) is the platform store's
// listener; BillingProxyFacebook and BillingProxyTest are complete and registered by nobody.
//
// A store delivery is validated by the server; its order id travels with the purchase
// (TransactionId), the store product of each delivered order is remembered, and a validated
// order is confirmed as that product, whatever product code the reply names. A purchase whose
// order the proxy was never delivered is confirmed through nothing: confirming "the product"
// would consume whichever order of it the store holds, perhaps one not yet validated.
//
// A store that refuses a new order with DuplicateTransaction delivers the open order next: that
// refusal is no outcome of its own (the open order's validation is), so it shows nothing.
#include "Engine/Billing/API/IBillingProxy.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/Store/Store.h"

#include <map>
#include <set>
#include <vector>

namespace Engine::Billing {

class BillingProxy : public Quillon::Patterns::Proxy<std::vector<PurchaseDataPtr>>, public IBillingProxy {
public:
    bool IsReady() const override { return _ready; }
    PurchaseDataPtr CurrentPurchase() const override;
    PurchaseDataPtr GetPurchase(std::string_view productCode) const override;
    void RemovePurchase(const PurchaseDataPtr& purchase) override;
    void PurchaseProduct(const Products::ProductDataPtr& product, std::int32_t quantity) override;
    void InitializeProducts(const ProductMap& products) override;
    bool IsQueued(const PurchaseDataPtr& purchase) const override;
    PurchaseDataPtr GetTransaction(std::string_view transactionId) const override;
    bool IsSettled(std::string_view transactionId) const override;
    void MarkSettled(std::string_view transactionId) override;
    std::optional<DeliveredOrder> OrderOfReceipt(std::string_view receipt) const override;

protected:
    virtual void InitiatePurchase(const PurchaseDataPtr& purchase) = 0;
    void SetReady(bool ready) { _ready = ready; }
    void Enqueue(PurchaseDataPtr purchase) { Data.push_back(std::move(purchase)); }
    Products::ProductDataPtr CatalogueRecord(std::string_view code) const;
    void RememberReceipt(const std::string& receipt, DeliveredOrder order);

private:
    bool _ready = false;
    std::set<std::string, std::less<>> _settled;
    std::map<std::string, DeliveredOrder, std::less<>> _receipts;  // by receipt text
};

class BillingProxyMobile final : public BillingProxy, public Platform::Store::IStoreListener {
public:
    void InitializeProducts(const ProductMap& products) override;
    void ConfirmPurchase(const PurchaseDataPtr& purchase) override;
    void RestoreTransactions() override;

    void OnInitializeFailed(Platform::Store::InitializationFailureReason reason) override;
    Platform::Store::ProcessingResult ProcessPurchase(const Platform::Store::StoreProduct& product) override;
    void OnPurchaseFailed(const Platform::Store::StoreProduct& product,
                          Platform::Store::PurchaseFailureReason reason) override;
    void OnInitialized() override;

protected:
    void InitiatePurchase(const PurchaseDataPtr& purchase) override;
    void OnRemove() override;

private:
    std::string CodeOf(const std::string& storeId) const;
    Platform::Store::StoreHost Host() const;
    // The oldest queued purchase of the code not yet tied to an order, or null.
    PurchaseDataPtr UntiedPurchase(const std::string& code) const;

    std::shared_ptr<Platform::Store::IStoreService> _store;
    std::string _prefix;
    std::map<std::string, Platform::Store::StoreProduct, std::less<>> _delivered;  // by order id
};

class BillingProxyFacebook final : public BillingProxy {
public:
    void ConfirmPurchase(const PurchaseDataPtr& purchase) override;
    void RestoreTransactions() override;

protected:
    void InitiatePurchase(const PurchaseDataPtr& purchase) override;
};

// Validates with the fixed receipt "testTransaction": the server refuses that form, so it grants
// nothing; no configuration selects this variant.
class BillingProxyTest final : public BillingProxy {
public:
    void ConfirmPurchase(const PurchaseDataPtr& purchase) override;
    void RestoreTransactions() override;

protected:
    void InitiatePurchase(const PurchaseDataPtr& purchase) override;
};

}  // namespace Engine::Billing

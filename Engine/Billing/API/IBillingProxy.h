#pragma once
// The billing proxy: the queue of purchases under way and the platform store behind it.
//
//     billing->PurchaseProduct(product, 1);   // queued "in_progress", or a "failed" result at once
//     billing->GetPurchase("kassa_credits_small");
//
// The queue holds the shared records themselves: RemovePurchase removes that object, not an
// equal one.
#include "Engine/Billing/API/PurchaseData.h"
#include "Engine/Products/API/ProductData.h"
#include "Framework/Core/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Billing {

using ProductMap = Quillon::OrderedMap<std::string, Products::ProductDataPtr>;

// A store order delivered in this run: its id and the product code it pays for.
struct DeliveredOrder {
    std::string TransactionId;
    std::string ProductCode;
};

class IBillingProxy {
public:
    virtual ~IBillingProxy() = default;
    virtual bool IsReady() const = 0;
    // The oldest queued purchase; a new empty record (not queued) when the queue is empty.
    virtual PurchaseDataPtr CurrentPurchase() const = 0;
    // The oldest queued purchase of the code, or null.
    virtual PurchaseDataPtr GetPurchase(std::string_view productCode) const = 0;
    virtual void RemovePurchase(const PurchaseDataPtr& purchase) = 0;
    virtual void PurchaseProduct(const Products::ProductDataPtr& product, std::int32_t quantity) = 0;
    virtual void InitializeProducts(const ProductMap& products) = 0;
    virtual void ConfirmPurchase(const PurchaseDataPtr& purchase) = 0;
    virtual void RestoreTransactions() = 0;

    // Whether `purchase` is queued (the very object).
    virtual bool IsQueued(const PurchaseDataPtr& purchase) const = 0;
    // The queued purchase of a delivered store order, or null.
    virtual PurchaseDataPtr GetTransaction(std::string_view transactionId) const = 0;
    // A delivered order's judgement counts once: after "completed" or "exists" it is settled,
    // and later replies naming it are dropped.
    virtual bool IsSettled(std::string_view transactionId) const = 0;
    virtual void MarkSettled(std::string_view transactionId) = 0;
    // The order a receipt of this run's deliveries pays for, or none: a validation reply that
    // echoes nothing is still tied to its purchase through the receipt its request sent.
    virtual std::optional<DeliveredOrder> OrderOfReceipt(std::string_view receipt) const = 0;
};

}  // namespace Engine::Billing

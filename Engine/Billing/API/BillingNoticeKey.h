#pragma once
// The billing notices: start, retry and clean up purchases, their results, and the price
// currency.
//
//     SendNotice(BillingNoticeKey::Purchase, product);           // ProductDataPtr
//     SendNotice(BillingNoticeKey::RetryPurchase, failed);       // PurchaseDataPtr, may be null
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Billing {

enum class BillingNoticeKey : std::int32_t {
    Purchase = 0,               // Products::ProductDataPtr
    RetryPurchase = 1,          // PurchaseDataPtr: that queued purchase; null: the oldest
    RestoreTransactions = 2,    // none
    PurchaseResult = 3,         // PurchaseDataPtr
    ChangeCurrency = 4,         // std::string: ISO currency code
    CurrencyChanged = 5,        // std::string
    ConfirmPurchase = 6,        // PurchaseDataPtr
    RemoveCurrentPurchase = 7,  // PurchaseDataPtr: that queued purchase; null: the oldest
    UpdateProductPrice = 8,     // ProductPriceNotice
    ProductsInitialized = 9,    // none
};
BOOST_DESCRIBE_ENUM(BillingNoticeKey, Purchase, RetryPurchase, RestoreTransactions, PurchaseResult, ChangeCurrency,
                    CurrencyChanged, ConfirmPurchase, RemoveCurrentPurchase, UpdateProductPrice, ProductsInitialized)

}  // namespace Engine::Billing

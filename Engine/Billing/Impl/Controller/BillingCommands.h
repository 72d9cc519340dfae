#pragma once
// The billing commands: start, retry and discard purchases, the currency switch and store
// prices, confirmation and restore, and the validation calls' request and reply commands.
//
// A validation reply is judged once per store order: the order id it echoes ("transactionId"),
// or else the order whose receipt its request sent, names its purchase, whatever order replies
// come in; "unknown" is left for a reply that can be tied to nothing. A reply without a server
// judgement (a network error, a status outside 2xx whatever its body, or nothing to read) judges
// nothing: the purchase stays queued "in_progress", its store order open, until the request
// queue's replay or the store's next delivery brings a judgement; only the pending screen goes,
// with an info line. After "completed" or "exists" any later reply of the same order is logged
// and dropped. "0011" (the order is another account's) is logged and shows nothing: the order
// stays open for its buyer.
#include "Engine/Billing/API/PurchaseData.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Products/API/ProductData.h"
#include "Framework/Patterns/Command.h"

#include <string>

namespace Engine::Billing {

class PurchaseCommand final : public Quillon::Patterns::CustomCommand<Products::ProductDataPtr> {
public:
    void Execute(const Products::ProductDataPtr& product) override;
};

// With a purchase: that queued record (nothing when it is not queued); without: the oldest.
class RetryPurchaseCommand final : public Quillon::Patterns::CustomCommand<PurchaseDataPtr> {
public:
    void Execute(const PurchaseDataPtr& purchase) override;
};
class RemoveCurrentPurchaseCommand final : public Quillon::Patterns::CustomCommand<PurchaseDataPtr> {
public:
    void Execute(const PurchaseDataPtr& purchase) override;
};

class RestoreTransactionsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ConfirmPurchaseCommand final : public Quillon::Patterns::CustomCommand<PurchaseDataPtr> {
public:
    void Execute(const PurchaseDataPtr& purchase) override;
};

class ChangeCurrencyCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& currency) override;
};

class UpdateProductPriceCommand final : public Quillon::Patterns::CustomCommand<ProductPriceNotice> {
public:
    void Execute(const ProductPriceNotice& price) override;
};

class ValidatePurchaseMobileRequestCommand final : public Quillon::Patterns::CustomCommand<ValidatePurchaseNotice> {
public:
    void Execute(const ValidatePurchaseNotice& notice) override;
};

class ValidatePurchaseMobileResponseCommand final : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};

// The social network's and the test variant's calls: built whole, bound by no extension.
class ValidatePurchaseFacebookRequestCommand final
    : public Quillon::Patterns::CustomCommand<ValidatePurchaseFacebookNotice> {
public:
    void Execute(const ValidatePurchaseFacebookNotice& notice) override;
};
class ValidatePurchaseTestRequestCommand final : public Quillon::Patterns::CustomCommand<ValidateTestPurchaseNotice> {
public:
    void Execute(const ValidateTestPurchaseNotice& notice) override;
};
// Judges the reply for the oldest queued purchase and sends only PurchaseResult.
class ValidatePurchaseResponseCommand final : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};

}  // namespace Engine::Billing

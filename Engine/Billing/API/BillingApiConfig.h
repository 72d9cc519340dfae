#pragma once
// The validation calls of the billing script, all without an action: a store receipt (the one
// the game uses), the social network's signed payment, and a test purchase (built, bound by no
// extension).
//
//     SendNotice(BillingApiConfig::ValidatePurchaseMobile().RequestNoticeKey(), ValidatePurchaseNotice{...});
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

namespace Engine::Billing {

// A price as the validation call and the offers show it: the invariant general form with at most
// 7 significant digits ("4.99" for 4.99f, "123456.8" for 123456.78f).
std::string PriceText(float price);

class BillingApiConfig final
    : public Http::ApiConfigClass<BillingApiConfig, Http::ApiMethod::Post, Http::ApiFileName::Billing> {
public:
    using ApiConfigClass::ApiConfigClass;
    using P = Http::RequestParameter;
    HEATHMOOR_API_CALL(ValidatePurchaseFacebook, "", P::SignedRequest)
    HEATHMOOR_API_CALL(ValidatePurchaseMobile, "", P::Receipt, P::UserCurrency, P::RealPrice)
    HEATHMOOR_API_CALL(ValidatePurchaseTest, "", P::ProductId, P::Quantity, P::TransactionId)
};

// The validation service: the common form, the call's fields, then "ak".
class IBillingApiService {
public:
    virtual ~IBillingApiService() = default;
    virtual void ValidatePurchaseFacebook(const std::string& signedRequest) = 0;
    // The price in the invariant general form with at most 7 significant digits ("4.99").
    virtual void ValidatePurchaseMobile(const std::string& receipt, const std::string& currency, float realPrice) = 0;
    virtual void ValidatePurchaseTest(const std::string& productId, std::int32_t quantity,
                                      const std::string& transactionId) = 0;
};

}  // namespace Engine::Billing

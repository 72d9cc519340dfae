/*
 * Declares the validation calls of billing, one for the social network, one for the mobile stores
 * and one for tests, each of which becomes a request to its own entry of BillingApiConfig.
 */
#pragma once
#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Http/API/ApiServiceBase.h"

namespace Engine::Billing {

class BillingApiService final : public Http::AuthKeyApiServiceBase<BillingApiConfig>, public IBillingApiService {
public:
    void ValidatePurchaseFacebook(const std::string& signedRequest) override;
    void ValidatePurchaseMobile(const std::string& receipt, const std::string& currency, float realPrice) override;
    void ValidatePurchaseTest(const std::string& productId, std::int32_t quantity,
                              const std::string& transactionId) override;
    // "4.99" for 4.99f, "123456.8" for 123456.78f.
    static std::string PriceText(float price);
};

}  // namespace Engine::Billing

/*
 * Turns each validation call into one request, with its values written as text in the order given
 * in the braces. Prices pass through PriceText, so the text does not depend on the device's
 * language.
 */
#include "Engine/Billing/Impl/Model/BillingApiService.h"

#include "Platform/Text/Invariant.h"

namespace Engine::Billing {

std::string PriceText(float price) {
    // Seven significant digits, with a point as the decimal sign in any locale.
    return Platform::Invariant::Format(price, "G7");
}

std::string BillingApiService::PriceText(float price) {
    // The namespace has to be named: a bare PriceText here would find this member and call itself
    // without end.
    return Billing::PriceText(price);
}

void BillingApiService::ValidatePurchaseFacebook(const std::string& signedRequest) {
    Request(BillingApiConfig::ValidatePurchaseFacebook(), {signedRequest});
}

void BillingApiService::ValidatePurchaseMobile(const std::string& receipt, const std::string& currency,
                                               float realPrice) {
    Request(BillingApiConfig::ValidatePurchaseMobile(), {receipt, currency, PriceText(realPrice)});
}

void BillingApiService::ValidatePurchaseTest(const std::string& productId, std::int32_t quantity,
                                             const std::string& transactionId) {
    Request(BillingApiConfig::ValidatePurchaseTest(), {productId, std::to_string(quantity), transactionId});
}

}  // namespace Engine::Billing

/*
 * Sends the three promotion calls through the inherited Request: each method differs only in the
 * call description it takes from PromoApiConfig, and passes the promotion's code as the single
 * argument of its own.
 */
#pragma once
// The promotion calls: the common form, "promoCode", then "ak".
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/Promo/API/PromoApiConfig.h"

#include <string>

namespace Engine::Promo {

class PromoApiService final : public Http::AuthKeyApiServiceBase<PromoApiConfig> {
public:
    void PromoShown(const std::string& promoCode) { Request(PromoApiConfig::PromoShown(), {promoCode}); }
    void PromoCompleted(const std::string& promoCode) { Request(PromoApiConfig::PromoCompleted(), {promoCode}); }
    void PromoDontShowAgain(const std::string& promoCode) {
        Request(PromoApiConfig::PromoDontShowAgain(), {promoCode});
    }
};

}  // namespace Engine::Promo

#pragma once
// The promotion calls of the game script, each with the promotion's code (and "ak"):
//
//     SendNotice(PromoApiConfig::PromoShown().RequestNoticeKey(), std::string("rate_us"));
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

namespace Engine::Promo {

class PromoApiConfig final
    : public Http::ApiConfigClass<PromoApiConfig, Http::ApiMethod::Post, Http::ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    using P = Http::RequestParameter;
    HEATHMOOR_API_CALL(PromoShown, "promoForUserShowed", P::PromoCode)
    HEATHMOOR_API_CALL(PromoCompleted, "promoForUserCompleted", P::PromoCode)
    HEATHMOOR_API_CALL(PromoDontShowAgain, "promoDontShowAgain", P::PromoCode)
};

}  // namespace Engine::Promo

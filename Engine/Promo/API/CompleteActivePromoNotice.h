#pragma once
// What completes promotions: a completion code ("Purchase", on CompleteActivePromos) or a
// promotion code (on CompleteIfActivePromo), with the purchase that did it, if any. A value
// record; the purchase is the queued object itself, shared.
//
//     SendNotice(PromoNoticeKey::CompleteActivePromos, CompleteActivePromoNotice("Purchase", purchase));
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Billing/API/PurchaseData.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Engine::Promo {

struct PromoCompleteCode {
    static constexpr const char* Purchase = "Purchase";
};

class CompleteActivePromoNotice {
public:
    explicit CompleteActivePromoNotice(std::string promoCode) : PromoCode(std::move(promoCode)) {}
    CompleteActivePromoNotice(std::string promoCode, Billing::PurchaseDataPtr data)
        : PromoCode(std::move(promoCode)), Data(std::move(data)) {}

    std::string PromoCode;
    Billing::PurchaseDataPtr Data;  // none: not completed by a purchase
};
BOOST_DESCRIBE_STRUCT(CompleteActivePromoNotice, (), (PromoCode, Data))

ENGINE_TRACKED(CompleteActivePromoNotice)

}  // namespace Engine::Promo

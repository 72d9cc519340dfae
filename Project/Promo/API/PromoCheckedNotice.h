#pragma once
// The answer of the shop's offer check: whether the first-time-buyer offer and the hot deal are
// active for the player (their conditions passed under the shop's mask). A value record.
//
//     SendNotice(ShopNoticeKey::PromoChecked, PromoCheckedNotice(true, false));
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>

namespace Project::Promo {

struct PromoCheckedNotice {
    PromoCheckedNotice(bool isFirstTimeBuyerActive, bool isHotDealActive)
        : IsFirstTimeBuyerActive(isFirstTimeBuyerActive), IsHotDealActive(isHotDealActive) {}

    bool IsFirstTimeBuyerActive;
    bool IsHotDealActive;
};
BOOST_DESCRIBE_STRUCT(PromoCheckedNotice, (), (IsFirstTimeBuyerActive, IsHotDealActive))

ENGINE_TRACKED(PromoCheckedNotice)

}  // namespace Project::Promo

#pragma once
// The game's promotion notices: the game's own show keys and the starter pack and limited time
// bundle popups' updates (ProjectPromoNoticeKey), one completion key per promotion that an event
// completes (PromoCompleteNoticeKey: keys 0 and 4 to 10 carry the purchase's PurchaseDataPtr,
// 2 and 3 nothing, 1 has neither binder nor sender), and the get boosters popup's keys.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Promo {

enum class ProjectPromoNoticeKey : std::int32_t {
    ShowFirstTimeBuyerPromo = 0,       // const PromoConfigBase*
    ShowCommunityPromo = 1,            // const PromoConfigBase* (not read)
    ShowHotDealPromo = 2,              // const PromoConfigBase*
    ShowHotDealCompletedPromo = 3,     // none
    UpdateStarterPack = 4,             // none
    StarterPackUpdated = 5,            // StarterPackNotice
    UpdateLimitedTimeBundlePack = 6,   // none
    LimitedTimeBundlePackUpdated = 7,  // LimitedTimeBundlePackNotice
    ShowRateUsPromo = 8,               // const PromoConfigBase*
};
BOOST_DESCRIBE_ENUM(ProjectPromoNoticeKey, ShowFirstTimeBuyerPromo, ShowCommunityPromo, ShowHotDealPromo,
                    ShowHotDealCompletedPromo, UpdateStarterPack, StarterPackUpdated, UpdateLimitedTimeBundlePack,
                    LimitedTimeBundlePackUpdated, ShowRateUsPromo)

enum class PromoCompleteNoticeKey : std::int32_t {
    BuyBoostersPromoComplete = 0,
    NewQuestsPromoComplete = 1,
    MoreGamesPromoComplete = 2,
    PlayMobilePromoComplete = 3,
    FirstTimeBuyerPromoComplete = 4,
    HotDealPromoComplete = 5,
    StarterPackPromoComplete = 6,
    LimitedTimeBundlePromoComplete = 7,
    HumpDaySalePromoComplete = 8,
    BoostersSuperPackPromoComplete = 9,
    GetBoostersPromoComplete = 10,
};
BOOST_DESCRIBE_ENUM(PromoCompleteNoticeKey, BuyBoostersPromoComplete, NewQuestsPromoComplete,
                    MoreGamesPromoComplete, PlayMobilePromoComplete, FirstTimeBuyerPromoComplete,
                    HotDealPromoComplete, StarterPackPromoComplete, LimitedTimeBundlePromoComplete,
                    HumpDaySalePromoComplete, BoostersSuperPackPromoComplete, GetBoostersPromoComplete)

enum class GetBoostersPromoNoticeKey : std::int32_t {
    UpdateBoosters = 0,          // none
    UpdateBoosterProducts = 1,   // none
    BoosterProductsUpdated = 2,  // a list of ShopUpdateBoosterProductsData
    BoostersUpdated = 3,         // booster code -> amount
};
BOOST_DESCRIBE_ENUM(GetBoostersPromoNoticeKey, UpdateBoosters, UpdateBoosterProducts, BoosterProductsUpdated,
                    BoostersUpdated)

}  // namespace Project::Promo

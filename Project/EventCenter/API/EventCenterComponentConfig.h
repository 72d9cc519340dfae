#pragma once
// The game's fourteen event banners: the banner code a promotion names in "event_banner", and the
// view template that draws it. The rows are built once, on first use, and compared by identity;
// codes compare exactly (the first-time buyer's banner is "Promos_banner_FirstTimeBuyerSpacial").
//
//     auto table = EventCenterComponentConfig::GetMap();   // a copy, in table order
#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Framework/Core/OrderedMap.h"

#include <string>

namespace Project::EventCenter {

// X(Row, code, template) makes EventCenterComponentConfig::Row(): the banner of that code, drawn
// by the template EventCenterComponentAssetConfig::template().
// clang-format off
#define PROJECT_EVENT_CENTER_ROWS(X)                                                                     \
    X(BoosterPack, "Promos_banner_BoosterPack", BoosterPackBanner)                                       \
    X(ComboOffers, "Promos_banner_ComboOffers", ComboOffersBanner)                                       \
    X(ConnectToFb, "Promos_banner_ConnectToFB", ConnectToFbBanner)                                       \
    X(ExclusiveStarterPack, "Promos_banner_ExclusiveStarterPack", ExclusiveStarterPackBanner)            \
    X(FanPage, "Promos_banner_FanPage", FanPageBanner)                                                   \
    X(FirstTimeBuyerSpecial, "Promos_banner_FirstTimeBuyerSpacial", FirstTimeBuyerSpecialBanner)         \
    X(FreeGift, "Promos_banner_FreeGift", FreeGiftBanner)                                                \
    X(HotDeal, "Promos_banner_HotDeal", HotDealBanner)                                                   \
    X(LikeUs, "Promos_banner_LikeUs", LikeUsBanner)                                                      \
    X(PlayMobile, "Promos_banner_PlayMobile", PlayMobileBanner)                                          \
    X(RateUs, "Promos_banner_RateUs", RateUsBanner)                                                      \
    X(Sale, "Promos_banner_Sale", SaleBanner)                                                            \
    X(SurpriseSaleBonus, "Promos_banner_SurpriseSaleBonus", SurpriseSaleBonusBanner)                     \
    X(UnlimitedBoosters, "Promos_banner_UnlimitedBoosters", UnlimitedBoostersBanner)
// clang-format on

class EventCenterComponentConfig final : public Engine::EventCenter::EventCenterComponentConfigBase {
public:
    using Map = Quillon::OrderedMap<std::string, const EventCenterComponentConfig*>;
    EventCenterComponentConfig(std::string code, Engine::Assets::ObjectTemplateAssetConfigBase* asset)
        : EventCenterComponentConfigBase(std::move(code), asset) {}

#define PROJECT_EVENT_CENTER_ACCESSOR(Row, ...) static const EventCenterComponentConfig& Row();
    PROJECT_EVENT_CENTER_ROWS(PROJECT_EVENT_CENTER_ACCESSOR)
#undef PROJECT_EVENT_CENTER_ACCESSOR

    // The rows by banner code, in table order (a copy).
    static Map GetMap();
};

struct EventCenterOptions {
    // Seconds between two automatic banner switches.
    static constexpr int SwitchBannerInterval = 15;
};

}  // namespace Project::EventCenter

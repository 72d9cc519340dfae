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

// X(Row)
#define PROJECT_EVENT_CENTER_ROWS(X)                                                                     \
    X(BoosterPack) X(ComboOffers) X(ConnectToFb) X(ExclusiveStarterPack) X(FanPage) X(FirstTimeBuyerSpecial) \
    X(FreeGift) X(HotDeal) X(LikeUs) X(PlayMobile) X(RateUs) X(Sale) X(SurpriseSaleBonus) X(UnlimitedBoosters)

class EventCenterComponentConfig final : public Engine::EventCenter::EventCenterComponentConfigBase {
public:
    using Map = Quillon::OrderedMap<std::string, const EventCenterComponentConfig*>;
    EventCenterComponentConfig(std::string code, Engine::Assets::ObjectTemplateAssetConfigBase* asset)
        : EventCenterComponentConfigBase(std::move(code), asset) {}

#define PROJECT_EVENT_CENTER_ACCESSOR(Row) static const EventCenterComponentConfig& Row();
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

#include "Project/EventCenter/API/EventCenterComponentConfig.h"

#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"

namespace Project::EventCenter {

namespace {

using Asset = Assets::EventCenterComponentAssetConfig;

struct Table {
    // In the order of PROJECT_EVENT_CENTER_ROWS.
    EventCenterComponentConfig rows[14]{
        {"Promos_banner_BoosterPack", &Asset::BoosterPackBanner()},
        {"Promos_banner_ComboOffers", &Asset::ComboOffersBanner()},
        {"Promos_banner_ConnectToFB", &Asset::ConnectToFbBanner()},
        {"Promos_banner_ExclusiveStarterPack", &Asset::ExclusiveStarterPackBanner()},
        {"Promos_banner_FanPage", &Asset::FanPageBanner()},
        {"Promos_banner_FirstTimeBuyerSpacial", &Asset::FirstTimeBuyerSpecialBanner()},
        {"Promos_banner_FreeGift", &Asset::FreeGiftBanner()},
        {"Promos_banner_HotDeal", &Asset::HotDealBanner()},
        {"Promos_banner_LikeUs", &Asset::LikeUsBanner()},
        {"Promos_banner_PlayMobile", &Asset::PlayMobileBanner()},
        {"Promos_banner_RateUs", &Asset::RateUsBanner()},
        {"Promos_banner_Sale", &Asset::SaleBanner()},
        {"Promos_banner_SurpriseSaleBonus", &Asset::SurpriseSaleBonusBanner()},
        {"Promos_banner_UnlimitedBoosters", &Asset::UnlimitedBoostersBanner()},
    };
    EventCenterComponentConfig::Map map;
    Table() {
        for (const auto& row : rows) map.try_emplace(row.Code(), &row);
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

#define PROJECT_EVENT_CENTER_INDEX(Row) Row,
enum class Index { PROJECT_EVENT_CENTER_ROWS(PROJECT_EVENT_CENTER_INDEX) };
#undef PROJECT_EVENT_CENTER_INDEX

}  // namespace

#define PROJECT_EVENT_CENTER_DEFINE(Row)                                  \
    const EventCenterComponentConfig& EventCenterComponentConfig::Row() { \
        return TheTable().rows[static_cast<int>(Index::Row)];             \
    }
PROJECT_EVENT_CENTER_ROWS(PROJECT_EVENT_CENTER_DEFINE)
#undef PROJECT_EVENT_CENTER_DEFINE

EventCenterComponentConfig::Map EventCenterComponentConfig::GetMap() { return TheTable().map; }

}  // namespace Project::EventCenter

/*
 * Keeps the game's promotion table, where a row ties a promotion code to the popup it opens and
 * the notice that shows it. The rows sit in one static table built on first use; the named
 * accessors return references into it and the map finds the same rows by code. Row addresses
 * therefore stay the same for the rest of the run. A new promotion needs a row, a place in the
 * constructor's list and an accessor.
 */
#include "Project/Promo/API/PromoConfig.h"

#include "Engine/Promo/API/PromoNotices.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::Promo {

namespace {

using Engine::Promo::PromoNoticeKey;
using UI::PopupConfig;

// The map holds pointers to this object's own members, so a Table must not be copied or moved: the
// copy's map would still point into the source.
struct Table {
    // One row per code, in the order the map is filled.
    PromoConfig community{ProjectPromoName::Community, nullptr, ProjectPromoNoticeKey::ShowCommunityPromo};
    PromoConfig likeUs{ProjectPromoName::LikeUs, &PopupConfig::LikeUsPromo(), PromoNoticeKey::ShowPromo};
    PromoConfig newQuests{ProjectPromoName::NewQuests, &PopupConfig::NewQuestsPromo(), PromoNoticeKey::ShowPromo};
    PromoConfig moreGames{ProjectPromoName::MoreGames, &PopupConfig::MoreGamesPromo(), PromoNoticeKey::ShowPromo};
    PromoConfig playMobile{ProjectPromoName::PlayMobile, &PopupConfig::PlayMobilePromo(), PromoNoticeKey::ShowPromo};
    PromoConfig buyBoosters{ProjectPromoName::BuyBoosters, &PopupConfig::BuyBoostersPromo(),
                            PromoNoticeKey::ShowPromo};
    PromoConfig returnPromo{ProjectPromoName::Return, &PopupConfig::ReturnPromo(), PromoNoticeKey::ShowPromo};
    // Opens the shop's tabbed popup rather than a PopupConfig entry, under a notice of its own
    // instead of the shared ShowPromo.
    PromoConfig firstTimeBuyer{ProjectPromoName::FirstTimeBuyer, &UI::TabbedPopupConfig::Shop(),
                               ProjectPromoNoticeKey::ShowFirstTimeBuyerPromo};
    PromoConfig hotDeal{ProjectPromoName::HotDeal, &PopupConfig::HotDealPromo(),
                        ProjectPromoNoticeKey::ShowHotDealPromo};
    PromoConfig starterPack{ProjectPromoName::StarterPack, &PopupConfig::StarterPackPromo(),
                            PromoNoticeKey::ShowPromo};
    PromoConfig limitedTimeBundle{ProjectPromoName::LimitedTimeBundle, &PopupConfig::LimitedTimeBundlePromo(),
                                  PromoNoticeKey::ShowPromo};
    PromoConfig rateUs{ProjectPromoName::RateUs, &PopupConfig::RateUsPromo(), ProjectPromoNoticeKey::ShowRateUsPromo};
    PromoConfig humpDaySale{ProjectPromoName::HumpDaySale, &PopupConfig::HumpDaySalePromo(),
                            PromoNoticeKey::ShowPromo};
    PromoConfig boostersSuperPack{ProjectPromoName::BoostersSuperPack, &PopupConfig::BoostersSuperPackPromo(),
                                  PromoNoticeKey::ShowPromo};
    PromoConfig getBoosters{ProjectPromoName::GetBoosters, &PopupConfig::GetBoostersPromo(),
                            PromoNoticeKey::ShowPromo};
    PromoConfig::Map map;

    // Runs once every row member is initialised, so each Code() can be read. A row left out of
    // this list still works through its accessor but is missing from the map. try_emplace keeps
    // the first row when two share a code.
    Table() {
        for (const PromoConfig* row : {&community, &likeUs, &newQuests, &moreGames, &playMobile, &buyBoosters,
                                       &returnPromo, &firstTimeBuyer, &hotDeal, &starterPack, &limitedTimeBundle,
                                       &rateUs, &humpDaySale, &boostersSuperPack, &getBoosters})
            map.try_emplace(row->Code(), row);
    }
};

// The local static is built by the first call, which the language makes thread-safe, so the popup
// configs are not read during static start-up on this table's account.
const Table& Rows() {
    static const Table table;
    return table;
}

}  // namespace

const PromoConfig& PromoConfig::CommunityPromo() { return Rows().community; }
const PromoConfig& PromoConfig::LikeUsPromo() { return Rows().likeUs; }
const PromoConfig& PromoConfig::NewQuestsPromo() { return Rows().newQuests; }
const PromoConfig& PromoConfig::MoreGamesPromo() { return Rows().moreGames; }
const PromoConfig& PromoConfig::PlayMobile() { return Rows().playMobile; }
const PromoConfig& PromoConfig::BuyBoostersPromo() { return Rows().buyBoosters; }
const PromoConfig& PromoConfig::ReturnPromo() { return Rows().returnPromo; }
const PromoConfig& PromoConfig::FirstTimeBuyerSpecialPromo() { return Rows().firstTimeBuyer; }
const PromoConfig& PromoConfig::HotDealPromo() { return Rows().hotDeal; }
const PromoConfig& PromoConfig::StarterPackPromo() { return Rows().starterPack; }
const PromoConfig& PromoConfig::LimitedTimeBundlePromo() { return Rows().limitedTimeBundle; }
const PromoConfig& PromoConfig::RateUsPromo() { return Rows().rateUs; }
const PromoConfig& PromoConfig::HumpDaySalePromo() { return Rows().humpDaySale; }
const PromoConfig& PromoConfig::BoostersSuperPackPromo() { return Rows().boostersSuperPack; }
const PromoConfig& PromoConfig::GetBoostersPromo() { return Rows().getBoosters; }

// Returned by value: adding or removing entries in the result leaves the table alone, while its
// pointers still lead to the shared rows.
PromoConfig::Map PromoConfig::GetMap() { return Rows().map; }

}  // namespace Project::Promo

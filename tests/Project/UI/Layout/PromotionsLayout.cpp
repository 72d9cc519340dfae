// The layout test's Promotions cases (PopupLayouts.h): the promotions and the offers, each over its
// served packs.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Promo/API/PromoTimeLeftNotice.h"
#include "Platform/Time/DateTime.h"
#include "Project/UI/Popups/Promotions/PromotionsTestSupport.h"
#include "Project/UI/Popups/Shop/ShopTestSupport.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

namespace LayoutTest {
namespace {

// A promotion popup over its fixture offer (the packs, a bonus, a gift).
void ShowPromo(Quillon::Patterns::Facade& f, const PopupConfig& config) {
    // The packs and the promo go in before the popup opens at the end, so its view can find them.
    // All of them are added whichever promotion is asked for, which lets seven cases share this
    // function.
    PromotionsTest::AddGetBoostersPacks(f);
    PromotionsTest::AddPack(f, "exclusive_starter_pack", 4.99f, 9.99f, 500, {{"single_daub", 5}, {"double_xp", 2}});
    PromotionsTest::AddPack(f, "limited_time_bundle_pack", 19.99f, 39.99f, 1500,
                            {{"gift_box", 2}, {"double_daub", 5}, {"double_xp", 3}, {"double_payout", 3}, {"instant_win", 1}});
    PromotionsTest::AddPromo(f, "return", R"({"reward": {"tickets": 1500, "double_xp": 3}})");
    const auto key = Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>();
    // Cases run in turn on one facade, so only the first to need a player registers one and later
    // cases reuse it. It is stored under the interface's key but fetched below as the concrete
    // type, which has the booster setter used here.
    if (!f.HasProxy(key)) f.RegisterProxy(key, std::make_shared<Project::Users::ProjectPlayerProxy>());
    if (auto player = f.RetrieveProxy<Project::Users::ProjectPlayerProxy>(key)) {
        auto own = std::make_shared<Project::Users::BoosterMap>();
        // Five digits for each of the six boosters give the counters a wide text, which the layout
        // test then measures for size and fit.
        for (const char* code : {"single_daub", "gift_box", "double_daub", "double_xp", "double_payout", "instant_win"})
            (*own)[code] = Project::Users::PlayerBoosterData{0, code, 12345};
        player->SetBoosters(own);
    }
    f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&config));
    // 3599 seconds is 59 minutes 59 seconds, one second short of an hour. The notice follows
    // ShowPopup so that a view opened by it is there to receive the time; it goes out for every
    // promotion shown here.
    f.SendNotice(Engine::Promo::PromoNoticeKey::TimeLeftChanged,
                 Engine::Promo::PromoTimeLeftNotice{Platform::TimeSpan::FromSeconds(3599), "limited_time_bundle"});
}

// The offer popups with three products in each group and three more games banners.
void ShowOffers(Quillon::Patterns::Facade& f, const PopupConfig& config) {
    PromotionsTest::AddPromo(f, "more_games", R"({"banners": [{"banner": "moor_solitaire.png", "url": "https://a.example/"},
        {"banner": "moor_farm.png", "url": "https://b.example/"}, {"banner": "unknown.png", "url": ""}]})");
    const float prices[] = {4.99f, 9.99f, 19.99f};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // Amounts grow with the index to vary the text widths: the last pass, i = 2, makes bsp_2
        // at 19.99 with 30, 15 and 1000 boosters.
        ShopTest::AddBoosters(f, "bsp_" + n, "boosters_super_pack", prices[i],
                              {{"double_daub", 10 * (i + 1)}, {"instant_win", 5 * (i + 1)}, {"single_daub", 1000}});
        PromotionsTest::AddPack(f, "hump_day_sale", prices[i], 2 * prices[i], 500 * (i + 1),
                                {{"double_daub", 3 * (i + 1)}, {"instant_win", 2 * (i + 1)}});
        // Each pass adds its pack under the same name, so the pack is moved to a key of its own
        // before the next pass. It must be fetched before the removal, while the old key still
        // finds it. The three passes leave hds_0, hds_1 and hds_2, each with a Code equal to its
        // key.
        auto pack = ShopTest::Catalogue(f)->GetData("hump_day_sale");
        pack->Code = "hds_" + n;
        ShopTest::Catalogue(f)->RemoveData("hump_day_sale");
        ShopTest::Catalogue(f)->SetData("hds_" + n, pack);
    }
    f.SendNotice(UINoticeKey::ShowPopup, config.AsPopup());
}

void ShowNewQuests(Quillon::Patterns::Facade& f) {
    // The quests must be allowed before the popup opens and reads them.
    AllowThreeQuests(f);
    f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::NewQuestsPromo().AsPopup());
}

// Each row holds the case's name, used in traces and picture files, the view's name, the function
// that opens it and, optionally, the frames to wait before checking. The view's name must equal
// the shown panel's name, or the check fails as not shown.
const PopupFamily kPromotions{"Promotions", 7, {
    // The promotions, each with its served pack (get boosters: three cards, counters in the thousands).
    {"GetBoostersPromo", "GetBoostersPromo", [](auto& f) { ShowPromo(f, PopupConfig::GetBoostersPromo()); }},
    {"HotDealPromo", "HotDealPromo", [](auto& f) { ShowPromo(f, PopupConfig::HotDealPromo()); }},
    {"StarterPackPromo", "StarterPackPromo", [](auto& f) { ShowPromo(f, PopupConfig::StarterPackPromo()); }},
    {"LimitedTimeBundlePromo", "LimitedTimeBundlePromo", [](auto& f) { ShowPromo(f, PopupConfig::LimitedTimeBundlePromo()); }},
    {"RateUsPromo", "RateUsPromo", [](auto& f) { ShowPromo(f, PopupConfig::RateUsPromo()); }},
    {"LikeUsPromo", "LikeUsPromo", [](auto& f) { ShowPromo(f, PopupConfig::LikeUsPromo()); }},
    {"ReturnPromo", "ReturnPromo", [](auto& f) { ShowPromo(f, PopupConfig::ReturnPromo()); }, 50},  // the gift is out
    {"MoreGamesPromo", "MoreGamesPromo", [](auto& f) { ShowOffers(f, PopupConfig::MoreGamesPromo()); }},
    {"HumpDaySalePromo", "HumpDaySalePromo", [](auto& f) { ShowOffers(f, PopupConfig::HumpDaySalePromo()); }},
    {"BoostersSuperPackPromo", "BoostersSuperPackPromo", [](auto& f) { ShowOffers(f, PopupConfig::BoostersSuperPackPromo()); }},
    {"OutOfTickets", "OutOfTickets",
     [](auto& f) {
         // The count is set before the popup opens, so it is there for the first build. The
         // std::any holds exactly an int32, and a reader has to cast to that same type.
         f.SendNotice(UINoticeKey::SetComponentState,
                      Engine::UI::UIComponentStateNotice{PopupConfig::OutOfTickets().AsPopup(), "BuyCardsCount", std::any(std::int32_t{3})});
         f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::OutOfTickets().AsPopup());
     }},
    {"NewQuestsPromo", "NewQuestsPromo", [](auto& f) { ShowNewQuests(f); }},
    {"BuyBoostersPromo", "BuyBoostersPromo", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::BuyBoostersPromo().AsPopup()); }},
    {"PlayMobilePromo", "PlayMobilePromo", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::PlayMobilePromo().AsPopup()); }},
}};

}  // namespace
}  // namespace LayoutTest

#pragma once
// Fixture data for the promotion popups: the packs of the starter pack and the limited time
// bundle, the booster packs of the get boosters popup, and promotions with custom settings in a
// PromoListProxy of the facade.
#include "Engine/Promo/API/PromoListProxy.h"
#include "Project/UI/Popups/Shop/ShopTestSupport.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace PromotionsTest {

// A pack of `group` (its code the same) with tickets and boosters.
inline void AddPack(Quillon::Patterns::Facade& facade, const std::string& group, float price, float priceOld,
                    std::int32_t tickets, std::map<std::string, std::int32_t> boosters) {
    Engine::Products::ProductData plain;
    plain.Code = group;
    plain.Type = Project::Products::ProductType::Pack;
    plain.Group = group;
    plain.Price = price;
    plain.PriceOld = priceOld;
    plain.Currency = "USD";
    plain.Enabled = true;
    auto pack = std::make_shared<Project::Products::ProductPackData>(plain);
    pack->Credits = std::make_shared<Project::Products::ProductCreditsData>(plain);
    pack->Credits->Amount = tickets;
    pack->Boosters = std::make_shared<Project::Products::ProductBoostersData>(plain);
    for (const auto& [code, amount] : boosters) {
        pack->Boosters->Boosters[code] = Project::Users::PlayerBoosterData{0, code, amount};
        pack->Boosters->Total += amount;
    }
    ShopTest::Catalogue(facade)->SetData(group, pack);
}

// Three booster packs of "first_time_pack_boosters", the dearest last in the catalogue.
inline void AddGetBoostersPacks(Quillon::Patterns::Facade& facade) {
    const std::string group = "first_time_pack_boosters";
    ShopTest::AddBoosters(facade, "ftpb_small", group, 0.99f, {{"single_daub", 5}});
    ShopTest::AddBoosters(facade, "ftpb_mid", group, 2.99f, {{"single_daub", 10}, {"double_xp", 2}});
    ShopTest::AddBoosters(facade, "ftpb_big", group, 9.99f, {{"single_daub", 20}, {"instant_win", 1}});
}

inline std::shared_ptr<Engine::Promo::PromoListProxy> Promos(Quillon::Patterns::Facade& facade) {
    const auto key = Quillon::TypeKey::Of<Engine::Promo::IPromoListProxy>();
    if (!facade.HasProxy(key)) facade.RegisterProxy(key, std::make_shared<Engine::Promo::PromoListProxy>());
    return facade.RetrieveProxy<Engine::Promo::PromoListProxy>(key);
}

// The promotion `code` with the custom settings of `settings` (JSON text; none when empty).
inline void AddPromo(Quillon::Patterns::Facade& facade, const std::string& code, const std::string& settings) {
    Engine::Promo::PromoData promo;
    promo.Code = code;
    if (!settings.empty())
        promo.CustomSettings = std::make_shared<const boost::json::object>(boost::json::parse(settings).as_object());
    Promos(facade)->SetData(code, promo);
}

}  // namespace PromotionsTest

/*
 * Fills the facade's product list with shop products, stored under their codes. AddTickets and
 * AddBoosters fill a plain ProductData, build the typed record from it and store that through
 * Catalogue, which registers the proxy when the facade has none, so neither needs a set-up call
 * first. AddShopCatalogue runs both in two loops to make a fixed set whose amounts follow from the
 * loop index.
 */
#pragma once
// A small shop catalogue for the shop's tests: typed ticket and booster packs registered in a
// ProductListProxy of the facade, and the card templates made available to the fake asset store.
#include "Engine/Products/API/ProductListProxy.h"
#include "Framework/Patterns/Facade.h"
#include "Project/Products/API/ProductTypes.h"

#include <memory>
#include <string>

namespace ShopTest {

inline std::shared_ptr<Engine::Products::ProductListProxy> Catalogue(Quillon::Patterns::Facade& facade) {
    const auto key = Quillon::TypeKey::Of<Engine::Products::ProductListProxy>();
    if (!facade.HasProxy(key)) facade.RegisterProxy(key, std::make_shared<Engine::Products::ProductListProxy>());
    return facade.RetrieveProxy<Engine::Products::ProductListProxy>(key);
}

inline void AddTickets(Quillon::Patterns::Facade& facade, const std::string& code, const std::string& group,
                       float price, std::int32_t total, std::int32_t amount, std::string tag = {}) {
    Engine::Products::ProductData plain;
    plain.Code = code;
    plain.Type = Project::Products::ProductType::Credits;
    plain.Group = group;
    plain.Price = price;
    plain.Total = total;
    plain.Amount = amount;
    plain.Tag = std::move(tag);
    plain.Enabled = true;
    Catalogue(facade)->SetData(code, std::make_shared<Project::Products::ProductCreditsData>(plain));
}

inline void AddBoosters(Quillon::Patterns::Facade& facade, const std::string& code, const std::string& group,
                        float price, std::map<std::string, std::int32_t> boosters) {
    Engine::Products::ProductData plain;
    plain.Code = code;
    plain.Type = Project::Products::ProductType::Boosters;
    plain.Group = group;
    plain.Price = price;
    plain.Enabled = true;
    auto product = std::make_shared<Project::Products::ProductBoostersData>(plain);
    for (const auto& [booster, amount] : boosters) {
        Project::Users::PlayerBoosterData entry;
        entry.Code = booster;
        entry.Amount = amount;
        product->Boosters[booster] = entry;
        // Total and Amount grow alike by the count of each booster, on top of what the plain
        // record held. For the counts 12, 3 and 1 both gain 16.
        product->Total += amount;
        product->Amount += amount;
    }
    Catalogue(facade)->SetData(code, product);
}

// Six ticket packs and four booster packs in "kassa" (the wide booster cards).
inline void AddShopCatalogue(Quillon::Patterns::Facade& facade) {
    const float prices[] = {0.99f, 2.99f, 4.99f, 9.99f, 19.99f, 49.99f};
    for (int i = 0; i < 6; ++i) {
        const int amount = 100 * (i + 1) * (i + 1);
        // The total is the amount plus ten percent per step, in whole numbers: at i = 3 the amount
        // is 100 * 4 * 4 = 1600 and the total 1600 + 4800 / 10 = 2080. Dividing first would lose
        // the bonus, as i / 10 is 0 here.
        AddTickets(facade, "kassa_credits_" + std::to_string(i), "kassa", prices[i], amount + amount * i / 10,
                   amount, i == 5 ? "best_deal" : i == 3 ? "most_popular" : "");
    }
    // At i = 0 double_xp and instant_win are still entries of the pack, with amount 0; instant_win
    // becomes 1 from i = 2 on.
    for (int i = 0; i < 4; ++i)
        AddBoosters(facade, "kassa_boosters_" + std::to_string(i), "kassa", prices[i],
                    {{"single_daub", 3 * (i + 1)}, {"double_xp", i}, {"instant_win", i / 2}});
}

}  // namespace ShopTest

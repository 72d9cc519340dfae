#pragma once
// The game's products: the type and group texts it knows, and the typed records that carry what
// a purchase grants, made from the catalogue's plain records after every products reply.
//
//     auto tickets = products->GetGroupOfType<ProductCreditsData>(ProductGroup::Shop);
//     tickets[0]->Total;                        // tickets granted, bonus included
//     auto packs = products->GetGroupOfType<ProductBoostersData>(ProductGroup::Shop);
//     packs[0]->Boosters.Find("single_daub");   // {item id, code, amount}
//
// Typed records are always consumables (store kind 0), whatever the reply said.
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Products/API/ProductData.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Project::Products {

using Engine::Products::ProductData;
using Engine::Products::ProductDataPtr;

struct ProductType {
    static constexpr const char* None = "none";
    static constexpr const char* Currency = "currency";
    static constexpr const char* Boosters = "boosters";
    static constexpr const char* Credits = "credits";
    static constexpr const char* Pack = "pack";
};

struct ProductGroup {
    static constexpr const char* Shop = "kassa";
    static constexpr const char* ShopHigh = "kassa_hi";
    static constexpr const char* ShopLow = "kassa_low";
    static constexpr const char* StarterPack = "exclusive_starter_pack";
    static constexpr const char* LimitedTimeBundlePack = "limited_time_bundle_pack";
    static constexpr const char* FirstTimePack = "first_time_pack";
    static constexpr const char* HumpDaySalePack = "hump_day_sale";
    static constexpr const char* BoostersSuperPack = "boosters_super_pack";
    static constexpr const char* FirstTimePackBoosters = "first_time_pack_boosters";
};

// A booster pack: the boosters one purchase grants, by booster code.
class ProductBoostersData : public ProductData {
public:
    explicit ProductBoostersData(const ProductData& origin);
    Users::BoosterMap Boosters;
    BOOST_DESCRIBE_CLASS(ProductBoostersData, (ProductData), (Boosters), (), ())
};

// A ticket pack: Amount, Discount, Percents and Total from its "credits" object.
class ProductCreditsData : public ProductData {
public:
    explicit ProductCreditsData(const ProductData& origin);
    BOOST_DESCRIBE_CLASS(ProductCreditsData, (ProductData), (), (), ())
};

// A mixed pack: its two halves, either of which may be missing; its own Amount is 0.
class ProductPackData : public ProductData {
public:
    explicit ProductPackData(const ProductData& origin);
    std::shared_ptr<ProductBoostersData> Boosters;
    std::shared_ptr<ProductCreditsData> Credits;
    BOOST_DESCRIBE_CLASS(ProductPackData, (ProductData), (Boosters, Credits), (), ())
};

// Tickets of `amount` with a bonus share: ceiling(amount x (1 + percents)), the product first
// rounded to four decimals, so that a float share such as 0.1f (0.100000001...) adds no ticket.
std::int32_t TicketTotal(std::int32_t amount, float percents);

ENGINE_TRACKED(ProductBoostersData)
ENGINE_TRACKED(ProductCreditsData)
ENGINE_TRACKED(ProductPackData)

}  // namespace Project::Products

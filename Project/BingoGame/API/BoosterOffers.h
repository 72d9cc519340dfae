#pragma once
// The buy-boosters panel's offers: the products of the shop's "kassa" group that grant boosters,
// the second and third cheapest offered (ShopUpdateBoosterProductsData), sent on
// BoosterProductsUpdated of BuyBoostersNoticeKey.
//
//     SendNotice(BuyBoostersNoticeKey::UpdateBoosterProducts);   // -> BoosterProductsUpdated
//
// The products come from IBoosterProductsProxy, the product catalogue's reading of one group's
// booster products in catalogue order; the offers never read the shop's files themselves.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Project::BingoGame {

enum class BuyBoostersNoticeKey : std::int32_t {
    UpdateBoosterProducts = 0,   // none: build the offers
    BoosterProductsUpdated = 1,  // BoosterOfferList
};
BOOST_DESCRIBE_ENUM(BuyBoostersNoticeKey, UpdateBoosterProducts, BoosterProductsUpdated)

enum class ShopElementTag : std::int32_t { Default = 0, BestDeal = 1, MostPopular = 2 };
BOOST_DESCRIBE_ENUM(ShopElementTag, Default, BestDeal, MostPopular)

// The product tag texts of the catalogue; any other text is ShopElementTag::Default.
struct ShopElementTagName {
    static constexpr const char* BestDeal = "best_deal";
    static constexpr const char* MostPopular = "most_popular";
};

// One offer. Boosters: the amount per booster group ("Basic", "Advanced", "Unique").
struct ShopUpdateBoosterProductsData {
    std::optional<std::string> Code;
    std::int32_t Total = 0;
    std::int32_t Amount = 0;
    float Price = 0;
    ShopElementTag Tag = ShopElementTag::Default;
    std::map<std::string, float> Boosters;
    friend bool operator==(const ShopUpdateBoosterProductsData&,
                           const ShopUpdateBoosterProductsData&) = default;
};
BOOST_DESCRIBE_STRUCT(ShopUpdateBoosterProductsData, (), (Code, Total, Amount, Price, Tag, Boosters))

using BoosterOfferList = std::vector<ShopUpdateBoosterProductsData>;

// A product that grants boosters: its code, total, price and boosters by booster code.
struct ProductBoostersData {
    std::optional<std::string> Code;
    std::int32_t Total = 0;
    float Price = 0;
    Users::BoosterMapPtr Boosters;  // none: no boosters
};

// The product catalogue's booster products of a group, in catalogue order.
class IBoosterProductsProxy {
public:
    virtual ~IBoosterProductsProxy() = default;
    virtual std::vector<ProductBoostersData> GetBoosterProductsOfGroup(const std::string& group) const = 0;
};

ENGINE_TRACKED(ShopUpdateBoosterProductsData)
ENGINE_TRACKED(BoosterOfferList)

}  // namespace Project::BingoGame

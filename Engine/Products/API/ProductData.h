#pragma once
// The product catalogue's records: a product (ProductData, shared: the catalogue, the typed
// records of the game and a purchase all hold the same object) and a price tier (TierData, a
// value). The catalogue file stores a product with members named exactly as the fields below.
//
//     ProductDataPtr pack = products->GetData("kassa_credits_small");
//     pack->Price;      // in pack->Currency, from the tier unless the store or a switch set it
//     pack->Tier;       // "tier_1": its USD price is what the payer record counts
//
// Data, Title and Description are raw maps as the server sends them (never null once a reply has
// been read; a record read from an old file may hold null, which readers take as empty).
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/json/fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Products {

// The platform store's kind of a product, as it is registered with the store.
enum class StoreProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
BOOST_DESCRIBE_ENUM(StoreProductType, Consumable, NonConsumable, Subscription)

using RawMap = std::shared_ptr<const boost::json::object>;

class ProductData {
public:
    ProductData();
    virtual ~ProductData() = default;
    ProductData(const ProductData&) = default;
    ProductData& operator=(const ProductData&) = default;

    std::optional<std::string> Code;
    std::int32_t Amount = 0;
    float Percents = 0;
    std::int32_t Total = 0;
    float Discount = 0;
    std::int32_t Id = 0;
    std::string Type;
    std::string Group;
    float Price = 0;
    float PriceOld = 0;
    std::int32_t PriceCoins = 0;
    std::int32_t PriceCoinsOld = 0;
    std::string Currency;
    RawMap Data;
    std::string Tag;
    bool Enabled = false;
    RawMap Title;
    RawMap Description;
    std::string Tier;
    std::string TierOld;
    std::string Icon;
    std::string Url;
    StoreProductType ProductType = StoreProductType::Consumable;

    BOOST_DESCRIBE_CLASS(ProductData, (),
                         (Code, Amount, Percents, Total, Discount, Id, Type, Group, Price, PriceOld, PriceCoins,
                          PriceCoinsOld, Currency, Data, Tag, Enabled, Title, Description, Tier, TierOld, Icon,
                          Url, ProductType),
                         (), ())
};
using ProductDataPtr = std::shared_ptr<ProductData>;

// A price point: one price per currency code.
struct TierData {
    std::optional<std::string> Code;
    std::map<std::string, float> Prices;
    friend bool operator==(const TierData&, const TierData&) = default;
};
BOOST_DESCRIBE_STRUCT(TierData, (), (Code, Prices))

enum class ProductNoticeKey : std::int32_t {
    ParseProducts = 0,  // std::shared_ptr<const boost::json::object>: the products reply's body
};
BOOST_DESCRIBE_ENUM(ProductNoticeKey, ParseProducts)

using ProductsBody = std::shared_ptr<const boost::json::object>;

ENGINE_TRACKED(ProductData)

}  // namespace Engine::Products

#pragma once
// PLACEHOLDERS (see Placeholder.h) of the shop, purchases and promotions: the extensions the game
// facade installs and the catalogues the start-up loads, and what the game screen's booster
// panels use of them: the billing notice keys, the product record and the product catalogue's
// group and code look-ups (over its raw entries, read from the packaged catalogue file), and the
// booster products of a group for the buy-boosters offers (BoosterProductsProxy).
//
//     auto packs = products->GetGroupOfType<ProductBoostersData>("kassa");   // catalogue order
//     SendNotice(BillingNoticeKey::Purchase, products->GetData(code));        // nothing binds it yet
#include "Engine/App/API/TrackingRegistration.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::Placeholders {

PLACEHOLDER_LIST(PromoListProxy, "PromoList", "promos", InitializePromoListCommand, ParsePromosCommand)
PLACEHOLDER_FILE_LIST(TierListProxy, "TierList", InitializeTierListCommand)

enum class BillingNoticeKey : std::int32_t {
    Purchase = 0,         // ProductDataPtr: buy this product
    CurrencyChanged = 5,  // std::string: the store's new currency code
};
BOOST_DESCRIBE_ENUM(BillingNoticeKey, Purchase, CurrencyChanged)

// A product of the catalogue, as the catalogue file stores it ("Code", "Amount", "Total", "Id",
// "Type", "Group", "Price", "Currency", "Tag"); other members of the file are not read yet.
class ProductData {
public:
    virtual ~ProductData() = default;
    std::optional<std::string> Code;
    std::int32_t Amount = 0;
    std::int32_t Total = 0;
    std::int32_t Id = 0;
    std::string Type;
    std::string Group;
    float Price = 0;
    std::string Currency;
    std::string Tag;
};
BOOST_DESCRIBE_STRUCT(ProductData, (), (Code, Amount, Total, Id, Type, Group, Price, Currency, Tag))
using ProductDataPtr = std::shared_ptr<ProductData>;

// A product of type "boosters": its goods from the record's "Data"."boosters" (code to count).
class ProductBoostersData : public ProductData {
public:
    Users::BoosterMap Boosters;
};

// The product list's file is named after the store: "ProductList.{vendor}", read anew each time.
class ProductListProxy : public RawListProxy {
public:
    ProductListProxy() : RawListProxy("ProductList", "") {}
    std::string FileName() const override;

    // The record under the code; none for a code the list lacks or an entry it cannot read.
    ProductDataPtr GetData(std::string_view code) const;
    // The records of the group (non-empty, compared ordinally) that are of class T, in catalogue
    // order; entries that hold no readable record are skipped.
    template <class T>
    std::vector<std::shared_ptr<T>> GetGroupOfType(const std::string& group) const {
        std::vector<std::shared_ptr<T>> records;
        for (const ProductDataPtr& record : Records())
            if (!record->Group.empty() && record->Group == group)
                if (auto typed = std::dynamic_pointer_cast<T>(record)) records.push_back(std::move(typed));
        return records;
    }

private:
    // Every readable record, in catalogue order; a "boosters" record without its "boosters"
    // object holds none.
    std::vector<ProductDataPtr> Records() const;
};
class InitializeProductListCommand final : public InitializeListCommand<ProductListProxy> {};

// The booster products of a group, read from the product list, for the buy-boosters offers.
class BoosterProductsProxy : public Quillon::Patterns::Proxy<int>, public BingoGame::IBoosterProductsProxy {
public:
    std::vector<BingoGame::ProductBoostersData> GetBoosterProductsOfGroup(
        const std::string& group) const override;
};

class ProjectPromoExtension final
    : public ListPlaceholderExtension<PromoListProxy, InitializePromoListCommand, ParsePromosCommand> {};

class ProjectProductsExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

class ProjectBillingExtension : public EmptyPlaceholderExtension<ProjectBillingExtension> {};

ENGINE_TRACKED(ProductData)

}  // namespace Project::Placeholders

/*
 * Turns the catalogue's plain product records into typed ones, asks for a new catalogue, and reads
 * booster packs back out as offers. ParseProjectProductsCommand goes through the product list,
 * builds a record by type from the nested "boosters" and "credits" objects, and stores it under
 * the same code. BoosterProductsProxy later asks that list for the typed booster records of a
 * group, so it depends on the parse having run. The product list is the state they share.
 */
#include "Project/Products/Impl/Controller/ProductsCommands.h"

#include "Engine/Items/API/ItemListProxy.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Products/API/ProductRawRead.h"
#include "Engine/Products/API/ProductsApiConfig.h"
#include "Engine/Utils/API/RawRead.h"
#include "Project/Products/API/ProductTypes.h"

#include <boost/json.hpp>

#include <cmath>

namespace Project::Products {

namespace json = boost::json;
using Engine::Products::Decimal;
using Engine::Products::Loose;
using Engine::Products::ProductListProxy;

namespace {

// Null covers both a record without Data and a key for which no object is found, so the callers
// need a single check.
const json::object* DataObject(const ProductData& record, std::string_view key) {
    return record.Data ? Engine::Utils::RawRead::FindObject(*record.Data, key) : nullptr;
}

std::shared_ptr<ProductBoostersData> BoostersRecord(const ProductData& record,
                                                    const Engine::Items::ItemListProxy::Dictionary& items) {
    const auto* boosters = DataObject(record, "boosters");
    if (!boosters) return nullptr;
    auto typed = std::make_shared<ProductBoostersData>(record);
    for (const auto& [name, count] : *boosters) {
        const std::string code(name);
        // The id stays 0 when no item has this code as its SubCode; the booster is still kept,
        // with its code and amount. If several items match, the first in the dictionary's order
        // wins.
        std::int32_t id = 0;
        for (const auto& [itemId, item] : items)
            if (item.SubCode && *item.SubCode == code) {
                id = item.Id;
                break;
            }
        // A count that cannot be read as an integer becomes 0 rather than dropping the booster.
        typed->Boosters[code] = {id, code, Loose(count, Engine::Utils::RawConvert::Int).value_or(0)};
    }
    return typed;
}

std::shared_ptr<ProductCreditsData> CreditsRecord(const ProductData& record) {
    const auto* credits = DataObject(record, "credits");
    if (!credits) return nullptr;
    auto typed = std::make_shared<ProductCreditsData>(record);
    const auto* amount = credits->if_contains("amount");
    const auto* discount = credits->if_contains("discount");
    const auto* percents = credits->if_contains("percents");
    // Missing and unreadable values both become 0. Amount and Percents must be set before Total,
    // which is worked out from them and not read from the reply.
    typed->Amount = amount ? Loose(*amount, Engine::Utils::RawConvert::Int).value_or(0) : 0;
    typed->Discount = discount ? Decimal(*discount).value_or(0.0f) : 0.0f;
    typed->Percents = percents ? Decimal(*percents).value_or(0.0f) : 0.0f;
    typed->Total = TicketTotal(typed->Amount, typed->Percents);
    return typed;
}

}  // namespace

std::int32_t TicketTotal(std::int32_t amount, float percents) {
    // The sum is done in double. For 100 tickets and 0.1f this gives about 110.00000015, which
    // rounds to 110 and stays 110 after ceil; without the rounding it would become 111. For 15
    // tickets and 0.25f, 18.75 becomes 19.
    const double exact = static_cast<double>(amount) * (static_cast<double>(percents) + 1.0);
    const double rounded = std::round(exact * 10000.0) / 10000.0;
    const double total = std::ceil(rounded);
    // Converting a double outside the range of int32 is undefined behaviour, so such totals give
    // 0: 2000000000 tickets with a share of 0.5 would be 3000000000.
    if (!std::isfinite(total) || std::fabs(total) > 2147483647.0) return 0;
    return static_cast<std::int32_t>(total);
}

ProductBoostersData::ProductBoostersData(const ProductData& origin) : ProductData(origin) {
    // Inside these constructors ProductType means the inherited field, not the namespace's struct
    // of type texts.
    ProductType = Engine::Products::StoreProductType::Consumable;
}
ProductCreditsData::ProductCreditsData(const ProductData& origin) : ProductData(origin) {
    ProductType = Engine::Products::StoreProductType::Consumable;
}
ProductPackData::ProductPackData(const ProductData& origin) : ProductData(origin) {
    ProductType = Engine::Products::StoreProductType::Consumable;
    Amount = 0;
}

void ParseProjectProductsCommand::Execute(const Engine::Products::ProductsBody&) {
    if (!HasProxy<ProductListProxy>()) return;
    auto products = GetProxy<ProductListProxy>();
    // Without an item list the dictionary is empty, and the boosters are still parsed, each with
    // id 0.
    const auto items = HasProxy<Engine::Items::ItemListProxy>()
                           ? GetProxy<Engine::Items::ItemListProxy>()->GetList()
                           : Engine::Items::ItemListProxy::Dictionary{};

    for (const auto& [code, record] : products->GetList()) {
        if (!record) continue;
        // Records of other types keep this value and are stored back unchanged.
        ProductDataPtr typed = record;
        if (record->Type == ProductType::Boosters) {
            typed = BoostersRecord(*record, items);
        } else if (record->Type == ProductType::Credits) {
            typed = CreditsRecord(*record);
        } else if (record->Type == ProductType::Pack) {
            // Each half is a full copy of the record with its own values filled in. A missing half
            // stays null while the pack itself is kept, unlike a plain booster or credits record,
            // whose missing object makes the whole result null.
            auto pack = std::make_shared<ProductPackData>(*record);
            pack->Credits = CreditsRecord(*record);
            pack->Boosters = BoostersRecord(*record, items);
            typed = std::move(pack);
        }
        products->SetData(code, std::move(typed));
    }
}

// Only sends the request and leaves the current records in place; the time passed in is not used.
void UpdateProductsCommand::Execute(const Platform::DateTime&) {
    SendNotice(Engine::Products::ProductsApiConfig::GetProducts().RequestNoticeKey());
}

std::vector<BingoGame::ProductBoostersData> BoosterProductsProxy::GetBoosterProductsOfGroup(
    const std::string& group) const {
    std::vector<BingoGame::ProductBoostersData> offers;
    auto* facade = Facade();
    // Without a facade or a product list the result is an empty vector, so callers need no
    // separate error case.
    if (!facade || !facade->HasProxy(Quillon::TypeKey::Of<ProductListProxy>())) return offers;
    const auto list = facade->RetrieveProxy<ProductListProxy>(Quillon::TypeKey::Of<ProductListProxy>());
    if (!list) return offers;
    for (const auto& record : list->GetGroupOfType<ProductBoostersData>(group)) {
        BingoGame::ProductBoostersData offer;
        offer.Code = record->Code;
        offer.Total = record->Total;
        offer.Price = record->Price;
        // The offer gets its own copy of the map, so it stays unchanged when a later parse
        // replaces the catalogue's records.
        offer.Boosters = std::make_shared<Users::BoosterMap>(record->Boosters);
        offers.push_back(std::move(offer));
    }
    return offers;
}

}  // namespace Project::Products

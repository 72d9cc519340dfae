#pragma once
// The product catalogue ("ProductList.{vendor}", code to product, in the order of the last
// reply) and the price tiers ("TierList", tier code to tier).
//
//     auto packs = products->GetGroupOfType<ProductCreditsData>("kassa");   // catalogue order
//     float usd = tiers->GetPrice(pack->Tier, "USD");                       // 0: no such price
//
// A code may hold no record (a typed product whose reply lacked its goods): every reader skips it.
// The catalogue file is named after the store vendor, and only the four store vendors name one:
// any other vendor text (the settings reply may set it) is never made into a file name.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Engine/Products/API/ProductData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Products {

class ProductListProxy : public DataLists::ListProxyBase<std::string, ProductDataPtr> {
public:
    static constexpr const char* kBaseName = "ProductList";

    ProductListProxy() : ListProxyBase(kBaseName) {}

    // "ProductList.android" (".ios", ".amazon", ".web"); empty, logged once, for another vendor,
    // so no catalogue file is read or written.
    std::string FileName() const override;
    static bool IsStoreVendor(std::string_view vendor);

    // The records whose non-empty Group is `group`, in catalogue order (codes without a record
    // skipped); a new list of the catalogue's own objects.
    std::vector<ProductDataPtr> GetGroup(std::string_view group) const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetGroupOfType(std::string_view group) const {
        std::vector<std::shared_ptr<T>> typed;
        for (const ProductDataPtr& record : GetGroup(group))
            if (auto cast = std::dynamic_pointer_cast<T>(record)) typed.push_back(std::move(cast));
        return typed;
    }

private:
    mutable bool _vendorLogged = false;
};

class TierListProxy : public DataLists::ListProxyBase<std::string, TierData> {
public:
    TierListProxy() : ListProxyBase("TierList") {}
    // The tier's price in the currency; 0 when either is unknown.
    float GetPrice(std::string_view tier, std::string_view currency) const;
};

}  // namespace Engine::Products

/*
 * Picks the product catalogue's data file by the store vendor and answers lookups by product group
 * and by tier price. The vendor comes from the common settings, so they must hold it before the
 * file name is asked for. The lookups leave the stored records as they are and report a miss as an
 * empty list or a price of 0.
 */
#include "Engine/Products/API/ProductListProxy.h"

#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Utils/API/Log.h"

#include <boost/json/object.hpp>

#include <array>

namespace Engine::Products {

// The JSON fields start as empty objects rather than null, so a new record can be read without a
// null test.
ProductData::ProductData()
    : Data(std::make_shared<const boost::json::object>()),
      Title(std::make_shared<const boost::json::object>()),
      Description(std::make_shared<const boost::json::object>()) {}

bool ProductListProxy::IsStoreVendor(std::string_view vendor) {
    static constexpr std::array<std::string_view, 4> kVendors{"android", "ios", "amazon", "web"};
    for (const auto known : kVendors)
        if (vendor == known) return true;
    return false;
}

std::string ProductListProxy::FileName() const {
    const std::string base = ListProxyBase::FileName();
    const auto common = FindProxy<Settings::CommonSettingsProxy>();
    // Without a settings proxy the plain name stands; with one, the vendor "ios" turns a base name
    // "X" into "X.ios".
    if (base.empty() || !common) return base;
    const std::string vendor = common->Vendor() ? *common->Vendor() : std::string();
    if (IsStoreVendor(vendor)) return base + "." + vendor;
    // The vendor comes from the settings reply: a text that is no store's never becomes a path.
    if (!_vendorLogged) {
        // Set once, so repeated calls do not fill the log with the same error.
        _vendorLogged = true;
        Utils::Log::Error("The vendor \"{0}\" is not a store vendor: the product list uses no data file",
                          vendor);
    }
    return std::string();
}

std::vector<ProductDataPtr> ProductListProxy::GetGroup(std::string_view group) const {
    std::vector<ProductDataPtr> records;
    for (const auto& [code, record] : GetList())
        if (record && !record->Group.empty() && record->Group == group) records.push_back(record);
    return records;
}

float TierListProxy::GetPrice(std::string_view tier, std::string_view currency) const {
    const TierData* found = Data.Find(std::string(tier));
    if (!found) return 0;
    const auto price = found->Prices.find(std::string(currency));
    return price == found->Prices.end() ? 0 : price->second;
}

}  // namespace Engine::Products

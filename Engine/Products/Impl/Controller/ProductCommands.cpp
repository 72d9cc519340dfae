/*
 * Loads the stored product catalogue, requests a new one and reads the reply into ProductListProxy
 * and TierListProxy. ProductsResponseCommand announces the body with ParseProducts, then flushes
 * both lists, so parsing has to be finished when SendNotice returns. The tiers have to be read
 * before the products, because a product without a price takes it from its tier. Records already
 * in the catalogue are updated in place, so whoever holds one sees the new values.
 */
#include "Engine/Products/Impl/Controller/ProductCommands.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/IBillingProxy.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Products/API/ProductRawRead.h"
#include "Engine/Products/Impl/Model/ProductsApiService.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

namespace Engine::Products {

namespace json = boost::json;
using Utils::Log;
using Utils::RawConvert::Text;

namespace {

// The field keeps its value when the key is missing or cannot be converted: with 5 in the field,
// "12" makes it 12 and "abc" leaves 5.
void ReadInt(const json::object& raw, std::string_view key, std::int32_t& field) {
    if (const auto* value = raw.if_contains(key))
        if (auto read = Loose(*value, Utils::RawConvert::Int)) field = *read;
}
void ReadDecimal(const json::object& raw, std::string_view key, float& field) {
    if (const auto* value = raw.if_contains(key))
        if (auto read = Decimal(*value)) field = *read;
}
void ReadText(const json::object& raw, std::string_view key, std::string& field) {
    if (const auto* value = raw.if_contains(key)) field = Text(*value);
}
// A present value that is no object becomes an empty map, not null. A new object is made each
// time, so a holder of the earlier map keeps it unchanged.
void ReadMap(const json::object& raw, std::string_view key, RawMap& field) {
    if (const auto* value = raw.if_contains(key))
        field = std::make_shared<const json::object>(value->is_object() ? value->get_object() : json::object{});
}

}  // namespace

void InitializeProductListCommand::Execute() {
    if (!HasProxy<ProductListProxy>() || !HasProxy<LocalStorage::ILocalStorageProxy>()) return;
    auto list = GetProxy<ProductListProxy>();
    auto storage = GetProxy<LocalStorage::ILocalStorageProxy, LocalStorage::ILocalStorageProxy>();
    const std::string name = list ? list->FileName() : std::string();
    // The name is empty for a vendor that is not one of the known stores; then no file is opened
    // and the catalogue starts without stored records.
    if (!storage || name.empty()) return;
    if (auto stored = storage->InitializeDataFile<ProductListProxy::Dictionary>(name)) {
        // Reading back yields plain records; a null entry stays a code without a record.
        list->AddToList(*stored);
    }
}

void ProductsRequestCommand::Execute() {
    auto service = HasProxy<ProductsApiService>() ? GetService<ProductsApiService>() : nullptr;
    if (!service) return;
    std::optional<std::string> deposit, protocol;
    if (HasProxy<Settings::VersionSettingsProxy>())
        if (auto versions = GetProxy<Settings::VersionSettingsProxy>()) {
            deposit = versions->Deposit();
            protocol = versions->Protocol();
        }
    // Without version settings both versions go out as empty optionals and the request is still
    // made. The two flags are SimpleList and Force, in the order of ProductsApiConfig.
    service->GetProducts(deposit, protocol, true, true);
}

void ProductsResponseCommand::Execute(const Http::HttpResponsePtr& response) {
    // No branch returns, so the store registration and the currency notice below also run after a
    // failed or missing reply.
    if (response && response->Error.HasError()) {
        Log::Warn(response->Error.ToString());
    } else if (!response || !response->Body) {
        Log::Error("Response is null");
    } else {
        SendNotice(ProductNoticeKey::ParseProducts, ProductsBody(response->Body));
        if (HasProxy<ProductListProxy>())
            if (auto products = GetProxy<ProductListProxy>(); products && !products->FileName().empty())
                products->Flush();
        if (auto tiers = FindProxy<TierListProxy>()) tiers->Flush();
    }

    // A store not ready yet (its initialisation failed, or this is the first reply) gets the
    // catalogue again: each reply retries the registration.
    if (HasProxy<Billing::IBillingProxy>() && HasProxy<ProductListProxy>()) {
        auto billing = GetProxy<Billing::IBillingProxy, Billing::IBillingProxy>();
        auto products = GetProxy<ProductListProxy>();
        if (billing && products && !billing->IsReady()) billing->InitializeProducts(products->GetList());
    }
    // Without an options proxy the platform counts as not mobile, so the player's currency is
    // announced.
    const bool mobile = HasProxy<App::ApplicationOptionsProxy>() &&
                        GetProxy<App::ApplicationOptionsProxy>()->IsMobilePlatform();
    if (!mobile && HasProxy<Users::IPlayerProxy>()) {
        const auto currency = GetProxy<Users::IPlayerProxy, Users::IPlayerProxy>()->GetCurrency();
        if (currency && !currency->empty()) SendNotice(Billing::BillingNoticeKey::ChangeCurrency, *currency);
    }
}

void ParseTiersCommand::Execute(const ProductsBody& body) {
    if (!body) {
        Log::Error("Raw data is null");
        return;
    }
    const auto* tiers = Utils::RawRead::FindObject(*body, "tiers");
    if (!tiers) {
        Log::Error("List is null");
        return;
    }
    auto list = FindProxy<TierListProxy>();
    if (!list) return;
    for (const auto& entry : *tiers) {
        const auto* tier = entry.value().if_object();
        if (!tier || !tier->contains("tier")) {
            Log::Error("Value is null");
            continue;
        }
        const std::string code = Text(tier->at("tier"));
        TierData data;
        data.Code = code;
        for (const auto& price : *tier) {
            // Every other key is taken as a currency code: {"id": 1, "tier": "tier_1", "USD":
            // "0.99"} stores only USD 0.99 under "tier_1". A price that is no decimal is left out,
            // and GetPrice then gives 0 for it.
            if (price.key() == "id" || price.key() == "tier") continue;
            if (auto value = Decimal(price.value())) data.Prices[std::string(price.key())] = *value;
        }
        // The list is not purged first, so tiers absent from this reply remain.
        list->SetData(code, std::move(data));
    }
}

void ParseProductsCommand::Execute(const ProductsBody& body) {
    if (!body) {
        Log::Error("Raw data is null");
        return;
    }
    // Returning here, before anything is touched, leaves the existing catalogue whole when the
    // section is missing.
    const auto* deposits = Utils::RawRead::FindObject(*body, "depositsList");
    if (!deposits) {
        Log::Error("List is null");
        return;
    }
    if (!HasProxy<ProductListProxy>()) return;
    auto products = GetProxy<ProductListProxy>();
    auto tiers = FindProxy<TierListProxy>();
    std::string currency = "USD";
    if (HasProxy<Settings::CommonSettingsProxy>())
        if (const auto& current = GetProxy<Settings::CommonSettingsProxy>()->Currency()) currency = *current;

    ProductListProxy::Dictionary rebuilt;
    for (const auto& entry : *deposits) {
        const auto* raw = entry.value().if_object();
        if (!raw || !raw->contains("code")) {
            Log::Error("Value is null");
            continue;
        }
        const std::string code = Text(raw->at("code"));
        // Looks in the old catalogue, which is why it must not be purged before the loop ends. A
        // code stored without a record gets a new one here.
        ProductDataPtr record = products->GetData(code);
        if (!record) {
            record = std::make_shared<ProductData>();
            record->Code = code;
        }
        ReadInt(*raw, "amount", record->Amount);
        ReadMap(*raw, "data", record->Data);
        ReadMap(*raw, "description", record->Description);
        ReadDecimal(*raw, "discount", record->Discount);
        // The one key whose absence resets its field.
        const auto* enabled = raw->if_contains("enabled");
        record->Enabled = enabled && Loose(*enabled, Utils::RawConvert::Flag).value_or(false);
        ReadText(*raw, "group", record->Group);
        ReadText(*raw, "icon", record->Icon);
        ReadInt(*raw, "id", record->Id);
        ReadDecimal(*raw, "percents", record->Percents);
        ReadInt(*raw, "priceCoins", record->PriceCoins);
        ReadInt(*raw, "priceCoinsOld", record->PriceCoinsOld);
        ReadText(*raw, "tag", record->Tag);
        ReadText(*raw, "tier", record->Tier);
        ReadText(*raw, "tierOld", record->TierOld);
        ReadMap(*raw, "title", record->Title);
        ReadInt(*raw, "total", record->Total);
        ReadText(*raw, "type", record->Type);
        ReadText(*raw, "url", record->Url);
        // Starts from the current type, so a missing or unreadable value keeps it; a number
        // outside 0 to 2, such as 7, is also ignored.
        std::int32_t kind = static_cast<std::int32_t>(record->ProductType);
        ReadInt(*raw, "ProductType", kind);
        if (kind >= 0 && kind <= 2) record->ProductType = static_cast<StoreProductType>(kind);

        // A price once fixed stays: only the currency switch and the store change it.
        if (record->Price == 0) {
            // With currency EUR and a tier price of 0.89, Price becomes 0.89. If the tier has no
            // EUR price, Price stays 0 and the next reply tries again, though Currency is set
            // already.
            const float price = tiers ? tiers->GetPrice(record->Tier, currency) : 0;
            const float old = tiers ? tiers->GetPrice(record->TierOld, currency) : 0;
            if (price > 0) record->Price = price;
            if (old > 0) record->PriceOld = old;
            record->Currency = currency;
        }
        // A code repeated in the reply ends up with one entry, holding the record of the later
        // one.
        rebuilt[code] = std::move(record);
    }
    // Replacing the whole list drops products the reply no longer names and takes over the reply's
    // order.
    products->PurgeList();
    products->AddToList(rebuilt);
}

}  // namespace Engine::Products

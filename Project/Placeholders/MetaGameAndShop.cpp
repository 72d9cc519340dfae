/*
 * Turns the raw product catalogue into typed records and hands the booster products of a group to
 * the bingo game. The list keeps its entries as JSON and converts them on each call, so a caller
 * gets fresh records and changing them does not alter the catalogue. A text or number field that
 * is missing or of the wrong type becomes empty or 0 and does not reject the entry.
 */
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Placeholders/Shop.h"

#include <fmt/format.h>
#include <boost/json.hpp>

#include <cmath>

namespace Project::Placeholders {

using Engine::App::ApplicationNoticeKey;
using Engine::Utils::Log;
namespace json = boost::json;

namespace {

std::string Text(const json::object& entry, std::string_view key) {
    const auto* value = entry.if_contains(key);
    return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

// JSON keeps integers and fractions as separate kinds, so a price of 5 and one of 4.99 arrive
// differently; all three kinds are accepted here.
double Number(const json::value* value) {
    if (!value) return 0;
    if (value->is_int64()) return static_cast<double>(value->get_int64());
    if (value->is_uint64()) return static_cast<double>(value->get_uint64());
    if (value->is_double()) return value->get_double();
    return 0;
}

std::int32_t Int(const json::object& entry, std::string_view key) {
    const double read = Number(entry.if_contains(key));
    // The range is checked first because casting a double that does not fit is undefined. 2.9
    // becomes 2, while 3000000000 becomes 0.
    return std::isfinite(read) && std::fabs(read) < 2147483648.0 ? static_cast<std::int32_t>(read) : 0;
}

// One catalogue entry as a record; none for a null entry, a non-object, or a "boosters"
// product without its "boosters" object.
ProductDataPtr Read(std::string_view key, const json::value& value) {
    const auto* entry = value.if_object();
    if (!entry) return nullptr;
    ProductDataPtr record;
    const std::string type = Text(*entry, "Type");
    if (type == "boosters") {
        const auto* data = entry->if_contains("Data");
        const auto* boosters =
            data && data->is_object() ? data->get_object().if_contains("boosters") : nullptr;
        // The whole entry is dropped here, so Records leaves it out and GetData answers null for
        // its code.
        if (!boosters || !boosters->is_object()) return nullptr;
        auto typed = std::make_shared<ProductBoostersData>();
        for (const auto& [code, count] : boosters->get_object()) {
            const std::string booster(code);
            const double amount = Number(&count);
            // The object's key serves both as the map key and as the booster's code; an amount
            // that is not a number or does not fit counts as 0.
            typed->Boosters[booster] = {0, booster,
                                        std::isfinite(amount) && std::fabs(amount) < 2147483648.0
                                            ? static_cast<std::int32_t>(amount)
                                            : 0};
        }
        record = std::move(typed);
    } else {
        record = std::make_shared<ProductData>();
    }
    const std::string code = Text(*entry, "Code");
    // The entry's own code wins over its catalogue key. GetData still searches by the key, so the
    // two can differ for one product.
    record->Code = code.empty() ? std::string(key) : code;
    record->Amount = Int(*entry, "Amount");
    record->Total = Int(*entry, "Total");
    record->Id = Int(*entry, "Id");
    record->Type = type;
    record->Group = Text(*entry, "Group");
    record->Price = static_cast<float>(Number(entry->if_contains("Price")));
    record->Currency = Text(*entry, "Currency");
    record->Tag = Text(*entry, "Tag");
    return record;
}

}  // namespace

// The vendor is appended to the stored name, so "List" with vendor "x" gives "List.x".
// InitializeRawList asks for the name when it loads, so the vendor must be set by then to select
// its file.
std::string ProductListProxy::FileName() const {
    const std::string stored = RawListProxy::FileName();
    auto* facade = Facade();
    if (!facade) return stored;
    auto common = facade->RetrieveProxy<Engine::Settings::CommonSettingsProxy>(
        Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>());
    const std::string vendor = common && common->Vendor() ? *common->Vendor() : std::string();
    return fmt::format("{0}.{1}", stored, vendor);
}

ProductDataPtr ProductListProxy::GetData(std::string_view code) const {
    const auto* found = Data.if_contains(code);
    return found ? Read(code, *found) : nullptr;
}

std::vector<ProductDataPtr> ProductListProxy::Records() const {
    std::vector<ProductDataPtr> records;
    // Entries that Read turns down are skipped, so there can be fewer records than Count tells.
    for (const auto& entry : Data)
        if (auto record = Read(entry.key(), entry.value())) records.push_back(std::move(record));
    return records;
}

std::vector<BingoGame::ProductBoostersData> BoosterProductsProxy::GetBoosterProductsOfGroup(
    const std::string& group) const {
    std::vector<BingoGame::ProductBoostersData> products;
    auto* facade = Facade();
    // Without a facade or a registered product list the answer is an empty group, not an error.
    if (!facade || !facade->HasProxy(Quillon::TypeKey::Of<ProductListProxy>())) return products;
    const auto list = facade->RetrieveProxy<ProductListProxy>(Quillon::TypeKey::Of<ProductListProxy>());
    if (!list) return products;
    for (const auto& record : list->GetGroupOfType<ProductBoostersData>(group)) {
        BingoGame::ProductBoostersData product;
        product.Code = record->Code;
        product.Total = record->Total;
        product.Price = record->Price;
        // The boosters are copied into a map of their own, so the product does not depend on the
        // record's lifetime.
        product.Boosters = std::make_shared<Users::BoosterMap>(record->Boosters);
        products.push_back(std::move(product));
    }
    return products;
}

void ProjectProductsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<TierListProxy>()
        .AddProxy<ProductListProxy>()
        .AddProxy<BingoGame::IBoosterProductsProxy, BoosterProductsProxy>()
        .BindCommand<InitializeTierListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<InitializeProductListCommand>(ApplicationNoticeKey::Initialize);
}

}  // namespace Project::Placeholders

/*
 * Binds the products service, its two proxies and the commands that work on them. Bindings runs
 * two virtual steps, proxies before commands, so a subclass can extend either step and keep the
 * other.
 */
#include "Engine/Products/ProductsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Products/API/ProductsApiConfig.h"
#include "Engine/Products/Impl/Controller/ProductCommands.h"
#include "Engine/Products/Impl/Model/ProductsApiService.h"

namespace Engine::Products {

void ProductsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void ProductsExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddService<ProductsApiService>().AddProxy<ProductListProxy>().AddProxy<TierListProxy>();
}

void ProductsExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    const auto& call = ProductsApiConfig::GetProducts();
    // Initialize and ParseProducts each carry two commands, and the tier command is bound first on
    // both, because the product parse takes missing prices from the tiers.
    table.BindCommand<ProductsRequestCommand>(call.RequestNoticeKey())
        .BindCommand<ProductsResponseCommand>(call.ResponseNoticeKey())
        .BindCommand<InitializeTierListCommand>(App::ApplicationNoticeKey::Initialize)
        .BindCommand<InitializeProductListCommand>(App::ApplicationNoticeKey::Initialize)
        .BindCommand<ParseTiersCommand>(ProductNoticeKey::ParseProducts)
        .BindCommand<ParseProductsCommand>(ProductNoticeKey::ParseProducts);
}

}  // namespace Engine::Products

/*
 * Adds the game's typed product parse, periodic refresh and booster offers on top of the engine's
 * products feature, through the same binding table.
 */
#include "Project/Products/ProjectProductsExtension.h"

#include "Engine/Products/API/ProductData.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Project/Products/Impl/Controller/ProductsCommands.h"

namespace Project::Products {

void ProjectProductsExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    ProductsExtension::AddProxies(table);
    table.AddProxy<BingoGame::IBoosterProductsProxy, BoosterProductsProxy>();
}

void ProjectProductsExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    // The engine's rows go in first because the typed parse reads records from the product list,
    // which the engine's parse of the same notice has to fill beforehand.
    ProductsExtension::BindCommands(table);
    table.BindCommand<ParseProjectProductsCommand>(Engine::Products::ProductNoticeKey::ParseProducts)
        .BindCommand<UpdateProductsCommand>(Engine::ServerTime::TimeNoticeKey::EveryFiveMinutes);
}

}  // namespace Project::Products

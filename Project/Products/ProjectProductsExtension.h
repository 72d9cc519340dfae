#pragma once
// The game's products feature: the engine's table, then the typed parse on ParseProducts and the
// refresh on EveryFiveMinutes; and BoosterProductsProxy, the buy-boosters offers' reading of the
// catalogue (as IBoosterProductsProxy). Removal undoes the same rows.
#include "Engine/Products/ProductsExtension.h"

namespace Project::Products {

class ProjectProductsExtension final : public Engine::Products::ProductsExtension {
protected:
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Products

#pragma once
// The products feature: ProductsApiService, ProductListProxy and TierListProxy, then the call's
// request and reply commands, the two start-up loads (tiers first) and the tier and product
// parses on ParseProducts, in this order. The game installs its subclass, which binds the typed
// parse and the refresh after these.
#include "Framework/Patterns/Extension.h"

namespace Engine::Products {

class ProductsExtension : public Quillon::Patterns::Extension {
protected:
    ProductsExtension() = default;
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Products

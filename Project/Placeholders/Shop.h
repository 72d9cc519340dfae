#pragma once
// PLACEHOLDERS (see Placeholder.h) of the shop, purchases and promotions: the extensions the game
// facade installs and the catalogues the start-up loads.
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

PLACEHOLDER_LIST(PromoListProxy, "PromoList", "promos", InitializePromoListCommand, ParsePromosCommand)
PLACEHOLDER_FILE_LIST(TierListProxy, "TierList", InitializeTierListCommand)

// The product list's file is named after the store: "ProductList.{vendor}", read anew each time.
class ProductListProxy : public RawListProxy {
public:
    ProductListProxy() : RawListProxy("ProductList", "") {}
    std::string FileName() const override;
};
class InitializeProductListCommand final : public InitializeListCommand<ProductListProxy> {};

class ProjectPromoExtension final
    : public ListPlaceholderExtension<PromoListProxy, InitializePromoListCommand, ParsePromosCommand> {};

class ProjectProductsExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

class ProjectBillingExtension : public EmptyPlaceholderExtension<ProjectBillingExtension> {};

}  // namespace Project::Placeholders

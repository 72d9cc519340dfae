#pragma once
// The promotion engine. Its table: PromoApiService, the promotion list (under IPromoListProxy) and
// the promotion model over the game's table (under IPromoProxy), then 24 bindings: the three
// calls' requests and replies, the list's load and parse, the choice, the generic show, the
// thirteen condition commands on CheckPromoConditions and the active windows' timer on
// EverySecond. Removal undoes the same rows. The game's subclass supplies GetConfigMap and adds
// its own rows after these; nothing here answers CompleteActivePromos, CompleteIfActivePromo or
// CheckCustomConditionPromo, so without the game the custom condition passes.
#include "Engine/Promo/API/PromoProxy.h"
#include "Framework/Patterns/Extension.h"

namespace Engine::Promo {

class PromoExtension : public Quillon::Patterns::Extension {
protected:
    PromoExtension() = default;
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    // The game's promotion table: code to row.
    virtual PromoConfigMap GetConfigMap() = 0;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Promo

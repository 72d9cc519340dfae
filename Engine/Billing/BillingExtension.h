#pragma once
// The billing feature: BillingApiService (IBillingApiService) and BillingProxyMobile
// (IBillingProxy), then the mobile validation's request and reply commands and the seven billing
// keys (ChangeCurrency, UpdateProductPrice, ConfirmPurchase, Purchase, RetryPurchase,
// RestoreTransactions, RemoveCurrentPurchase). PurchaseResult is the game's to bind. Removal
// undoes the same table.
#include "Framework/Patterns/Extension.h"

namespace Engine::Billing {

class BillingExtension : public Quillon::Patterns::Extension {
protected:
    BillingExtension() = default;
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Billing

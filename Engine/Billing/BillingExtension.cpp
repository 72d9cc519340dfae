/*
 * Fills the binding table with what billing needs: its service and proxy first, then the commands
 * that answer its notices. Both steps are virtual, so a derived extension can replace or extend
 * one and keep the other.
 */
#include "Engine/Billing/BillingExtension.h"

#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/BillingProxy.h"
#include "Engine/Billing/Impl/Controller/BillingCommands.h"
#include "Engine/Billing/Impl/Model/BillingApiService.h"

namespace Engine::Billing {

void BillingExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void BillingExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    // Registered under their interfaces, which is how the commands look them up; another store
    // variant can take the proxy's place without a change to them.
    table.AddService<IBillingApiService, BillingApiService>().AddProxy<IBillingProxy, BillingProxyMobile>();
}

void BillingExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    // The request and reply keys come from the same call description, so the two commands stay
    // paired.
    const auto& mobile = BillingApiConfig::ValidatePurchaseMobile();
    table.BindCommand<ValidatePurchaseMobileRequestCommand>(mobile.RequestNoticeKey())
        .BindCommand<ValidatePurchaseMobileResponseCommand>(mobile.ResponseNoticeKey())
        .BindCommand<ChangeCurrencyCommand>(BillingNoticeKey::ChangeCurrency)
        .BindCommand<UpdateProductPriceCommand>(BillingNoticeKey::UpdateProductPrice)
        .BindCommand<ConfirmPurchaseCommand>(BillingNoticeKey::ConfirmPurchase)
        .BindCommand<PurchaseCommand>(BillingNoticeKey::Purchase)
        .BindCommand<RetryPurchaseCommand>(BillingNoticeKey::RetryPurchase)
        .BindCommand<RestoreTransactionsCommand>(BillingNoticeKey::RestoreTransactions)
        .BindCommand<RemoveCurrentPurchaseCommand>(BillingNoticeKey::RemoveCurrentPurchase);
}

}  // namespace Engine::Billing

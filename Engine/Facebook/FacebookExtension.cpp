/*
 * Fills the binding table in two steps, the service first and then the commands that call it. Both
 * steps are virtual, so a derived extension can extend or replace one of them without touching the
 * other.
 */
#include "Engine/Facebook/FacebookExtension.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/FacebookCommands.h"
#include "Engine/Facebook/Impl/Model/FacebookService.h"

namespace Engine::Facebook {

void FacebookExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void FacebookExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddService<IFacebookService, FacebookService>();
}

void FacebookExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    using Analytics::AnalyticsNoticeKey;
    table.BindCommand<FacebookInitializeRequestCommand>(FacebookNoticeKey::InitializeRequest);
    // The lookup may find no proxy. The purchase and checkout events then stay unbound, as on a
    // platform that is neither Android nor iOS, and the other two commands are bound all the same.
    const auto options = FindProxy<App::ApplicationOptionsProxy>();
    if (options && (options->IsAndroid() || options->IsIos())) {
        table.BindCommand<FacebookLogPurchaseRequestCommand>(AnalyticsNoticeKey::PurchaseSuccess)
            .BindCommand<FacebookLogInitiatedCheckoutRequestCommand>(AnalyticsNoticeKey::BeginCheckout);
    }
    table.BindCommand<FacebookLogRateUsRequestCommand>(AnalyticsNoticeKey::RateUs);
}

}  // namespace Engine::Facebook

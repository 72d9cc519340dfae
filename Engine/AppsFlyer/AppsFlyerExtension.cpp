/*
 * Ties the notices of the application to the commands that start the attribution SDK and log its
 * events. Bindings only forwards to the virtual BindCommands, so a subclass can change the rows
 * there. From then on the table decides which command runs for which notice, and this class keeps
 * no state of its own.
 */
#include "Engine/AppsFlyer/AppsFlyerExtension.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/AppsFlyer/API/AppsFlyerNoticeKey.h"
#include "Engine/AppsFlyer/Impl/Controller/AppsFlyerCommands.h"

namespace Engine::AppsFlyer {

using Analytics::AnalyticsNoticeKey;

void AppsFlyerExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    BindCommands(table);
}

void AppsFlyerExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    const auto options = GetProxy<App::ApplicationOptionsProxy>();
    // Missing options count as an unsupported platform: the table stays as it was and no command
    // here can run.
    if (!options || !(options->IsAndroid() || options->IsIos())) return;
    // AppLoaded has two rows, one per command. LevelUp's command takes an std::int32_t body, the
    // checkout and purchase commands a ProductDataPtr.
    table.BindCommand<AppsFlyerInitializeCommand>(AppsFlyerNoticeKey::Initialize)
        .BindCommand<AppsFlyerSendAppLoadedEventCommand>(AnalyticsNoticeKey::AppLoaded)
        .BindCommand<AppsFlyerSendPlatformEventCommand>(AnalyticsNoticeKey::AppLoaded)
        .BindCommand<AppsFlyerSendFirstClickEventCommand>(AnalyticsNoticeKey::SomethingClicked)
        .BindCommand<AppsFlyerSendLevelUpEventCommand>(AnalyticsNoticeKey::LevelUp)
        .BindCommand<AppsFlyerSendTutorialBeginEventCommand>(AnalyticsNoticeKey::TutorialBegin)
        .BindCommand<AppsFlyerSendTutorialCompleteEventCommand>(AnalyticsNoticeKey::TutorialComplete)
        .BindCommand<AppsFlyerSendBeginCheckoutEventCommand>(AnalyticsNoticeKey::BeginCheckout)
        .BindCommand<AppsFlyerSendPurchaseSuccessEventCommand>(AnalyticsNoticeKey::PurchaseSuccess)
        .BindCommand<AppsFlyerSendPurchaseCanceledEventCommand>(AnalyticsNoticeKey::PurchaseCanceled)
        .BindCommand<AppsFlyerSendPurchaseFailedEventCommand>(AnalyticsNoticeKey::PurchaseFailed)
        .BindCommand<AppsFlyerSendRateUsEventCommand>(AnalyticsNoticeKey::RateUs);
}

}  // namespace Engine::AppsFlyer

/*
 * Fills the promotion engine's binding table: first the service and the two proxies, then the
 * commands that answer notices. The server calls take their notice keys from PromoApiConfig, the
 * same descriptions PromoApiService sends with, so a request, its reply and their commands stay
 * matched. Both steps are virtual, which lets a subclass add rows around them.
 */
#include "Engine/Promo/PromoExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Promo/API/PromoApiConfig.h"
#include "Engine/Promo/Impl/Controller/PromoCommands.h"
#include "Engine/Promo/Impl/Model/PromoApiService.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"

namespace Engine::Promo {

void PromoExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

// The promotion model is registered through a factory because its table comes from the pure
// virtual GetConfigMap, which a subclass supplies. The lambda holds a bare this, so the extension
// must still be alive when the factory runs.
void PromoExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddService<PromoApiService>().AddProxy<IPromoListProxy, PromoListProxy>().AddProxy<IPromoProxy>(
        [this] { return std::make_shared<PromoProxy>(GetConfigMap()); });
}

void PromoExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    const auto& shown = PromoApiConfig::PromoShown();
    const auto& completed = PromoApiConfig::PromoCompleted();
    const auto& dontShowAgain = PromoApiConfig::PromoDontShowAgain();
    // One notice key serves all the condition commands, so a single query reaches each of them in
    // turn. A new condition needs its own row with this key; without it the condition is never
    // checked. The active interval's row stands ahead of the other conditions, and that order
    // should be kept.
    const auto check = PromoNoticeKey::CheckPromoConditions;
    table.BindCommand<PromoShownRequestCommand>(shown.RequestNoticeKey())
        .BindCommand<PromoCompletedRequestCommand>(completed.RequestNoticeKey())
        .BindCommand<PromoDontShowAgainRequestCommand>(dontShowAgain.RequestNoticeKey())
        .BindCommand<PromoShownResponseCommand>(shown.ResponseNoticeKey())
        .BindCommand<PromoCompletedResponseCommand>(completed.ResponseNoticeKey())
        .BindCommand<PromoDontShowAgainResponseCommand>(dontShowAgain.ResponseNoticeKey())
        .BindCommand<InitializePromoListCommand>(App::ApplicationNoticeKey::Initialize)
        .BindCommand<ParsePromosCommand>(App::ApplicationNoticeKey::ParseGameData)
        .BindCommand<UpdatePromosCommand>(PromoNoticeKey::UpdatePromos)
        .BindCommand<ShowPromoCommand>(PromoNoticeKey::ShowPromo)
        .BindCommand<CheckActiveIntervalCommand>(check)
        .BindCommand<CheckAudienceConditionCommand>(check)
        .BindCommand<CheckCompatibilityConditionCommand>(check)
        .BindCommand<CheckCompleteCountConditionCommand>(check)
        .BindCommand<CheckCompleteFrequencyConditionCommand>(check)
        .BindCommand<CheckCustomConditionCommand>(check)
        .BindCommand<CheckDaysAfterInstallConditionCommand>(check)
        .BindCommand<CheckDontShowAgainConditionCommand>(check)
        .BindCommand<CheckShowFrequencyConditionCommand>(check)
        .BindCommand<CheckLevelConditionCommand>(check)
        .BindCommand<CheckPeriodConditionCommand>(check)
        .BindCommand<CheckPlaceToShowConditionCommand>(check)
        .BindCommand<CheckWeekdaysConditionCommand>(check)
        .BindCommand<UpdateActivePromoCommand>(ServerTime::TimeNoticeKey::EverySecond);
}

}  // namespace Engine::Promo

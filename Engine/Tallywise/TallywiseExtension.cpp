/*
 * Decides which classes stand behind the statistics interfaces and which notices run which
 * commands. An analytics notice such as CanPlay runs a command that queues an event; for a "send"
 * event the queue later issues the request notice, whose command makes the call, and the response
 * notice frees the queue. Both binding steps are virtual, so a subclass can extend either one.
 */
#include "Engine/Tallywise/TallywiseExtension.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Products/API/ProductData.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Engine/Tallywise/API/ITallywiseApiService.h"
#include "Engine/Tallywise/Impl/Configs/TallywiseApiConfig.h"
#include "Engine/Tallywise/Impl/Controller/TallywiseEventCommands.h"
#include "Engine/Tallywise/Impl/Controller/TallywiseEventSendCommands.h"
#include "Engine/Tallywise/Impl/Model/TallywiseApiService.h"
#include "Engine/Tallywise/Impl/Model/TallywiseProxy.h"

namespace Engine::Tallywise {

using Analytics::AnalyticsNoticeKey;

void TallywiseExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void TallywiseExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<ITallywiseProxy, TallywiseProxy>().AddService<ITallywiseApiService, TallywiseApiService>();
}

void TallywiseExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    // The queue sends its "send" events under the request key of this same config, so both sides
    // must keep using it. With no command bound to that key, the head would never be released: the
    // guard would free the queue after 5000 ms and the same event would be handed over again.
    const auto& call = TallywiseApiConfig::SendEvent();
    table.BindCommand<TallywiseEventSendRequestCommand>(call.RequestNoticeKey())
        .BindCommand<TallywiseEventSendResponseCommand>(call.ResponseNoticeKey())
        .BindCommand<TallywiseSettingsAnsweredCommand>(Settings::SettingsNoticeKey::ParseSettings)
        .BindCommand<TallywiseUserPingCommand>(ServerTime::TimeNoticeKey::EveryMinute)
        .BindCommand<TallywiseSendUserSessionCommand>(AnalyticsNoticeKey::AppLoaded)
        .BindCommand<TallywiseSendAppLoadedEventCommand>(AnalyticsNoticeKey::AppLoaded)
        .BindCommand<TallywiseSendCanPlayEventCommand>(AnalyticsNoticeKey::CanPlay)
        .BindCommand<TallywiseSendSocialNetworkConnectedEventCommand>(AnalyticsNoticeKey::SocialNetworkConnected)
        .BindCommand<TallywiseSendSomethingClickedEventCommand>(AnalyticsNoticeKey::SomethingClicked)
        .BindCommand<TallywiseSendLevelUpEventCommand>(AnalyticsNoticeKey::LevelUp)
        .BindCommand<TallywiseSendRequestBuyEventCommandOf<Products::ProductData>>(AnalyticsNoticeKey::BeginCheckout);
}

}  // namespace Engine::Tallywise

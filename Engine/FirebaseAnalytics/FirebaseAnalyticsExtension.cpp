/*
 * Ties seven analytics notices to the commands that log them as SDK events, and settles a login
 * that fell due before those bindings existed. Extend runs the base step first and then calls
 * LogOwedLogin, the function the login command uses too, so both paths share one check.
 */
#include "Engine/FirebaseAnalytics/FirebaseAnalyticsExtension.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/FirebaseAnalytics/Impl/Controller/FirebaseAnalyticsCommands.h"

namespace Engine::FirebaseAnalytics {

using Analytics::AnalyticsNoticeKey;

void FirebaseAnalyticsExtension::Extend() {
    Extension::Extend();
    // An AppLoaded sent before the command was bound does not reach it, so the check is made once
    // here as well.
    LogOwedLogin(*this);
}

void FirebaseAnalyticsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    BindCommands(table);
}

void FirebaseAnalyticsExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<FirebaseSendRateUsEventCommand>(AnalyticsNoticeKey::RateUs)
        .BindCommand<FirebaseSendLoginEventCommand>(AnalyticsNoticeKey::AppLoaded)
        .BindCommand<FirebaseSendBeginCheckoutEventCommand>(AnalyticsNoticeKey::BeginCheckout)
        .BindCommand<FirebaseSendEcommercePurchaseEventCommand>(AnalyticsNoticeKey::PurchaseSuccess)
        .BindCommand<FirebaseSendLevelUpEventCommand>(AnalyticsNoticeKey::LevelUp)
        .BindCommand<FirebaseSendTutorialBeginEventCommand>(AnalyticsNoticeKey::TutorialBegin)
        .BindCommand<FirebaseSendTutorialCompleteEventCommand>(AnalyticsNoticeKey::TutorialComplete);
}

}  // namespace Engine::FirebaseAnalytics

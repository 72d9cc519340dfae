/*
 * Turns analytics notices into SDK events. Every event ends in Log; the two purchase commands
 * reach it through LogProduct, which adds currency and price, and the login through LogOwedLogin,
 * which asks AnalyticsLoginProxy first. No state is kept here between calls.
 */
#include "Engine/FirebaseAnalytics/Impl/Controller/FirebaseAnalyticsCommands.h"

#include "Engine/Analytics/API/AnalyticsLoginProxy.h"
#include "Engine/FirebaseAnalytics/API/FirebaseAnalyticsNames.h"
#include "Platform/Firebase/Firebase.h"
#include "Platform/Text/Invariant.h"

namespace Engine::FirebaseAnalytics {
namespace {

using Names = FirebaseAnalyticsPredefined;

// The slot is read and dereferenced on each call, so the SDK object must be in place before a
// command runs.
void Log(std::string_view name, const Platform::Firebase::EventParameters& parameters = {}) {
    Platform::Firebase::FirebaseSlot::Get()->Analytics().LogEvent(name, parameters);
}

// Widening the float directly would send 19.99f as about 19.98999977. A text that does not parse
// gives 0.0, and the event still goes out.
void LogProduct(std::string_view name, const Products::ProductData& product) {
    // The price as the store shows it (7 significant digits), not the float's binary value.
    const double value =
        Platform::Invariant::ParseDouble(Platform::Invariant::Format(product.Price, "G7")).value_or(0.0);
    Log(name, {{std::string(Names::ParameterCurrency), product.Currency},
               {std::string(Names::ParameterValue), value}});
}

}  // namespace

void FirebaseSendRateUsEventCommand::Execute() {
    Log(FirebaseAnalyticsEventName::RateUs);
}

void LogOwedLogin(const Quillon::Patterns::Communicator& participant) {
    // Without the start-up's mark (a facade that never started up) every AppLoaded is a login.
    const auto login = participant.FindProxy<Analytics::AnalyticsLoginProxy>();
    // The missing proxy is tested first, so Take() is not called on null.
    if (!login || login->Take()) Log(Names::EventLogin);
}

void FirebaseSendLoginEventCommand::Execute() {
    LogOwedLogin(*this);
}

void FirebaseSendBeginCheckoutEventCommand::Execute(const Products::ProductDataPtr& product) {
    if (product) LogProduct(Names::EventBeginCheckout, *product);
}

void FirebaseSendEcommercePurchaseEventCommand::Execute(const Products::ProductDataPtr& product) {
    if (product) LogProduct(Names::EventEcommercePurchase, *product);
}

void FirebaseSendLevelUpEventCommand::Execute(const std::int32_t& level) {
    // The explicit 64-bit value makes the level go out as an integer, where a price goes out as a
    // double.
    Log(Names::EventLevelUp, {{std::string(Names::ParameterLevel), std::int64_t{level}}});
}

void FirebaseSendTutorialBeginEventCommand::Execute() {
    Log(Names::EventTutorialBegin);
}

void FirebaseSendTutorialCompleteEventCommand::Execute() {
    Log(Names::EventTutorialComplete);
}

}  // namespace Engine::FirebaseAnalytics

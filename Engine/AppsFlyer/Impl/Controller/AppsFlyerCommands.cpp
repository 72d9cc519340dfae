/*
 * Turns each bound notice into calls on the attribution SDK. The initialize command configures and
 * starts it; the others build an event name with optional text parameters and pass them through
 * Log. The commands hold no data between calls, so all they send comes from the notice body, the
 * common settings or fixed names.
 */
#include "Engine/AppsFlyer/Impl/Controller/AppsFlyerCommands.h"

#include "Engine/AppsFlyer/API/AppsFlyerNames.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Text/Invariant.h"

#include <string_view>

namespace Engine::AppsFlyer {
namespace {

using Parameters = Platform::Attribution::EventParameters;

// Asks the slot for the SDK on every event, so no pointer is kept here. Events without details use
// the empty default list.
void Log(std::string_view name, const Parameters& parameters = {}) {
    Platform::Attribution::AttributionSlot::Get()->LogEvent(name, parameters);
}

std::pair<std::string, std::string> Parameter(std::string_view name, std::string value) {
    return {std::string(name), std::move(value)};
}

// A product without a code still gets its event, with an empty content id.
std::string CodeOf(const Products::ProductData& product) {
    return product.Code.value_or("");
}

}  // namespace

// Seven digits drop the noise of a float: 1.99f is held as about 1.9900000095 and comes out as
// "1.99".
std::string PriceText(float price) {
    return Platform::Invariant::Format(price, "G7");
}

void AppsFlyerInitializeCommand::Execute(const AppsFlyerInitializeNotice& notice) {
    auto sdk = Platform::Attribution::AttributionSlot::Get();
    // One copy of the key serves both calls below; an absent key becomes an empty string.
    const std::string key = notice.DeveloperKey.value_or("");
    sdk->SetDeveloperKey(key);
    sdk->SetIsDebug(notice.IsDebug);
    sdk->SetAppId(notice.AppId.value_or(""));
    sdk->Start(key);
}

void AppsFlyerSendAppLoadedEventCommand::Execute() {
    Log(AppsFlyerEventName::Loaded);
}

void AppsFlyerSendPlatformEventCommand::Execute() {
    auto common = GetProxy<Settings::CommonSettingsProxy>();
    // A missing proxy and an unset vendor end the same way, with no platform event.
    const auto vendor = common ? common->Vendor() : std::nullopt;
    if (!vendor) return;
    // The match is exact and case-sensitive, so "iOS" would log nothing.
    if (*vendor == "amazon")
        Log(AppsFlyerEventName::PlatformAmazon);
    else if (*vendor == "android")
        Log(AppsFlyerEventName::PlatformAndroid);
    else if (*vendor == "ios")
        Log(AppsFlyerEventName::PlatformIos);
}

void AppsFlyerSendFirstClickEventCommand::Execute() {
    Log(AppsFlyerEventName::FirstClick);
    // The binding itself is the only record that the first click is still to come; binding this
    // command again would allow another event.
    Unbind();
}

void AppsFlyerSendLevelUpEventCommand::Execute(const std::int32_t& level) {
    Log(AppsFlyerEventName::Level, {Parameter(AppsFlyerParameter::Level, std::to_string(level))});
}

void AppsFlyerSendTutorialBeginEventCommand::Execute() {
    Log(AppsFlyerEventName::TutorialBegin);
}

void AppsFlyerSendTutorialCompleteEventCommand::Execute() {
    Log(AppsFlyerEventName::TutorialComplete);
}

void AppsFlyerSendRateUsEventCommand::Execute() {
    Log(AppsFlyerEventName::RateUs);
}

void AppsFlyerSendBeginCheckoutEventCommand::Execute(const Products::ProductDataPtr& product) {
    if (!product) return;
    // The price goes out under the Price parameter here, whereas a successful purchase reports the
    // same field as Revenue.
    Log(AppsFlyerEventName::PayInitiatedCheckout,
        {Parameter(AppsFlyerParameter::ContentId, CodeOf(*product)),
         Parameter(AppsFlyerParameter::Price, PriceText(product->Price)),
         Parameter(AppsFlyerParameter::Currency, product->Currency)});
}

void AppsFlyerSendPurchaseSuccessEventCommand::Execute(const Products::ProductDataPtr& product) {
    if (!product) return;
    // The quantity is fixed at "1", so one notice stands for one item and the revenue is that
    // item's price.
    Log(AppsFlyerEventName::PaySuccess, {Parameter(AppsFlyerParameter::ContentId, CodeOf(*product)),
                                         Parameter(AppsFlyerParameter::Currency, product->Currency),
                                         Parameter(AppsFlyerParameter::Revenue, PriceText(product->Price)),
                                         Parameter(AppsFlyerParameter::Quantity, "1")});
}

void AppsFlyerSendPurchaseCanceledEventCommand::Execute(const Products::ProductDataPtr& product) {
    if (!product) return;
    Log(AppsFlyerEventName::PayCancel, {Parameter(AppsFlyerParameter::ContentId, CodeOf(*product))});
}

void AppsFlyerSendPurchaseFailedEventCommand::Execute(const Products::ProductDataPtr& product) {
    if (!product) return;
    Log(AppsFlyerEventName::PayError, {Parameter(AppsFlyerParameter::ContentId, CodeOf(*product))});
}

}  // namespace Engine::AppsFlyer

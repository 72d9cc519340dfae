#pragma once
// The attribution service's commands: the start of its SDK, and one command per analytics notice
// that logs its in-app event (a new parameter list for each event).
#include "Engine/AppsFlyer/API/AppsFlyerNoticeKey.h"
#include "Engine/Products/API/ProductData.h"
#include "Framework/Patterns/Command.h"

#include <cstdint>
#include <string>

namespace Engine::AppsFlyer {

// A product price as the events write it: 7 significant digits in the general form (1.99f is
// "1.99").
std::string PriceText(float price);

// The developer key, the debug flag and the app id, in this order, then the start with the key.
class AppsFlyerInitializeCommand : public Quillon::Patterns::CustomCommand<AppsFlyerInitializeNotice> {
public:
    void Execute(const AppsFlyerInitializeNotice& notice) override;
};

// "af_loaded".
class AppsFlyerSendAppLoadedEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
// "af_platform_amazon", "af_platform_android" or "af_platform_ios" for exactly that vendor of the
// common settings; nothing for any other.
class AppsFlyerSendPlatformEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
// "af_first_click", then it unbinds itself: once a run.
class AppsFlyerSendFirstClickEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
// "af_level" {"af_level": the new level}.
class AppsFlyerSendLevelUpEventCommand : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& level) override;
};
class AppsFlyerSendTutorialBeginEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class AppsFlyerSendTutorialCompleteEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class AppsFlyerSendRateUsEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// The four product events; a null product logs nothing (the checkout's sender always passes one,
// the check is a guard).
using ProductCommand = Quillon::Patterns::CustomCommand<Products::ProductDataPtr>;
// "af_pay_initiated_checkout" {"af_content_id", "af_price", "af_currency"}.
class AppsFlyerSendBeginCheckoutEventCommand : public ProductCommand {
public:
    void Execute(const Products::ProductDataPtr& product) override;
};
// "af_pay_success" {"af_content_id", "af_currency", "af_revenue", "af_quantity" "1"}.
class AppsFlyerSendPurchaseSuccessEventCommand : public ProductCommand {
public:
    void Execute(const Products::ProductDataPtr& product) override;
};
// "af_pay_cancel" {"af_content_id"}.
class AppsFlyerSendPurchaseCanceledEventCommand : public ProductCommand {
public:
    void Execute(const Products::ProductDataPtr& product) override;
};
// "af_pay_error" {"af_content_id"}.
class AppsFlyerSendPurchaseFailedEventCommand : public ProductCommand {
public:
    void Execute(const Products::ProductDataPtr& product) override;
};

}  // namespace Engine::AppsFlyer

#pragma once
// The analytics service's commands: one event per analytics notice.
#include "Engine/Products/API/ProductData.h"
#include "Framework/Patterns/Command.h"

#include <cstdint>

namespace Engine::FirebaseAnalytics {

// "rate_us", no parameters.
class FirebaseSendRateUsEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
// Logs "login" when this run's login still owes it (AnalyticsLoginProxy).
void LogOwedLogin(const Quillon::Patterns::Communicator& participant);
// "login", no parameters, once per login.
class FirebaseSendLoginEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
// "begin_checkout" and "ecommerce_purchase": currency (text), then value (the price's 7-digit
// text read back as a double, so 4.99f gives 4.99). A null product logs nothing.
class FirebaseSendBeginCheckoutEventCommand
    : public Quillon::Patterns::CustomCommand<Products::ProductDataPtr> {
public:
    void Execute(const Products::ProductDataPtr& product) override;
};
class FirebaseSendEcommercePurchaseEventCommand
    : public Quillon::Patterns::CustomCommand<Products::ProductDataPtr> {
public:
    void Execute(const Products::ProductDataPtr& product) override;
};
// "level_up" with the integer level.
class FirebaseSendLevelUpEventCommand : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& level) override;
};
class FirebaseSendTutorialBeginEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class FirebaseSendTutorialCompleteEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Engine::FirebaseAnalytics

#pragma once
// The commands that turn analytics notices into statistics events, each queueing one event with
// ITallywiseProxy::AddEventDataToQueue.
//
// Loading steps ("loading", the step code as decimal text) are one-time funnel steps: each
// command queues its step, then unbinds itself, so the step goes out at most once per run.
// "send" events carry the player's figures read when the event is built (PlayerFigures):
// "eid", "sex" (its number), "age", "level", "rating", "iscua" (coins), "ihcua" (credits) and
// "uia" (the number of items).
//
//   user.session       figures, "locale", "deviceInfoString", "device", "os_mobile" ("{Type} {Os}")
//   user.level         figures with the new level, "type" = the new level, "description" = ""
//   deposit.requested  "code", "subCode" "", "cost" (float), "amount", "tier", "currency",
//                      figures, "type" = the code, "description" ""
//   user.ping          "eid" only, never while the player is still "initial"
#include "Engine/Analytics/API/LoadingEventType.h"
#include "Engine/Tallywise/API/TallywiseLoadingStepCommand.h"
#include "Engine/Tallywise/API/TallywiseEventData.h"
#include "Framework/Patterns/Command.h"
#include "Platform/Time/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Users {
class IPlayerProxy;
}

namespace Engine::Tallywise {

// The eight player figures, in their order; `level` replaces the player's level when given.
void AddPlayerFigures(TallywiseFields& fields, const Users::IPlayerProxy& player,
                      std::optional<std::int32_t> level = std::nullopt);

// Queues a "send" event.
void QueueSendEvent(const Quillon::Patterns::Communicator& participant, const char* code, TallywiseFields fields);

class TallywiseSendAppLoadedEventCommand final : public TallywiseLoadingStepCommand {
public:
    TallywiseSendAppLoadedEventCommand()
        : TallywiseLoadingStepCommand(static_cast<std::int32_t>(Analytics::LoadingEventType::AppLoaded)) {}
};
class TallywiseSendCanPlayEventCommand final : public TallywiseLoadingStepCommand {
public:
    TallywiseSendCanPlayEventCommand()
        : TallywiseLoadingStepCommand(static_cast<std::int32_t>(Analytics::LoadingEventType::CanPlay)) {}
};
class TallywiseSendSocialNetworkConnectedEventCommand final : public TallywiseLoadingStepCommand {
public:
    TallywiseSendSocialNetworkConnectedEventCommand()
        : TallywiseLoadingStepCommand(
              static_cast<std::int32_t>(Analytics::LoadingEventType::SocialNetworkConnected)) {}
};
class TallywiseSendSomethingClickedEventCommand final : public TallywiseLoadingStepCommand {
public:
    TallywiseSendSomethingClickedEventCommand()
        : TallywiseLoadingStepCommand(static_cast<std::int32_t>(Analytics::LoadingEventType::SomethingClicked)) {}
};

// "user.session", on every AppLoaded: the player as stored from the previous run.
class TallywiseSendUserSessionCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// "user.level" with the new level of LevelUp.
class TallywiseSendLevelUpEventCommand : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& level) override;
};

// "user.ping" on every EveryMinute (its server time is not read).
class TallywiseUserPingCommand : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    static constexpr const char* InitialExternalId = "initial";
    void Execute(const Platform::DateTime& serverTime) override;
};

// What "deposit.requested" reads of the product a purchase was started for.
struct DepositProduct {
    std::optional<std::string> Code;
    float Price = 0;
    std::int32_t Total = 0;
    std::optional<std::string> Tier;
    std::optional<std::string> Currency;
};
TallywiseFields DepositRequestedFields(const DepositProduct& product, const Users::IPlayerProxy& player);
void QueueDepositRequested(const Quillon::Patterns::Communicator& participant, const DepositProduct& product);

// "deposit.requested" on BeginCheckout, over the product record the notice carries (a shared
// pointer; nothing is queued for a null one). A template so that the statistics need only the
// product's fields Code, Price, Total, Tier and Currency.
template <class TProduct>
class TallywiseSendRequestBuyEventCommandOf : public Quillon::Patterns::CustomCommand<std::shared_ptr<TProduct>> {
public:
    void Execute(const std::shared_ptr<TProduct>& product) override {
        if (!product) return;
        QueueDepositRequested(*this,
                              DepositProduct{product->Code, product->Price, product->Total, product->Tier,
                                             product->Currency});
    }
};

}  // namespace Engine::Tallywise

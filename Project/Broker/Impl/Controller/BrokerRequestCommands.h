#pragma once
// The round server's twelve request commands, one per call, each bound to its call's request key:
// it takes the notice's payload, reads what else the call needs from the round model and calls
// the service. Nothing is sent while the service is not registered.
//
// LogOutRequestCommand also stops the room poll at once (Updatable false), before any reply. A
// log-out that is not forced is not sent again while the player is logged out already and has
// bought no cards since (RoomStateProxy::LoggedOut): however a round is left, one log-out.
#include "Framework/Patterns/Command.h"
#include "Project/GameUI/API/SharedUINotices.h"

#include <cstdint>

namespace Project::Broker {

class BrokerApiService;

// A request command with a payload: Send runs when the service is registered.
template <class TPayload>
class BrokerRequestCommand : public Quillon::Patterns::CustomCommand<TPayload> {
public:
    void Execute(const TPayload& payload) override;

protected:
    virtual void Send(BrokerApiService& service, const TPayload& payload) = 0;
};

// A request command without a payload.
class BrokerSimpleRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;

protected:
    virtual void Send(BrokerApiService& service) = 0;
};

#define PROJECT_BROKER_SIMPLE_REQUEST(Name)                \
    class Name final : public BrokerSimpleRequestCommand { \
    protected:                                             \
        void Send(BrokerApiService& service) override;     \
    };
#define PROJECT_BROKER_REQUEST(Name, Payload)                                  \
    class Name final : public BrokerRequestCommand<Payload> {                  \
    protected:                                                                 \
        void Send(BrokerApiService& service, const Payload& payload) override; \
    };

PROJECT_BROKER_SIMPLE_REQUEST(StartNoobRoundRequestCommand)
PROJECT_BROKER_REQUEST(GetUserDataRequestCommand, bool)     // setUdid
PROJECT_BROKER_REQUEST(UpdateUserDataRequestCommand, bool)  // setUdid
PROJECT_BROKER_SIMPLE_REQUEST(GetGameStateRequestCommand)
PROJECT_BROKER_SIMPLE_REQUEST(GetRoomStateRequestCommand)
PROJECT_BROKER_SIMPLE_REQUEST(GetUserAwardRequestCommand)     // the model's RoundId
PROJECT_BROKER_SIMPLE_REQUEST(FinishNoobRoundRequestCommand)  // zeros and an empty places text
PROJECT_BROKER_REQUEST(GetCardsRequestCommand, std::int32_t)  // amount; hall, room and bet of the model
PROJECT_BROKER_REQUEST(LogOutRequestCommand, bool)            // force; then the poll stops
PROJECT_BROKER_REQUEST(BingoRequestCommand, std::int64_t)     // card id
PROJECT_BROKER_SIMPLE_REQUEST(ApplyPowerUpRequestCommand)
PROJECT_BROKER_REQUEST(UpdateCellRequestCommand, GameUI::UpdateCellNotice)  // CardIndex is not sent

#undef PROJECT_BROKER_SIMPLE_REQUEST
#undef PROJECT_BROKER_REQUEST

}  // namespace Project::Broker

#pragma once
// The round server's reply commands (all but the award's). Each starts the same way: an error
// code is logged as a warning and ends the reply ("0111" on the card purchase, the room state and
// the user data also opens the double-session message); a reply without a body logs "Response is
// null" (the card purchase and the log-out still refresh the player). A missing key is logged and
// the reply goes on with its next step.
//
// The click counter (UpdateCardsTrigger) orders the card data: the room-state and booster replies
// apply cards only when their "correctClickId" is greater, and raise it; the daub reply compares
// and never raises; the bingo reply raises when greater and parses its cards whenever it carries
// "correctClickId".
//
// A room-state reply is a snapshot of the whole room, so a late one is dropped with an info line,
// its error check included (it would otherwise move the player between scenes): one that arrives
// while the round model is not Updatable (awards, a log-out or a Reset stopped the polling), one
// whose transfer attempt started before polling last became allowed, and one older than the room
// state applied last (RoomStateProxy::AcceptRoomState).
#include "Engine/Http/API/ApiResponseCommand.h"

namespace Project::Broker {

#define PROJECT_BROKER_REPLY(Name)                                              \
    class Name final : public Engine::Http::ApiResponseCommand {                \
    protected:                                                                  \
        void OnResponse(const boost::json::object& body,                        \
                        const Engine::Http::HttpResponse& response) override;   \
        void OnFailure(const Engine::Http::HttpResponsePtr& response) override; \
    };

PROJECT_BROKER_REPLY(GetCardsResponseCommand)
PROJECT_BROKER_REPLY(UpdateCellResponseCommand)
PROJECT_BROKER_REPLY(BingoResponseCommand)
PROJECT_BROKER_REPLY(ApplyPowerUpResponseCommand)
PROJECT_BROKER_REPLY(GetUserDataResponseCommand)  // both GetUserData and UpdateUserData
PROJECT_BROKER_REPLY(LogOutResponseCommand)
PROJECT_BROKER_REPLY(StartNoobRoundResponseCommand)
PROJECT_BROKER_REPLY(GetGameStateResponseCommand)

#undef PROJECT_BROKER_REPLY

// Judges the reply's age before its common start (see the top of this file).
class GetRoomStateResponseCommand final
    : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
public:
    void Execute(const Engine::Http::HttpResponsePtr& response) override;
};

}  // namespace Project::Broker

/*
 * Turns request notices into calls on BrokerApiService. The Execute of each base class looks up
 * the service and hands it to Send, where the concrete command adds its arguments. Some calls pass
 * straight through, while the award, card and log-out requests also read or change the round
 * model.
 */
#include "Project/Broker/Impl/Controller/BrokerRequestCommands.h"

#include "Engine/App/API/NoticeTracking.h"
#include "Engine/Utils/API/Log.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/Impl/Model/BrokerApiService.h"

namespace Project::Broker {

using Engine::Utils::Log;

ENGINE_TRACKED(GameUI::UpdateCellNotice)

namespace {

// The round model, or null when it is not registered.
std::shared_ptr<BingoGame::RoomStateProxy> RoomState(const Quillon::Patterns::Command& command) {
    return command.HasProxy<BingoGame::RoomStateProxy>() ? command.GetProxy<BingoGame::RoomStateProxy>()
                                                         : nullptr;
}

}  // namespace

template <class TPayload>
void BrokerRequestCommand<TPayload>::Execute(const TPayload& payload) {
    // The base class depends on TPayload, so these inherited member templates are visible only
    // through this->template.
    if (!this->template HasProxy<BrokerApiService>()) return;
    if (auto service = this->template GetService<BrokerApiService>()) Send(*service, payload);
}

void BrokerSimpleRequestCommand::Execute() {
    if (!HasProxy<BrokerApiService>()) return;
    if (auto service = GetService<BrokerApiService>()) Send(*service);
}

void StartNoobRoundRequestCommand::Send(BrokerApiService& service) {
    service.StartNoobRound();
}
void GetUserDataRequestCommand::Send(BrokerApiService& service, const bool& setUdid) {
    service.GetUserData(setUdid);
}
void UpdateUserDataRequestCommand::Send(BrokerApiService& service, const bool& setUdid) {
    service.UpdateUserData(setUdid);
}
void GetGameStateRequestCommand::Send(BrokerApiService& service) {
    service.GetGameState();
}
void GetRoomStateRequestCommand::Send(BrokerApiService& service) {
    service.GetRoomState();
}

void GetUserAwardRequestCommand::Send(BrokerApiService& service) {
    const auto roomState = RoomState(*this);
    // Noted before the call, so the model knows of the request by the time any reply is handled.
    // Without a model the round id sent is 0.
    if (roomState) roomState->NoteAwardAsked();
    service.GetUserAward(roomState ? roomState->RoundId() : 0);
}

void FinishNoobRoundRequestCommand::Send(BrokerApiService& service) {
    if (const auto roomState = RoomState(*this)) roomState->NoteAwardAsked();
    service.FinishNoobRound(0, "", 0, 0, 0);
}

void GetCardsRequestCommand::Send(BrokerApiService& service, const std::int32_t& amount) {
    const auto roomState = RoomState(*this);
    if (!roomState) return;
    // Lifted on asking for cards, whether or not the purchase succeeds, so a later log-out that is
    // not forced is sent again.
    roomState->SetLoggedOut(false);
    service.GetCards(roomState->HallId(), amount, roomState->RoomId(), roomState->Bet());
}

void LogOutRequestCommand::Send(BrokerApiService& service, const bool& force) {
    const auto roomState = RoomState(*this);
    if (roomState && roomState->LoggedOut() && !force) {
        Log::Info("The player is logged out of the round server already: no second log-out");
        return;
    }
    service.LogOut(force);
    if (roomState) {
        // Set on sending, not on a confirmed reply: a second log-out without force is held back
        // even while the first is under way or after it failed.
        roomState->SetUpdatable(false);
        roomState->SetLoggedOut(true);
    }
}

void BingoRequestCommand::Send(BrokerApiService& service, const std::int64_t& cardId) {
    service.Bingo(cardId, {});
}
void ApplyPowerUpRequestCommand::Send(BrokerApiService& service) {
    service.ApplyPowerUp({});
}

void UpdateCellRequestCommand::Send(BrokerApiService& service, const GameUI::UpdateCellNotice& notice) {
    service.UpdateCell(notice.CardId(), notice.CellId(), notice.CardsStates(), notice.Automark());
}

// Execute is defined in this source file, so its payload types are instantiated here. A new
// payload type needs its own line, or other sources that create such a command may not link.
template class BrokerRequestCommand<bool>;
template class BrokerRequestCommand<std::int32_t>;
template class BrokerRequestCommand<std::int64_t>;
template class BrokerRequestCommand<GameUI::UpdateCellNotice>;

}  // namespace Project::Broker

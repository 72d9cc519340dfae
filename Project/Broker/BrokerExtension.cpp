/*
 * Connects the notices of the round server module to the commands that act on them. A request key
 * starts a request command, which calls the service; the response key of the same call starts a
 * response command, which updates the round model and sends further notices. Two more bindings
 * hang on application notices and fill the list of round servers at start-up. The call keys come
 * from BrokerApiConfig, so a sender that uses the same accessor always matches the binding here.
 */
#include "Project/Broker/BrokerExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Broker/API/BrokerListProxy.h"
#include "Project/Broker/Impl/Controller/BrokerAwardCommands.h"
#include "Project/Broker/Impl/Controller/BrokerListCommands.h"
#include "Project/Broker/Impl/Controller/BrokerRequestCommands.h"
#include "Project/Broker/Impl/Controller/BrokerResponseCommands.h"
#include "Project/Broker/Impl/Model/BrokerApiService.h"

namespace Project::Broker {

using Config = BrokerApiConfig;
using Engine::App::ApplicationNoticeKey;

// A new call needs two lines here, one for its request key and one for its response key; with only
// the first it would be sent and this module would leave its reply unread. The reply of
// UpdateUserData has the same shape as that of GetUserData, so one response type serves both keys.
void BrokerExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    // The request commands look the service up each time they run, so a request notice that
    // arrives while it is not registered is dropped, not queued.
    table.AddService<BrokerApiService>()
        .AddProxy<BrokerListProxy>()
        .BindCommand<StartNoobRoundRequestCommand>(Config::StartNoobRound().RequestNoticeKey())
        .BindCommand<GetUserDataRequestCommand>(Config::GetUserData().RequestNoticeKey())
        .BindCommand<UpdateUserDataRequestCommand>(Config::UpdateUserData().RequestNoticeKey())
        .BindCommand<GetGameStateRequestCommand>(Config::GetGameState().RequestNoticeKey())
        .BindCommand<GetRoomStateRequestCommand>(Config::GetRoomState().RequestNoticeKey())
        .BindCommand<GetUserAwardRequestCommand>(Config::GetUserAward().RequestNoticeKey())
        .BindCommand<FinishNoobRoundRequestCommand>(Config::FinishNoobRound().RequestNoticeKey())
        .BindCommand<GetCardsRequestCommand>(Config::GetCards().RequestNoticeKey())
        .BindCommand<LogOutRequestCommand>(Config::LogOut().RequestNoticeKey())
        .BindCommand<BingoRequestCommand>(Config::Bingo().RequestNoticeKey())
        .BindCommand<ApplyPowerUpRequestCommand>(Config::ApplyPowerUp().RequestNoticeKey())
        .BindCommand<UpdateCellRequestCommand>(Config::UpdateCell().RequestNoticeKey())
        .BindCommand<StartNoobRoundResponseCommand>(Config::StartNoobRound().ResponseNoticeKey())
        .BindCommand<GetUserDataResponseCommand>(Config::GetUserData().ResponseNoticeKey())
        .BindCommand<GetUserDataResponseCommand>(Config::UpdateUserData().ResponseNoticeKey())
        .BindCommand<GetGameStateResponseCommand>(Config::GetGameState().ResponseNoticeKey())
        .BindCommand<GetRoomStateResponseCommand>(Config::GetRoomState().ResponseNoticeKey())
        .BindCommand<GetUserAwardResponseCommand>(Config::GetUserAward().ResponseNoticeKey())
        .BindCommand<FinishNoobRoundResponseCommand>(Config::FinishNoobRound().ResponseNoticeKey())
        .BindCommand<GetCardsResponseCommand>(Config::GetCards().ResponseNoticeKey())
        .BindCommand<LogOutResponseCommand>(Config::LogOut().ResponseNoticeKey())
        .BindCommand<BingoResponseCommand>(Config::Bingo().ResponseNoticeKey())
        .BindCommand<ApplyPowerUpResponseCommand>(Config::ApplyPowerUp().ResponseNoticeKey())
        .BindCommand<UpdateCellResponseCommand>(Config::UpdateCell().ResponseNoticeKey())
        .BindCommand<InitializeBrokerListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseBrokersCommand>(ApplicationNoticeKey::ParseGameData);
}

}  // namespace Project::Broker

// The round server's calls on the player: the user data (which also claims the device), the
// number of players, and the log-out.
#include "Server/Impl/Broker/BrokerRounds.h"

#include "Server/Impl/Game/GameReply.h"

namespace Server::Broker {
namespace {

namespace json = boost::json;
using Game::ActionReply;

ActionReply GetUserData(BrokerCall& call) {
    // A copy, so that the hallId set below goes into the reply and not into the stored account.
    json::object user = call.account.player;
    const Player& player = call.player;
    // The hall is named only while the player is in a room and holds cards for the running or the
    // next round. With finished cards alone it is 0.
    user["hallId"] = call.room && (!player.playing.empty() || !player.next.empty()) ? player.hallId : 0;
    return Game::SuccessReply(
        {{"userData", std::move(user)},
         {"roomData", call.room ? RoomObject(call.rounds, *call.room, &player) : json::object{}}});
}

ActionReply GetGameState(BrokerCall& call) {
    return Game::SuccessReply({{"totalUsersCount", static_cast<std::int64_t>(call.rounds._players.size())}});
}

// Leaves the room and drops the cards of every stage, along with the pending award round. `awards`
// is not touched, so getUserAward can still answer for rounds recorded there.
ActionReply LogOut(BrokerCall& call) {
    Player& player = call.player;
    player.playing.clear();
    player.next.clear();
    player.finished.clear();
    player.awardRound.reset();
    player.roomId = 0;
    return Game::SuccessReply({{"logOut", true}});
}

}  // namespace

void RegisterPlayerActions(Game::GameActionRegistry& registry) {
    // Both names share one handler, so an update answers with the same full user and room data as
    // a read.
    for (const char* action : {"getUserData", "updateUserData"})
        registry.Add({kRoundServer, action, {"setUdid"}, OnPlayer(&GetUserData)});
    registry.Add({kRoundServer, "getGameState", {}, OnPlayer(&GetGameState)});
    registry.Add({kRoundServer, "logOut", {"force"}, OnPlayer(&LogOut)});
}

}  // namespace Server::Broker

// The practice rounds: a round of the player's own, one card and no other players, while the
// account has practice rounds left ("noobRoundsCount"); its end pays what the client reports,
// within bounds.
#include "Server/Impl/Broker/BrokerRounds.h"

#include "Server/Impl/Game/GameReply.h"

#include <algorithm>

namespace Server::Broker {
namespace {

using Game::ActionReply;

// Only reads the counter. The practice round is used up in FinishNoobRound, so starting twice
// without finishing costs nothing. The user list pairs the player's id with itself, as nobody else
// takes part.
ActionReply StartNoobRound(BrokerCall& call) {
    const auto noob = NumberOf(call.account.player, "noobRoundsCount");
    if (noob <= 0) return call.Error("0107", "No practice round is left");
    const std::string& eid = call.account.externalId;
    return Game::SuccessReply({{"roundId", 0},
                               {"cardsCount", 1},
                               {"usersCount", 1},
                               {"isRoundStarted", true},
                               {"userList", eid + "$" + eid},
                               {"userListInactive", ""}});
}

ActionReply FinishNoobRound(BrokerCall& call) {
    auto& player = call.account.player;
    const auto noob = NumberOf(player, "noobRoundsCount");
    if (noob <= 0) return call.Error("0107", "No practice round is left");
    // The client names its own winnings, so each is held to 0 to 1000: 5000 pays 1000 and -20 pays
    // 0. The reply carries the bounded amounts, which keeps the client's totals equal to the
    // account's.
    const auto coins = std::clamp<std::int64_t>(call.Number("coins"), 0, 1000);
    const auto credits = std::clamp<std::int64_t>(call.Number("credits"), 0, 1000);
    // The counter drops together with the payment, before the save, so one practice round pays
    // once. With 1 left, the first finish pays and the next one gets "0107".
    player["noobRoundsCount"] = noob - 1;
    player["coins"] = NumberOf(player, "coins") + coins;
    player["credits"] = NumberOf(player, "credits") + credits;
    call.state.Part<Accounts::AccountStore>().Save();
    return Game::SuccessReply({{"coins", coins},
                               {"credits", credits},
                               {"rating", 0},
                               {"places", ""},
                               {"collectionItemId", call.Number("collectionItemId")}});
}

}  // namespace

// The names in braces are the query fields each action lists; a field newly read by a handler here
// belongs in its list too.
void RegisterPracticeRoundActions(Game::GameActionRegistry& registry) {
    registry.Add({kRoundServer, "startNoobRound", {}, OnPlayer(&StartNoobRound)});
    registry.Add({kRoundServer,
                  "finishNoobRound",
                  {"cardsCount", "coins", "credits", "collectionItemId"},
                  OnPlayer(&FinishNoobRound)});
}

}  // namespace Server::Broker

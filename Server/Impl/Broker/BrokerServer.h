#pragma once
// The stand-in round server, served under each round server's path ("/broker/<id>/<action>",
// GET with the fields in the query). Each room of a hall (the room whose type is the hall's
// subtype) runs a round clock: a countdown ("startRoundTimeout", -1 while the room waits for
// players), balls drawn from the seeded generator every NEXT_BALL_TIMEOUT seconds up to
// BALLS_COUNT, the end at bingoCountToStopRound bingos or when the balls run out, then the next
// countdown. Cards bought while a round runs play in the next one.
//
// The clock follows real seconds until a test steps it (POST /_test/broker/step, "seconds"):
// from then on it moves only when stepped (or, once asked, one second per room-state request).
// A test can fix a room's next round (FixedRound.h). Sessions: "CSID" must be the account's live key; the
// account is bound to the udid that last sent "setUdid" "1" (or the first one that played), and
// another udid gets "0111". Malformed requests get an "error" envelope with the round server's
// code, never a crash. Runs under the server state's mutex.
#include "Server/Impl/Game/GameAction.h"

#include <cstdint>
#include <string>

namespace Server::Broker {

// One request: the round server's id from the path, the action, the query fields in order.
Game::ActionReply HandleBrokerCall(ServerState& state, std::int64_t brokerId, const std::string& action,
                                   const Platform::Http::FormFields& fields);

// Test controls: move the round clock by whole seconds (it stops following real time); set a
// round server's state as the game data reports it. False for a server the data does not name.
void StepBrokerClock(ServerState& state, std::int64_t seconds);
bool SetBrokerState(ServerState& state, std::int64_t brokerId, const std::string& brokerState);

struct FixedRound;
// Fixes the next round of the room that `round` names (Broker/FixedRound.h): cards bought for it
// already, and those bought later, take the fixed cards in order; the balls, countdown, ball rate
// and stop count apply when it starts, and the round after it is drawn by the seed again. Empty
// when done, else why not (no such hall or room, a number beyond the room's balls).
std::string FixNextRound(ServerState& state, const FixedRound& round);
// On: from now on the round clock no longer follows real time, and each room-state request moves
// it one second before it is answered. Off: it moves only when stepped.
void SetRoomStateClock(ServerState& state, bool on);

}  // namespace Server::Broker

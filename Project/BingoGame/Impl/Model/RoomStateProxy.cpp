/*
 * Holds the state of one round and decides which replies may still change it. SetUpdatable
 * remembers the newest request at the moment updates are allowed, and AcceptRoomState measures
 * each reply against that mark. Setters store first and notify afterwards, so a listener that
 * reads the model sees the new value. Lookups of an unknown card or winner give a default record.
 */
#include "Project/BingoGame/API/RoomStateProxy.h"

#include "Engine/Http/API/RequestQueueProxies.h"
#include "Project/Halls/API/HallListProxy.h"

#include <algorithm>

namespace Project::BingoGame {

void RoomStateProxy::SetUpdatable(bool updatable) {
    // Only the change from false to true moves the mark; repeating true must not, or replies still
    // on their way would be refused.
    if (updatable && !_updatable && Facade() && HasProxy<Engine::Http::PendingRequestProxy>())
        if (const auto queue = GetProxy<Engine::Http::PendingRequestProxy>())
            _allowedAfter = queue->LatestAttemptNumber();
    _updatable = updatable;
}

// The number 0 passes unchecked and is not remembered. With _allowedAfter at 12 and _lastRoomState
// at 15, 14 is refused while 15 and 16 are accepted, provided updates are allowed.
bool RoomStateProxy::AcceptRoomState(std::uint64_t attemptNumber) {
    if (attemptNumber == 0) return true;
    if (!_updatable || attemptNumber <= _allowedAfter || attemptNumber < _lastRoomState) return false;
    _lastRoomState = attemptNumber;
    return true;
}

void RoomStateProxy::SetHallId(std::int32_t id) {
    Data->HallId = id;
    auto halls = GetProxy<Halls::HallListProxy>();
    const Halls::HallData hall = halls ? halls->GetById(id) : Halls::HallData{};
    Data->HallCode = hall.Code;
    Data->HallType = hall.Type;
}

void RoomStateProxy::SetReservedBooster(BoosterType booster) {
    Data->ReservedBooster = booster;
    SendNotice(BingoGameNoticeKey::BoosterReserved, booster);
}

void RoomStateProxy::SetRubyAmount(std::int32_t amount) {
    Data->RubyAmount = amount;
    SendNotice(BingoGameNoticeKey::RubyAmountChanged, amount);
}

void RoomStateProxy::SetRubyPayoff(std::int32_t payoff) {
    Data->RubyPayoff = payoff;
    SendNotice(BingoGameNoticeKey::RubyPayoffChanged, payoff);
}

bool RoomStateProxy::TryMarkAwardApplied(std::int32_t uid) {
    if (uid != _awardsOf) {
        _awardsOf = uid;
        _appliedAwards.clear();
    }
    // The round asked for goes before the current one, since the model may have moved on by the
    // time the reply comes.
    const AwardKey round = _askedAward.value_or(AwardKey{Data->RoomId, Data->RoundId});
    if (std::find(_appliedAwards.begin(), _appliedAwards.end(), round) != _appliedAwards.end()) return false;
    // Drops the oldest entry at the limit, so the list stays bounded.
    if (_appliedAwards.size() == kKeptAwards) _appliedAwards.erase(_appliedAwards.begin());
    _appliedAwards.push_back(round);
    return true;
}

void RoomStateProxy::Reset() {
    // The applied awards and the round asked for stay: a reply may still come for that round.
    _updatable = false;
    _leaveAfterAward = false;
    _boosterClickPlayed = -1;
    const std::int32_t hallId = Data->HallId;
    const std::int32_t bet = Data->Bet;
    const bool autoUseBoosters = Data->AutoUseBoosters;
    Data = std::make_shared<RoomStateData>();
    // Set through the method because the new data also needs the hall's code and type.
    SetHallId(hallId);
    Data->Bet = bet;
    Data->AutoUseBoosters = autoUseBoosters;
    SendNotice(BingoGameNoticeKey::RoomStateUpdated, GetData());
}

bool RoomStateProxy::HoldsWonCard() const {
    for (const auto& [id, card] : *Data->Cards)
        if (card.Bingo != 0) return true;
    return false;
}

// The copy shares its Cells with the stored card.
CardData RoomStateProxy::GetCard(std::int64_t cardId) const {
    const auto found = Data->Cards->find(cardId);
    return found == Data->Cards->end() ? CardData{} : found->second;
}

WinnerData RoomStateProxy::GetWinner(std::int32_t place) const {
    const auto found = Data->Winners->find(place);
    return found == Data->Winners->end() ? WinnerData{} : found->second;
}

bool RoomStateProxy::IsBallWasDropped(std::int32_t number) const {
    return std::find(Data->DroppedBalls->begin(), Data->DroppedBalls->end(), number) !=
           Data->DroppedBalls->end();
}

}  // namespace Project::BingoGame

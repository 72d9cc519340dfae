#pragma once
// The one model of the room and round the player is in, over a RoomStateData record, with the
// Updatable flag that gates the room-state poll (the flag lives here, never in the record).
//
//     auto roomState = GetProxy<RoomStateProxy>();
//     roomState->SetHallId(2);            // HallCode and HallType come from the hall catalogue
//     CardList cards = roomState->Cards();   // a new list; each card's cells are the model's
//     roomState->Reset();                 // keeps hall, bet and auto-boosters; one RoomStateUpdated
//
// Getters return the stored value (tables and arrays by reference: the model's own); setters
// store and do nothing else, except: SetHallId looks the hall up; SetReservedBooster,
// SetRubyAmount and SetRubyPayoff send their notices on every call, changed or not; Cards and
// RoundAward copy on the way in and out (the copies share the cells and award collections).
// Main thread only; no locks.
#include "Framework/Patterns/Proxy.h"
#include "Project/BingoGame/API/RoomStateData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The plain properties: Type Name() const and void SetName(Type) over the record's field.
// Generated: RoomId, RoundId, HallCode, HallType, Rank, StartRoundTimeout, StartRoundTime,
// IsRoundStarted, IsRoundEnded, BingoCount, BingoCountToStopRound, UsersCount, CardsCount,
// IsUserHaveAwards, UserList, UserListInactive, UpdateCardsTrigger, Charging, CoolingTime,
// UsedBoosters, AvailableBoosters, ActivatedBoosters, DroppedBalls, Winners, Bet, AutoUseBoosters.
#define PROJECT_ROOM_STATE_PLAIN_PROPERTIES(X)          \
    X(std::int32_t, RoomId)                             \
    X(std::int32_t, RoundId)                            \
    X(OptionalText, HallCode)                           \
    X(OptionalText, HallType)                           \
    X(OptionalText, Rank)                               \
    X(std::int32_t, StartRoundTimeout)                  \
    X(std::int32_t, StartRoundTime)                     \
    X(bool, IsRoundStarted)                             \
    X(bool, IsRoundEnded)                               \
    X(std::int32_t, BingoCount)                         \
    X(std::int32_t, BingoCountToStopRound)              \
    X(std::int32_t, UsersCount)                         \
    X(std::int32_t, CardsCount)                         \
    X(bool, IsUserHaveAwards)                           \
    X(std::shared_ptr<UserTable>, UserList)             \
    X(std::shared_ptr<UserTable>, UserListInactive)     \
    X(std::int32_t, UpdateCardsTrigger)                 \
    X(std::int32_t, Charging)                           \
    X(std::int32_t, CoolingTime)                        \
    X(std::shared_ptr<BoosterArray>, UsedBoosters)      \
    X(std::shared_ptr<BoosterArray>, AvailableBoosters) \
    X(std::shared_ptr<BoosterArray>, ActivatedBoosters) \
    X(std::shared_ptr<NumberArray>, DroppedBalls)       \
    X(std::shared_ptr<WinnerList>, Winners)             \
    X(std::int32_t, Bet)                                \
    X(bool, AutoUseBoosters)

namespace Project::BingoGame {

class RoomStateProxy : public Quillon::Patterns::Proxy<std::shared_ptr<RoomStateData>> {
public:
    RoomStateProxy() : Proxy(std::make_shared<RoomStateData>()) {}

#define PROJECT_ROOM_STATE_PROPERTY(Type, Name) \
    Type Name() const {                         \
        return Data->Name;                      \
    }                                           \
    void Set##Name(Type value) {                \
        Data->Name = std::move(value);          \
    }
    PROJECT_ROOM_STATE_PLAIN_PROPERTIES(PROJECT_ROOM_STATE_PROPERTY)
#undef PROJECT_ROOM_STATE_PROPERTY

    std::int32_t HallId() const {
        return Data->HallId;
    }
    // Also takes the hall's Code and Type from the hall catalogue (both null for a hall it
    // does not hold).
    void SetHallId(std::int32_t id);

    BoosterType ReservedBooster() const {
        return Data->ReservedBooster;
    }
    void SetReservedBooster(BoosterType booster);  // then BoosterReserved
    std::int32_t RubyAmount() const {
        return Data->RubyAmount;
    }
    void SetRubyAmount(std::int32_t amount);  // then RubyAmountChanged
    std::int32_t RubyPayoff() const {
        return Data->RubyPayoff;
    }
    void SetRubyPayoff(std::int32_t payoff);  // then RubyPayoffChanged

    // A new list with the stored cards (each card a copy that shares its cells).
    CardList Cards() const {
        return *Data->Cards;
    }
    void SetCards(const CardList& cards) {
        Data->Cards = std::make_shared<CardList>(cards);
    }
    RoundAwardData RoundAward() const {
        return Data->RoundAward;
    }
    void SetRoundAward(const RoundAwardData& award) {
        Data->RoundAward = award;
    }

    // The award request names its room and round here: a replay of it may answer after the
    // log-out's Reset has forgotten them, and its reply is still that round's.
    void NoteAwardAsked() {
        _askedAward = AwardKey{Data->RoomId, Data->RoundId};
    }
    // The round an award reply is for: the one asked last, else the model's.
    std::int32_t AwardRound() const {
        return _askedAward ? _askedAward->round : Data->RoundId;
    }
    // Whether the award of that room's round was not yet applied for the account `uid`; marks it
    // applied when so. A replayed award reply would otherwise run the quests, the rewards and
    // the scores again. The last kKeptAwards rounds stay across Reset (round ids count per room);
    // another account starts afresh.
    bool TryMarkAwardApplied(std::int32_t uid);
    static constexpr std::size_t kKeptAwards = 8;

    // Whether the player is logged out of the round server and has bought no cards since: a
    // second log-out (LOBBY from the card choice after the rewards popup's close) has nothing to
    // end. Reset keeps it, as the log-out's road resets the model itself.
    bool LoggedOut() const {
        return _loggedOut;
    }
    void SetLoggedOut(bool loggedOut) {
        _loggedOut = loggedOut;
    }

    bool Updatable() const {
        return _updatable;
    }
    // Becoming true also notes the request queue's latest attempt number: room states of
    // attempts started before it are from an earlier polling.
    void SetUpdatable(bool updatable);
    // A room-state reply of this attempt may be applied: the polling is allowed, the attempt
    // started after it last became allowed, and it is not older than the one applied last. An
    // attempt number of 0 (a local refusal) is not judged. True notes the number as applied.
    bool AcceptRoomState(std::uint64_t attemptNumber);

    // The player asked to leave a round in which a card of theirs had won: the award comes with
    // the round's end, so the leave waits for it and the rewards. Reset forgets it.
    bool LeaveAfterAward() const {
        return _leaveAfterAward;
    }
    void SetLeaveAfterAward(bool leave) {
        _leaveAfterAward = leave;
    }
    // The click number of the last booster use whose effect was played (-1: none this round). A
    // use's reply that comes after the room state has applied its click (resent after a cut
    // reply or a time-out) still plays its effect, once.
    std::int32_t BoosterClickPlayed() const {
        return _boosterClickPlayed;
    }
    void SetBoosterClickPlayed(std::int32_t click) {
        _boosterClickPlayed = click;
    }
    // Whether a card held has its bingo accepted.
    bool HoldsWonCard() const;

    // A round id, neither started nor ended (so true for a fresh model, whose round id is -1).
    bool IsRoundEnding() const {
        return Data->RoundId != 0 && !Data->IsRoundStarted && !Data->IsRoundEnded;
    }

    // A shallow clone of the record: it shares the model's tables and arrays.
    std::shared_ptr<RoomStateData> GetData() const {
        return Data->Clone();
    }
    // A fresh record that keeps the hall (looked up again), the bet and the auto-booster
    // switch; Updatable false; then one RoomStateUpdated with GetData().
    void Reset();

    bool HasCard(std::int64_t cardId) const {
        return Data->Cards->contains(cardId);
    }
    // The stored card, or the default card (Id 0, null Cells).
    CardData GetCard(std::int64_t cardId) const;
    void SetCard(std::int64_t cardId, const CardData& card) {
        (*Data->Cards)[cardId] = card;
    }
    bool HasWinner(std::int32_t place) const {
        return Data->Winners->contains(place);
    }
    // The stored winner, or the default winner (null ExternalId).
    WinnerData GetWinner(std::int32_t place) const;
    void SetWinner(std::int32_t place, const WinnerData& winner) {
        (*Data->Winners)[place] = winner;
    }
    bool IsBallWasDropped(std::int32_t number) const;

protected:
    // Removal leaves a fresh record, so a late reader never finds none.
    void ClearContent() override {
        Data = std::make_shared<RoomStateData>();
    }

private:
    bool _updatable = false;
    bool _loggedOut = false;
    bool _leaveAfterAward = false;
    std::int32_t _boosterClickPlayed = -1;
    struct AwardKey {
        std::int32_t room = 0;
        std::int32_t round = 0;
        bool operator==(const AwardKey&) const = default;
    };
    std::optional<AwardKey> _askedAward;
    std::int32_t _awardsOf = 0;           // the account the applied rounds are of
    std::vector<AwardKey> _appliedAwards;  // oldest first, at most kKeptAwards
    std::uint64_t _allowedAfter = 0;
    std::uint64_t _lastRoomState = 0;
};

}  // namespace Project::BingoGame

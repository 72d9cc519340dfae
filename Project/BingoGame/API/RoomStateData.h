#pragma once
// The round's records: the round state (RoomStateData, an object the round model owns and hands
// out as shallow clones), the player's cards and their cells, the winners, the award and its
// bonuses (value records whose lists and dictionaries copies share), and the question and
// answer of a bingo check (CheckBingoNotice, an object filled in place during the send).
//
//     auto state = roomState->GetData();         // shares the model's collections
//     state->Cards->at(id).Cells->at(3).Selected = CellSelectedState::Right;   // changes the model
//     auto check = std::make_shared<CheckBingoNotice>(cardId, BingoType::Default);
//     SendNotice(BingoGameNoticeKey::CheckBingoLines, check);   // then read check->IsBingo
//
// A missing card or winner reads as the default record: Id 0 and null Cells; a null ExternalId.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/Halls/API/HallData.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::BingoGame {

using OptionalText = std::optional<std::string>;
using BoosterArray = std::vector<BoosterType>;

struct CellData {
    std::int32_t Value = 0;  // the ball number; 0 marks a free cell
    std::int32_t Xp = 0;
    BoosterType Booster = BoosterType::None;
    std::int32_t Charging = 0;
    std::int32_t Points = 0;
    CellSelectedState Selected = CellSelectedState::None;
    bool Bingo = false;
    bool Empty = false;
    friend bool operator==(const CellData&, const CellData&) = default;
};
BOOST_DESCRIBE_STRUCT(CellData, (), (Value, Xp, Booster, Charging, Points, Selected, Bingo, Empty))

struct CardData {
    std::int64_t Id = 0;
    std::int32_t Bingo = 0;  // above 0 once the card has a bingo
    std::int32_t Place = 0;
    std::int32_t CollectionItemId = 0;
    bool LeaderboardStar = false;
    std::shared_ptr<std::vector<CellData>> Cells;  // by cell number from 0
    RoundAwardData Award;
};
BOOST_DESCRIBE_STRUCT(CardData, (), (Id, Bingo, Place, CollectionItemId, LeaderboardStar))

struct WinnerData {
    OptionalText ExternalId;
    std::int32_t Place = 0;
    std::int32_t Time = 0;
    std::int32_t Coins = 0;
    std::int32_t Credits = 0;
    friend bool operator==(const WinnerData&, const WinnerData&) = default;
};
BOOST_DESCRIBE_STRUCT(WinnerData, (), (ExternalId, Place, Time, Coins, Credits))

// External id -> a text nothing reads (only membership counts).
using UserTable = Quillon::OrderedMap<std::string, std::string>;
using CardList = std::map<std::int64_t, CardData>;      // ascending card id
using WinnerList = std::map<std::int32_t, WinnerData>;  // by place

// One round's state. A copy (Clone) is shallow: its tables and arrays are the source's.
class RoomStateData {
public:
    std::int32_t RoomId = -1;
    std::int32_t RoundId = -1;
    std::int32_t HallId = -1;
    OptionalText HallCode = std::string();
    OptionalText HallType = std::string(Halls::HallType::Default);
    OptionalText Rank = std::string();
    std::int32_t StartRoundTimeout = 0;  // negative: the room waits for players
    std::int32_t StartRoundTime = 0;
    bool IsRoundStarted = false;
    bool IsRoundEnded = false;
    std::int32_t BingoCount = 0;
    std::int32_t BingoCountToStopRound = 0;
    std::int32_t UsersCount = 0;
    std::int32_t CardsCount = 0;
    bool IsUserHaveAwards = false;
    std::shared_ptr<UserTable> UserList = std::make_shared<UserTable>();
    std::shared_ptr<UserTable> UserListInactive = std::make_shared<UserTable>();
    std::int32_t UpdateCardsTrigger = -1;  // the highest click id applied to the cards
    std::int32_t Charging = 0;
    std::int32_t CoolingTime = 0;
    BoosterType ReservedBooster = BoosterType::None;
    std::shared_ptr<BoosterArray> UsedBoosters = std::make_shared<BoosterArray>();
    std::shared_ptr<BoosterArray> AvailableBoosters = std::make_shared<BoosterArray>();
    std::shared_ptr<BoosterArray> ActivatedBoosters = std::make_shared<BoosterArray>();
    std::shared_ptr<NumberArray> DroppedBalls = std::make_shared<NumberArray>();  // in calling order
    RoundAwardData RoundAward;
    std::shared_ptr<WinnerList> Winners = std::make_shared<WinnerList>();
    std::shared_ptr<CardList> Cards = std::make_shared<CardList>();
    std::int32_t Bet = 1;
    std::int32_t RubyAmount = 0;
    std::int32_t RubyPayoff = 0;
    bool AutoUseBoosters = false;

    std::shared_ptr<RoomStateData> Clone() const { return std::make_shared<RoomStateData>(*this); }
};
// The notice tracing writes the scalar fields only: the cards and lists would fill the log
// every second of a round.
BOOST_DESCRIBE_STRUCT(RoomStateData, (),
                      (RoomId, RoundId, HallId, HallCode, HallType, Rank, StartRoundTimeout, StartRoundTime,
                       IsRoundStarted, IsRoundEnded, BingoCount, BingoCountToStopRound, UsersCount,
                       CardsCount, IsUserHaveAwards, UpdateCardsTrigger, Charging, CoolingTime,
                       ReservedBooster, Bet, RubyAmount, RubyPayoff, AutoUseBoosters))

class CheckBingoNotice {
public:
    CheckBingoNotice(std::int64_t cardId, BingoType bingoType) : _cardId(cardId), _bingoType(bingoType) {}
    CheckBingoNotice(std::int64_t cardId, BingoType bingoType, std::int32_t cellId)
        : _cardId(cardId), _cellId(cellId), _bingoType(bingoType) {}

    std::int64_t CardId() const { return _cardId; }
    std::int32_t CellId() const { return _cellId; }  // 0 when not given
    BingoType GetBingoType() const { return _bingoType; }

    bool IsBingo = false;                // the answer
    std::shared_ptr<NumberArray> Cells;  // the cells that make the bingo; null until set

private:
    std::int64_t _cardId;
    std::int32_t _cellId = 0;
    BingoType _bingoType;
};
BOOST_DESCRIBE_STRUCT(CheckBingoNotice, (), (CardId, CellId, GetBingoType, IsBingo))

// Payloads of the notice tracking.
ENGINE_TRACKED(RoomStateData)
ENGINE_TRACKED(CheckBingoNotice)

}  // namespace Project::BingoGame

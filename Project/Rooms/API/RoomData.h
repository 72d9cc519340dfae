#pragma once
// The room catalogue's records: a room type's definition (its id is its key) with its settings,
// among them the bingo lines and the ruby payoffs by bet.
//
//     RoomData room = rooms->GetByType(hall.RoomType);
//     if (room.Settings.BingoLines) for (const auto& line : *room.Settings.BingoLines) ...
//     std::int32_t payoff = RubyPayoffFor(room.Settings, bet, rubies);
//
// Value records whose lists and dictionaries copies share. A field the game data lacks keeps
// its zero value (0, false, null). The list file writes them member by member under these names,
// RubyPayoffs as an object keyed by bets in decimal.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace boost::json {
class object;
}

namespace Project::Rooms {

using OptionalText = std::optional<std::string>;
// A line: positions in a card's cell array, in the order delivered.
using BingoLine = std::vector<std::int32_t>;
using BingoLineList = std::vector<BingoLine>;
// Bet -> payoffs; element n - 1 is the payoff for n rubies (null when the data gave no array).
using RubyPayoffTable = std::map<std::int32_t, std::optional<std::vector<std::int32_t>>>;

struct RoomSettingsData {
    std::int32_t BallsCount = 0;
    OptionalText CardSize;
    bool IsWildAllowed = false;
    OptionalText WildPositions;
    std::int32_t CardsLowerLimit = 0;
    std::int32_t CardsUpperLimit = 0;
    std::int32_t MaxCardsCountForUser = 0;
    double BingoRate = 0;
    std::int32_t ChargingUpperLimit = 0;
    bool PowerUpsEnabled = false;
    std::int32_t CoolingTimeout = 0;
    std::shared_ptr<BingoLineList> BingoLines;
    std::int32_t NextBallTimeout = 0;
    std::int32_t StartRoundTimeout = 0;
    std::int32_t BallCountToStartGame = 0;
    std::int32_t CellBaseCharge = 0;
    std::shared_ptr<boost::json::object> StartRoundCoins;
    std::int32_t RoomsLimit = 0;
    std::int32_t BallsPerTime = 0;
    std::int32_t AdditionalTime = 0;
    std::shared_ptr<RubyPayoffTable> RubyPayoffs;
    friend bool operator==(const RoomSettingsData&, const RoomSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(RoomSettingsData, (),
                      (BallsCount, CardSize, IsWildAllowed, WildPositions, CardsLowerLimit, CardsUpperLimit,
                       MaxCardsCountForUser, BingoRate, ChargingUpperLimit, PowerUpsEnabled, CoolingTimeout,
                       BingoLines, NextBallTimeout, StartRoundTimeout, BallCountToStartGame, CellBaseCharge,
                       StartRoundCoins, RoomsLimit, BallsPerTime, AdditionalTime, RubyPayoffs))

struct RoomData {
    std::int32_t Id = 0;
    OptionalText Type;  // the room type that halls refer to
    OptionalText CodeRanks;
    RoomSettingsData Settings;
    friend bool operator==(const RoomData&, const RoomData&) = default;
};
BOOST_DESCRIBE_STRUCT(RoomData, (), (Id, Type, CodeRanks, Settings))

// The payoff for `rubies` rubies at `bet`: element rubies - 1 of the bet's entry; 0 for no
// rubies, for a bet without an entry and past the entry's end.
inline std::int32_t RubyPayoffFor(const RoomSettingsData& settings, std::int32_t bet, std::int32_t rubies) {
    if (rubies <= 0 || !settings.RubyPayoffs) return 0;
    const auto entry = settings.RubyPayoffs->find(bet);
    if (entry == settings.RubyPayoffs->end() || !entry->second) return 0;
    const auto& payoffs = *entry->second;
    return static_cast<std::size_t>(rubies) <= payoffs.size() ? payoffs[static_cast<std::size_t>(rubies) - 1]
                                                              : 0;
}

}  // namespace Project::Rooms

#pragma once
// A room's next round fixed by a test, so that a run meets the same cards and balls on every
// machine: the cards dealt into that round (25 cells each, top row first, with their boosters and
// collection items), the balls drawn first (in that order; the other numbers follow in the seeded
// order), and the countdown, the seconds per ball and the bingos that stop the round, each left
// to the room's settings when not given. Read from the form of POST /_test/broker/round:
//
//   hallId=1 (or roomId=1)
//   card=5,17:9,33,...   (repeated, one a card; a cell is "number[:booster[:item]]", booster -1 none)
//   balls=5,17,33        countdown=3   secondsPerBall=2   bingoCountToStopRound=1
//
// Parsing checks the form's shape; the room's own limits (its ball count) are checked when the
// round is fixed. Narrow header: the broker's files and its tests include it.
#include "Platform/Http/HttpTransport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server::Broker {

struct FixedCell {
    std::int32_t value = 0;     // 0: the free cell
    std::int32_t powerUp = -1;  // the booster type on the cell, -1 for none
    std::int32_t item = 0;      // the collection item the cell carries, 0 for none
};

struct FixedRound {
    static constexpr std::size_t kCells = 25;
    static constexpr std::size_t kMaxCards = 16;

    std::optional<std::int32_t> hallId;  // exactly one of the two names the room
    std::optional<std::int32_t> roomId;
    std::vector<std::array<FixedCell, kCells>> cards;
    std::vector<std::int32_t> balls;
    std::optional<std::int32_t> countdown;
    std::optional<std::int32_t> secondsPerBall;
    std::optional<std::int32_t> bingoCountToStopRound;
};

// Nothing, with `error` naming the field and the fault, for an unknown or repeated field, a value
// that is not a whole number in its range, a card without 25 cells, a number twice on a card or
// among the balls, or an unknown booster type.
std::optional<FixedRound> ParseFixedRound(const Platform::Http::FormFields& fields, std::string& error);

// The booster types a cell may carry (-1 for none).
bool IsCellBooster(std::int32_t type);

}  // namespace Server::Broker

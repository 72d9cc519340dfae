#pragma once
// Fixes the next round of a hall's room on a running heathmoor-server, so that a test (or a
// scripted run) meets known cards and balls: each card's 25 cells (top row first, with their
// boosters and collection items), the balls drawn first, the countdown, the seconds per ball and
// the bingos that stop the round. With `clockPerRoomState` the server's round clock then moves one
// second per room-state request, which the client sends once a second of its own time, so the
// round runs on the client's (virtual) clock.
//
//   TestSupport::FixedRoundPlan plan;
//   plan.cards.push_back(TestSupport::FixedCard({1, 16, 31, 46, 61, ...}));  // 25 numbers, 0 free
//   plan.cards[0][3].booster = 9;                                          // double experience
//   plan.balls = {1, 16, 31, 46, 61};
//   plan.countdown = 2;
//   ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");
#include "Platform/Http/HttpTransport.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

struct FixedCardCell {
    int value = 0;     // 0: the free cell
    int booster = -1;  // the BoosterType value on the cell, -1 for none
    int item = 0;      // the collection item id the cell carries, 0 for none
};
using FixedCardCells = std::array<FixedCardCell, 25>;

// A card of these 25 numbers, without boosters or items.
FixedCardCells FixedCard(const std::array<int, 25>& numbers);

// The card whose column c holds c * 15 + row + 1 (its top row 1, 16, 31, 46, 61) with the free cell
// in the middle; upside down, that row is its bottom row.
std::array<int, 25> ColumnCardNumbers(bool upsideDown = false);

struct FixedRoundPlan {
    int hallId = 1;
    std::vector<FixedCardCells> cards;
    std::vector<int> balls;
    std::optional<int> countdown;
    std::optional<int> secondsPerBall;
    std::optional<int> bingoCountToStopRound;
    bool clockPerRoomState = true;
};

// The form of POST /_test/broker/round for the plan.
Platform::Http::FormFields FixedRoundForm(const FixedRoundPlan& plan);

// Posts the plan (and the clock mode) to the server at `baseUrl` ("http://127.0.0.1:PORT/") and
// waits for the answers (10 s at most). Empty when both were taken, else what went wrong.
std::string PostFixedRound(const std::string& baseUrl, const FixedRoundPlan& plan);

}  // namespace TestSupport

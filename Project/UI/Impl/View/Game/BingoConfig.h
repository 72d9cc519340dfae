#pragma once
// The five bingo letters B, I, N, G, O with their colours, and the rule that gives a ball number
// its letter: 1..15 B, 16..30 I, 31..45 N, 46..60 G, 61..75 O; nothing else has one. Entries are
// built once and compared by identity.
//
//     if (const BingoConfig* letter = BingoConfig::Get(42)) text.SetText(std::string(1, letter->Letter()));
#include "Project/GameUI/API/TextColorConfig.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Project::UI::Game {

class BingoConfig final {
public:
    static constexpr int Columns = 15;  // numbers per letter

    BingoConfig(char16_t letter, const TextColorConfig& color) : _letter(letter), _color(&color) {}
    BingoConfig(const BingoConfig&) = delete;
    BingoConfig& operator=(const BingoConfig&) = delete;

    char16_t Letter() const { return _letter; }
    const TextColorConfig& Color() const { return *_color; }

    static const BingoConfig& B();
    static const BingoConfig& I();
    static const BingoConfig& N();
    static const BingoConfig& G();
    static const BingoConfig& O();
    static const std::vector<const BingoConfig*>& List();
    static const std::map<int, const BingoConfig*>& MapByBallNumber();

    static int Rows() { return static_cast<int>(List().size()); }
    // Null outside 1..75.
    static const BingoConfig* Get(int number);
    // 0..4, or -1 outside 1..75.
    static int GetIndex(int number);

private:
    char16_t _letter;
    const TextColorConfig* _color;
};

}  // namespace Project::UI::Game

#pragma once
// The game's named colours: three text colours, the five bingo letter colours and the tournament
// standings' panel colours. Entries are built once, on first use, never change, and are compared
// by identity (their address).
//
//     image.SetColor(TextColorConfig::TextBrown().Color());
//     if (&league.RankTextColor() == &TextColorConfig::TextWhite()) ...
//
// A panel colour's Title names the rank text colour the league table pairs with it ("TextBrown" or
// "TextWhite"); the other entries have none.
#include "Platform/Engine/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

class TextColorConfig final {
public:
    // Components as bytes 0..255; the colour keeps them divided by 255.
    TextColorConfig(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha,
                    std::optional<std::string> title);
    TextColorConfig(const TextColorConfig&) = delete;
    TextColorConfig& operator=(const TextColorConfig&) = delete;

    float Red() const { return _color.r; }
    float Green() const { return _color.g; }
    float Blue() const { return _color.b; }
    float Alpha() const { return _color.a; }
    const Platform::Color& Color() const { return _color; }
    const std::optional<std::string>& Title() const { return _title; }

    static const TextColorConfig& TextTabBrown();
    static const TextColorConfig& TextBrown();
    static const TextColorConfig& TextWhite();
    static const TextColorConfig& NumberRangeGreen();
    static const TextColorConfig& NumberRangeBlue();
    static const TextColorConfig& NumberRangeRed();
    static const TextColorConfig& NumberRangePurple();
    static const TextColorConfig& NumberRangeOrange();
    static const TextColorConfig& TournamentPlayerPanelDefault();
    static const TextColorConfig& TournamentPlayerPanelBronze();
    static const TextColorConfig& TournamentPlayerPanelSilver();
    static const TextColorConfig& TournamentPlayerPanelGold();
    static const TextColorConfig& TournamentPlayerPanelGray();
    static const TextColorConfig& TournamentPlayerPanelBlue();
    static const TextColorConfig& TournamentPlayerPanelOrange();
    static const TextColorConfig& TournamentPlayerPanelViolet();

    // The text and letter colours: TextBrown, TextWhite, then the five NumberRange entries (green,
    // blue, red, purple, orange).
    static const std::vector<const TextColorConfig*>& List();
    // A copy of List() that the caller may change.
    static std::vector<const TextColorConfig*> GetList() { return List(); }

private:
    Platform::Color _color;
    std::optional<std::string> _title;
};

}  // namespace Project::UI

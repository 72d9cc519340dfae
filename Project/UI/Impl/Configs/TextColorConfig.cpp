/*
 * Defines the named text and panel colours, converted from byte components to floats, and a short
 * list of some of them. The accessors come from one macro and build their entry on first call, so
 * other static tables may use them while they are being built themselves.
 */
#include "Project/GameUI/API/TextColorConfig.h"

#include <utility>

namespace Project::UI {

namespace {
// Maps 0..255 onto 0..1: 255 gives 1 and 161 gives about 0.631. The cast comes before the
// division, since integer division would turn everything below 255 into 0.
float Unit(std::uint8_t component) {
    return static_cast<float>(component) / 255.0f;
}
}  // namespace

TextColorConfig::TextColorConfig(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha,
                                 std::optional<std::string> title)
    : _color{Unit(red), Unit(green), Unit(blue), Unit(alpha)}, _title(std::move(title)) {}

// The alpha is fixed at 255, so these colours are opaque.
#define HEATHMOOR_TEXT_COLOR(Name, r, g, b, title)                 \
    const TextColorConfig& TextColorConfig::Name() {               \
        static const TextColorConfig entry(r, g, b, 255, (title)); \
        return entry;                                              \
    }

// The last argument is the optional title. Where present, its text matches the name of a text
// colour entry, as "TextBrown" does for the silver panel.
HEATHMOOR_TEXT_COLOR(TextTabBrown, 197, 161, 123, std::nullopt)
HEATHMOOR_TEXT_COLOR(TextBrown, 57, 32, 16, std::nullopt)
HEATHMOOR_TEXT_COLOR(TextWhite, 255, 255, 255, std::nullopt)
HEATHMOOR_TEXT_COLOR(NumberRangeGreen, 0, 161, 0, std::nullopt)
HEATHMOOR_TEXT_COLOR(NumberRangeBlue, 0, 96, 208, std::nullopt)
HEATHMOOR_TEXT_COLOR(NumberRangeRed, 229, 0, 0, std::nullopt)
HEATHMOOR_TEXT_COLOR(NumberRangePurple, 234, 0, 146, std::nullopt)
HEATHMOOR_TEXT_COLOR(NumberRangeOrange, 255, 176, 0, std::nullopt)
HEATHMOOR_TEXT_COLOR(TournamentPlayerPanelDefault, 208, 183, 138, std::nullopt)
HEATHMOOR_TEXT_COLOR(TournamentPlayerPanelBronze, 214, 128, 63, std::nullopt)
HEATHMOOR_TEXT_COLOR(TournamentPlayerPanelSilver, 236, 236, 236, "TextBrown")
HEATHMOOR_TEXT_COLOR(TournamentPlayerPanelGold, 255, 221, 79, "TextBrown")
HEATHMOOR_TEXT_COLOR(TournamentPlayerPanelGray, 198, 207, 212, "TextBrown")
HEATHMOOR_TEXT_COLOR(TournamentPlayerPanelBlue, 45, 160, 225, "TextWhite")
HEATHMOOR_TEXT_COLOR(TournamentPlayerPanelOrange, 255, 108, 4, "TextWhite")
HEATHMOOR_TEXT_COLOR(TournamentPlayerPanelViolet, 139, 78, 196, "TextWhite")

#undef HEATHMOOR_TEXT_COLOR

const std::vector<const TextColorConfig*>& TextColorConfig::List() {
    // Seven of the sixteen entries: TextTabBrown and the panel colours are left out.
    static const std::vector<const TextColorConfig*> list{
        &TextBrown(),      &TextWhite(),         &NumberRangeGreen(),  &NumberRangeBlue(),
        &NumberRangeRed(), &NumberRangePurple(), &NumberRangeOrange(),
    };
    return list;
}

}  // namespace Project::UI

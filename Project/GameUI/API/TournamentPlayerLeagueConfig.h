#pragma once
// The eight leagues a player reaches in a daily tournament, by the code the tournament server
// sends and by place (0 the lowest, "other"; 7 the highest, "place1", the tournament's winner),
// each with the colours of the player's standings row and the terms of the end-of-tournament
// texts. Entries are built once, never change, and are compared by identity.
//
//     const auto* league = TournamentPlayerLeagueConfig::GetByCode(tournament.Code);
//     if (league == nullptr) ...  // a code the table does not know (codes are case-sensitive)
//     row.SetColor(league->PanelColor().Color());
//
// Lookups by place or of the previous league never fail: outside the table they give Other.
#include "Framework/Core/OrderedMap.h"
#include "Project/GameUI/API/TextColorConfig.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Project::UI {

class TournamentPlayerLeagueConfig final {
public:
    using OptionalText = std::optional<std::string>;

    TournamentPlayerLeagueConfig(std::string code, std::int32_t place, const TextColorConfig& panelColor,
                                 const TextColorConfig& rankTextColor, OptionalText congratulationsTerm,
                                 OptionalText awardTerm);
    TournamentPlayerLeagueConfig(const TournamentPlayerLeagueConfig&) = delete;
    TournamentPlayerLeagueConfig& operator=(const TournamentPlayerLeagueConfig&) = delete;

    const std::string& Code() const { return _code; }
    std::int32_t Place() const { return _place; }
    const TextColorConfig& PanelColor() const { return *_panelColor; }
    const TextColorConfig& RankTextColor() const { return *_rankTextColor; }
    // None for Other: its end reward has no texts to set.
    const OptionalText& CongratulationsTerm() const { return _congratulationsTerm; }
    const OptionalText& AwardTerm() const { return _awardTerm; }

    static const TournamentPlayerLeagueConfig& Other();
    static const TournamentPlayerLeagueConfig& Bronze();
    static const TournamentPlayerLeagueConfig& Silver();
    static const TournamentPlayerLeagueConfig& Gold();
    static const TournamentPlayerLeagueConfig& Platinum();
    static const TournamentPlayerLeagueConfig& Place3();
    static const TournamentPlayerLeagueConfig& Place2();
    static const TournamentPlayerLeagueConfig& Place1();

    // Every league from the lowest place to the highest.
    static const std::array<const TournamentPlayerLeagueConfig*, 8>& Leagues();
    using PlaceMap = Quillon::OrderedMap<std::int32_t, const TournamentPlayerLeagueConfig*>;
    using CodeMap = Quillon::OrderedMap<std::string, const TournamentPlayerLeagueConfig*>;
    static const PlaceMap& MapByPlace();
    static const CodeMap& MapByCode();

    // The league of that place; Other for a place outside 0..7.
    static const TournamentPlayerLeagueConfig& GetByPlace(std::int32_t place);
    // The league of that code, compared exactly; null for an unknown or a missing code.
    // Takes a text, a view or an optional text (none: the code is missing).
    static const TournamentPlayerLeagueConfig* GetByCode(std::optional<std::string_view> code);
    // The league one place below the code's; Other for "other" and for an unknown or missing code.
    static const TournamentPlayerLeagueConfig& GetPreviousByCode(std::optional<std::string_view> code);

private:
    std::string _code;
    std::int32_t _place;
    const TextColorConfig* _panelColor;
    const TextColorConfig* _rankTextColor;
    OptionalText _congratulationsTerm;
    OptionalText _awardTerm;
};

}  // namespace Project::UI

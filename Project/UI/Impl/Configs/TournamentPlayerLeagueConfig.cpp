/*
 * Defines the eight tournament leagues, from "other" at place 0 up to "place1" at place 7, with
 * their colours and text terms, and the lookups by place and by code. The league entries are
 * static objects built on first use; Leagues() gathers their addresses, and both maps are filled
 * from it. A lookup by place falls back to "other", while a lookup by code reports a miss as null.
 */
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"

#include <utility>

namespace Project::UI {

// Keeps the addresses of the two colours, not copies, so they must outlive the league. The colour
// accessors return static entries, which satisfies this.
TournamentPlayerLeagueConfig::TournamentPlayerLeagueConfig(std::string code, std::int32_t place,
                                                           const TextColorConfig& panelColor,
                                                           const TextColorConfig& rankTextColor,
                                                           OptionalText congratulationsTerm,
                                                           OptionalText awardTerm)
    : _code(std::move(code)),
      _place(place),
      _panelColor(&panelColor),
      _rankTextColor(&rankTextColor),
      _congratulationsTerm(std::move(congratulationsTerm)),
      _awardTerm(std::move(awardTerm)) {}

const TournamentPlayerLeagueConfig& TournamentPlayerLeagueConfig::Other() {
    // The fallback league: it has no congratulation or award term, so a reader of the terms must
    // be ready for none.
    static const TournamentPlayerLeagueConfig entry("other", 0,
                                                    TextColorConfig::TournamentPlayerPanelDefault(),
                                                    TextColorConfig::TextBrown(), std::nullopt, std::nullopt);
    return entry;
}

// The medal leagues' terms follow the code: "tournament_took_medal_<code>", "tournament_award_<code>".
#define HEATHMOOR_LEAGUE(Name, code, place, panel, rank)                                                   \
    const TournamentPlayerLeagueConfig& TournamentPlayerLeagueConfig::Name() {                             \
        static const TournamentPlayerLeagueConfig entry(                                                   \
            code, place, TextColorConfig::panel(), TextColorConfig::rank(), "tournament_took_medal_" code, \
            "tournament_award_" code);                                                                     \
        return entry;                                                                                      \
    }

// The place numbers rise with the rank, so the digit in a name is not its place: Place3 is 5 and
// Place1 is 7. For "bronze" the terms become "tournament_took_medal_bronze" and
// "tournament_award_bronze"; the code must be a string literal for that joining to compile.
HEATHMOOR_LEAGUE(Bronze, "bronze", 1, TournamentPlayerPanelBronze, TextWhite)
HEATHMOOR_LEAGUE(Silver, "silver", 2, TournamentPlayerPanelSilver, TextBrown)
HEATHMOOR_LEAGUE(Gold, "gold", 3, TournamentPlayerPanelGold, TextBrown)
HEATHMOOR_LEAGUE(Platinum, "platinum", 4, TournamentPlayerPanelGray, TextBrown)
HEATHMOOR_LEAGUE(Place3, "place3", 5, TournamentPlayerPanelBlue, TextWhite)
HEATHMOOR_LEAGUE(Place2, "place2", 6, TournamentPlayerPanelOrange, TextWhite)
HEATHMOOR_LEAGUE(Place1, "place1", 7, TournamentPlayerPanelViolet, TextWhite)

#undef HEATHMOOR_LEAGUE

const std::array<const TournamentPlayerLeagueConfig*, 8>& TournamentPlayerLeagueConfig::Leagues() {
    // A league missing here cannot be found by place or code, since both maps are filled from this
    // array. Its size is part of the return type, so adding a league means changing the 8 in both
    // places and in the declaration.
    static const std::array<const TournamentPlayerLeagueConfig*, 8> leagues{
        &Other(), &Bronze(), &Silver(), &Gold(), &Platinum(), &Place3(), &Place2(), &Place1(),
    };
    return leagues;
}

const TournamentPlayerLeagueConfig::PlaceMap& TournamentPlayerLeagueConfig::MapByPlace() {
    static const PlaceMap map = [] {
        PlaceMap filled;
        // The places 0 to 7 are distinct, so no league displaces another.
        for (const auto* league : Leagues()) filled.try_emplace(league->Place(), league);
        return filled;
    }();
    return map;
}

const TournamentPlayerLeagueConfig::CodeMap& TournamentPlayerLeagueConfig::MapByCode() {
    static const CodeMap map = [] {
        CodeMap filled;
        for (const auto* league : Leagues()) filled.try_emplace(league->Code(), league);
        return filled;
    }();
    return map;
}

// Find gives a pointer to the stored league pointer, hence the double dereference. A place outside
// 0..7, such as -1 or 8, gives Other().
const TournamentPlayerLeagueConfig& TournamentPlayerLeagueConfig::GetByPlace(std::int32_t place) {
    const auto* found = MapByPlace().Find(place);
    return found != nullptr ? **found : Other();
}

// Null for no code and for an unknown code, so unlike GetByPlace the caller must check the result.
const TournamentPlayerLeagueConfig* TournamentPlayerLeagueConfig::GetByCode(
    std::optional<std::string_view> code) {
    if (!code) return nullptr;
    const auto* found = MapByCode().Find(std::string(*code));
    return found != nullptr ? *found : nullptr;
}

// Steps one place down: "gold" has place 3, so place 2 gives silver; "place3" has place 5 and
// gives platinum; "bronze" gives "other". A missing or unknown code gives "other" as well.
const TournamentPlayerLeagueConfig& TournamentPlayerLeagueConfig::GetPreviousByCode(
    std::optional<std::string_view> code) {
    const auto* league = GetByCode(code);
    // Place -1 is no league, so "other" falls back to itself through GetByPlace.
    return league != nullptr ? GetByPlace(league->Place() - 1) : Other();
}

}  // namespace Project::UI

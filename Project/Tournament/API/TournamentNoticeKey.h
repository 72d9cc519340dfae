#pragma once
// The daily tournaments' notice keys and the three load kinds sent as "type_action".
//
//     SendNotice(TournamentNoticeKey::CalculateTournamentScores, award.Rating);
//     SendNotice(TournamentNoticeKey::UpdateTournamentTimer, timeLeft);   // Platform::TimeSpan
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string_view>

namespace Project::Tournament {

enum class TournamentNoticeKey : std::int32_t {
    ParseTournaments = 0,           // shared HttpResponse of a tournaments load
    ParseTournamentsResults = 1,    // the reply body (raw dictionary), or none
    CheckTournamentExtension = 2,   // none; sent on every scene, taken by nobody
    LoadTournamentsSettings = 3,    // none: an "only_settings" load
    LoadTournamentsWithUsers = 4,   // none: a "with_users" load
    GetTournamentsResults = 5,      // none: a "get_result" load
    TournamentsUpdated = 6,         // none: a tournaments list was parsed
    CollectTournamentAward = 7,     // int32: the tournament id
    CalculateTournamentScores = 8,  // int32: the round's score (the award's rating)
    UpdateTournamentTimer = 9,      // Platform::TimeSpan: the time left, never negative
};
BOOST_DESCRIBE_ENUM(TournamentNoticeKey, ParseTournaments, ParseTournamentsResults, CheckTournamentExtension,
                    LoadTournamentsSettings, LoadTournamentsWithUsers, GetTournamentsResults,
                    TournamentsUpdated, CollectTournamentAward, CalculateTournamentScores,
                    UpdateTournamentTimer)

// The load kinds of "loadTournaments" ("type_action").
struct TournamentResponseType {
    static constexpr std::string_view OnlySettings = "only_settings";
    static constexpr std::string_view WithUsers = "with_users";
    static constexpr std::string_view GetResult = "get_result";
};

}  // namespace Project::Tournament

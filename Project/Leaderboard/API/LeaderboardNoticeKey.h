#pragma once
// The 30-day leaderboards' notice keys (the tournaments' ten, renamed), the three load kinds sent
// as "type_action" and the leaderboard league codes the views name.
//
//     SendNotice(LeaderboardNoticeKey::CalculateLeaderboardScores, starCount);
//     SendNotice(LeaderboardNoticeKey::UpdateLeaderboardTimer, timeLeft);   // Platform::TimeSpan
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string_view>

namespace Project::Leaderboard {

enum class LeaderboardNoticeKey : std::int32_t {
    ParseLeaderboards = 0,           // shared HttpResponse of a leaderboards load
    ParseLeaderboardsResults = 1,    // the reply body (raw dictionary), or none
    CheckLeaderboardExtension = 2,   // none; nothing sends or takes it
    LoadLeaderboardsSettings = 3,    // none: an "only_settings" load
    LoadLeaderboardsWithUsers = 4,   // none: a "with_users" load
    GetLeaderboardsResults = 5,      // none: a "get_result" load
    LeaderboardsUpdated = 6,         // none: a leaderboards list was parsed
    CollectLeaderboardAward = 7,     // int32: the leaderboard id
    CalculateLeaderboardScores = 8,  // int32: the round's leaderboard stars
    UpdateLeaderboardTimer = 9,      // Platform::TimeSpan: the time left, never negative
};
BOOST_DESCRIBE_ENUM(LeaderboardNoticeKey, ParseLeaderboards, ParseLeaderboardsResults,
                    CheckLeaderboardExtension, LoadLeaderboardsSettings, LoadLeaderboardsWithUsers,
                    GetLeaderboardsResults, LeaderboardsUpdated, CollectLeaderboardAward,
                    CalculateLeaderboardScores, UpdateLeaderboardTimer)

// The load kinds of "loadLeaderBoards" ("type_action"): the tournaments' three texts.
struct LeaderboardResponseType {
    static constexpr std::string_view OnlySettings = "only_settings";
    static constexpr std::string_view WithUsers = "with_users";
    static constexpr std::string_view GetResult = "get_result";
};

// The codes of the leaderboard leagues; there is no platinum league.
struct LeaderboardLeagueCode {
    static constexpr std::string_view Place1 = "place1";
    static constexpr std::string_view Place2 = "place2";
    static constexpr std::string_view Place3 = "place3";
    static constexpr std::string_view Place4 = "place4";
    static constexpr std::string_view Place5 = "place5";
    static constexpr std::string_view Gold = "gold";
    static constexpr std::string_view Silver = "silver";
    static constexpr std::string_view Bronze = "bronze";
    static constexpr std::string_view Other = "other";
};

}  // namespace Project::Leaderboard

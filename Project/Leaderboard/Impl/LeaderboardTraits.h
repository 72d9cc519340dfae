#pragma once
// What makes the competition templates the 30-day leaderboard: its records, keys, call names,
// constants and classes. The leaderboard reads "firstFiveUsers" and "users" whenever present,
// appends the "other" league after the server's leagues, always asks for the rows with "force",
// and never loads at the end of its period.
#include "Project/Leaderboard/API/LeaderboardData.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <string_view>

namespace Project::Leaderboard {

class ILeaderboardProxy;
class LeaderboardProxy;
class LeaderboardResultListProxy;
class LeaderboardApiConfig;
class LeaderboardApiService;
class LeaderboardsRequestCommand;
class LeaderboardsRewardRequestCommand;
class LeaderboardsUsersPlacesRequestCommand;
class LeaderboardsResponseCommand;
class LeaderboardsRewardResponseCommand;
class LeaderboardsUsersPlacesResponseCommand;
class ParseLeaderboardsCommand;
class ParseLeaderboardsResultCommand;
class CalculateLeaderboardScoresCommand;
class CollectLeaderboardAwardCommand;
class GetLeaderboardsResultsCommand;
class LoadLeaderboardsSettingsCommand;
class LoadLeaderboardsWithUsersCommand;
class UpdateLeaderboardTimeCommand;

struct LeaderboardTraits {
    static constexpr bool IsTournament = false;
    static constexpr int LengthDays = 30;
    // A league with a share of the participants ends 5 places below that share.
    static constexpr std::int32_t LimitExtra = 5;

    using Data = LeaderboardData;
    using User = LeaderboardUserData;
    using League = LeaderboardLeagueData;
    using Award = LeaderboardAwardData;
    using Score = LeaderboardScoreData;
    using Result = LeaderboardResultData;
    using Map = LeaderboardMap;
    using LeagueArray = LeaderboardLeagueArray;
    using NoticeKey = LeaderboardNoticeKey;
    using Interface = ILeaderboardProxy;
    using Proxy = LeaderboardProxy;
    using ResultList = LeaderboardResultListProxy;
    using Config = LeaderboardApiConfig;
    using Service = LeaderboardApiService;
    using Info = Users::ProjectPlayerLeaderboardInfo;
    using History = Users::ProjectPlayerLeaderboardHistory;

    static constexpr std::string_view LoadCall = "Leaderboards";
    static constexpr std::string_view LoadAction = "loadLeaderBoards";
    static constexpr std::string_view RewardCall = "LeaderboardsReward";
    static constexpr std::string_view RewardAction = "collectLeaderBoardsReward";
    static constexpr std::string_view UsersPlacesCall = "LeaderboardsUsersPlaces";
    static constexpr std::string_view UsersPlacesAction = "getLeaderBoardsUsersPlaces";
    static constexpr std::string_view ListKey = "leaderboards";
    static constexpr std::string_view ResultIdKey = "idLeaderBoard";
    static constexpr std::string_view HistoryIdKey = "idLeaderBoards";
    static constexpr std::string_view OnlySettings = LeaderboardResponseType::OnlySettings;
    static constexpr std::string_view WithUsers = LeaderboardResponseType::WithUsers;
    static constexpr Project::UI::ProjectUINoticeKey ShowRewardsKey =
        Project::UI::ProjectUINoticeKey::TryToShowLeaderboardRewards;

    static std::string OtherLeagueCode() { return std::string(LeaderboardLeagueCode::Other); }
    static std::int32_t& ResultId(Result& result) { return result.LeaderboardId; }
    static std::int32_t& HistoryId(History& history) { return history.LeaderboardId; }
    static void SetInfo(Users::IProjectPlayerProxy& player, const Info& info) {
        player.SetLeaderboardInfo(info);
    }

    struct Commands {
        using Request = LeaderboardsRequestCommand;
        using RewardRequest = LeaderboardsRewardRequestCommand;
        using UsersPlacesRequest = LeaderboardsUsersPlacesRequestCommand;
        using Response = LeaderboardsResponseCommand;
        using RewardResponse = LeaderboardsRewardResponseCommand;
        using UsersPlacesResponse = LeaderboardsUsersPlacesResponseCommand;
        using Parse = ParseLeaderboardsCommand;
        using ParseResult = ParseLeaderboardsResultCommand;
        using CalculateScores = CalculateLeaderboardScoresCommand;
        using CollectAward = CollectLeaderboardAwardCommand;
        using GetResults = GetLeaderboardsResultsCommand;
        using LoadSettings = LoadLeaderboardsSettingsCommand;
        using LoadWithUsers = LoadLeaderboardsWithUsersCommand;
        using UpdateTime = UpdateLeaderboardTimeCommand;
    };
};

}  // namespace Project::Leaderboard

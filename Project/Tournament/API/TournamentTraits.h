#pragma once
// What makes the competition templates the daily tournament: its records, keys, call names,
// constants and classes. The tournament loads the participant lists when its day is over, has the
// round-over flag for the rewards' placement tab, the participant stamp "mtime" and the place
// estimate.
#include "Project/Tournament/API/TournamentData.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/API/TournamentPlayerLeagueConfig.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <string_view>

namespace Project::Tournament {

class ITournamentProxy;
class TournamentProxy;
class TournamentResultListProxy;
class TournamentApiConfig;
class TournamentApiService;
class TournamentsRequestCommand;
class TournamentsRewardRequestCommand;
class TournamentsUsersPlacesRequestCommand;
class TournamentsResponseCommand;
class TournamentsRewardResponseCommand;
class TournamentsUsersPlacesResponseCommand;
class ParseTournamentsCommand;
class ParseTournamentsResultCommand;
class CalculateTournamentScoresCommand;
class CollectTournamentAwardCommand;
class GetTournamentsResultsCommand;
class LoadTournamentsSettingsCommand;
class LoadTournamentsWithUsersCommand;
class UpdateTournamentTimeCommand;

struct TournamentTraits {
    static constexpr bool IsTournament = true;
    static constexpr int LengthDays = 1;
    // A league with a share of the participants ends 3 places below that share.
    static constexpr std::int32_t LimitExtra = 3;

    using Data = TournamentData;
    using User = TournamentUserData;
    using League = TournamentLeagueData;
    using Award = TournamentAwardData;
    using Score = TournamentScoreData;
    using Result = TournamentResultData;
    using Map = TournamentMap;
    using LeagueArray = TournamentLeagueArray;
    using NoticeKey = TournamentNoticeKey;
    using Interface = ITournamentProxy;
    using Proxy = TournamentProxy;
    using ResultList = TournamentResultListProxy;
    using Config = TournamentApiConfig;
    using Service = TournamentApiService;
    using Info = Users::ProjectPlayerTournamentInfo;
    using History = Users::ProjectPlayerTournamentHistory;

    static constexpr std::string_view LoadCall = "Tournaments";
    static constexpr std::string_view LoadAction = "loadTournaments";
    static constexpr std::string_view RewardCall = "TournamentsReward";
    static constexpr std::string_view RewardAction = "collectTournamentsReward";
    static constexpr std::string_view UsersPlacesCall = "TournamentsUsersPlaces";
    static constexpr std::string_view UsersPlacesAction = "getTournamentsUsersPlaces";
    static constexpr std::string_view ListKey = "tournaments";
    static constexpr std::string_view ResultIdKey = "idTournament";
    static constexpr std::string_view HistoryIdKey = "idTournaments";
    static constexpr std::string_view OnlySettings = TournamentResponseType::OnlySettings;
    static constexpr std::string_view WithUsers = TournamentResponseType::WithUsers;
    static constexpr Project::UI::ProjectUINoticeKey ShowRewardsKey =
        Project::UI::ProjectUINoticeKey::TryToShowTournamentRewards;

    // Rows outside every league take the lowest entry of the league table.
    static std::string OtherLeagueCode() { return UI::TournamentPlayerLeagueConfig::Other().Code(); }
    static std::int32_t& ResultId(Result& result) { return result.TournamentId; }
    static std::int32_t& HistoryId(History& history) { return history.TournamentId; }
    static void SetInfo(Users::IProjectPlayerProxy& player, const Info& info) {
        player.SetTournamentInfo(info);
    }

    struct Commands {
        using Request = TournamentsRequestCommand;
        using RewardRequest = TournamentsRewardRequestCommand;
        using UsersPlacesRequest = TournamentsUsersPlacesRequestCommand;
        using Response = TournamentsResponseCommand;
        using RewardResponse = TournamentsRewardResponseCommand;
        using UsersPlacesResponse = TournamentsUsersPlacesResponseCommand;
        using Parse = ParseTournamentsCommand;
        using ParseResult = ParseTournamentsResultCommand;
        using CalculateScores = CalculateTournamentScoresCommand;
        using CollectAward = CollectTournamentAwardCommand;
        using GetResults = GetTournamentsResultsCommand;
        using LoadSettings = LoadTournamentsSettingsCommand;
        using LoadWithUsers = LoadTournamentsWithUsersCommand;
        using UpdateTime = UpdateTournamentTimeCommand;
    };
};

}  // namespace Project::Tournament

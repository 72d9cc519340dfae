#pragma once
// The part of a competition's traits that follows from the feature's name, written once for the
// daily tournament and the 30-day leaderboard: the feature classes the competition templates name
// (declared here, defined in the feature), the record and class aliases, the three call names,
// the members spelled after the name, and the command table. A feature's traits add only what is
// its own: the switch, the length, the league limit, the action names, the reply keys and the
// "other" league.
//
//     PROJECT_COMPETITION_CLASSES(Tournament, Tournaments)
//     struct TournamentTraits {
//         PROJECT_COMPETITION_TRAITS(Tournament, Tournaments)
//         static constexpr bool IsTournament = true;
//         ...
//     };
//
// The names the two macros spell, for Name = Tournament and Plural = Tournaments (the leaderboard
// reads the same with Leaderboard, Leaderboards):
//   classes   ITournamentProxy, TournamentProxy, TournamentResultListProxy, TournamentApiConfig,
//             TournamentApiService, TournamentsRequestCommand, TournamentsRewardRequestCommand,
//             TournamentsUsersPlacesRequestCommand, TournamentsResponseCommand,
//             TournamentsRewardResponseCommand, TournamentsUsersPlacesResponseCommand,
//             ParseTournamentsCommand, ParseTournamentsResultCommand,
//             CalculateTournamentScoresCommand, CollectTournamentAwardCommand,
//             GetTournamentsResultsCommand, LoadTournamentsSettingsCommand,
//             LoadTournamentsWithUsersCommand, UpdateTournamentTimeCommand
//   aliases   Data TournamentData, User TournamentUserData, League TournamentLeagueData,
//             Award TournamentAwardData, Score TournamentScoreData, Result TournamentResultData,
//             Map TournamentMap, LeagueArray TournamentLeagueArray, NoticeKey TournamentNoticeKey,
//             Interface, Proxy, ResultList, Config, Service (the classes above),
//             Info Users::ProjectPlayerTournamentInfo, History Users::ProjectPlayerTournamentHistory
//   calls     LoadCall "Tournaments", RewardCall "TournamentsReward",
//             UsersPlacesCall "TournamentsUsersPlaces"
//   members   OnlySettings, WithUsers (TournamentResponseType's), ShowRewardsKey
//             (ProjectUINoticeKey::TryToShowTournamentRewards), ResultId (result.TournamentId),
//             HistoryId (history.TournamentId), SetInfo (player.SetTournamentInfo)
//   Commands  Request, RewardRequest, UsersPlacesRequest, Response, RewardResponse,
//             UsersPlacesResponse, Parse, ParseResult, CalculateScores, CollectAward, GetResults,
//             LoadSettings, LoadWithUsers, UpdateTime (the command classes above, in that order)
// Both macros name the feature's records, Map, LeagueArray, ResponseType and notice key, so its
// data and notice key headers are included with this one.
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <string_view>

// At namespace scope, in the feature's namespace.
#define PROJECT_COMPETITION_CLASSES(Name, Plural) \
    class I##Name##Proxy;                           \
    class Name##Proxy;                              \
    class Name##ResultListProxy;                    \
    class Name##ApiConfig;                          \
    class Name##ApiService;                         \
    class Plural##RequestCommand;                   \
    class Plural##RewardRequestCommand;             \
    class Plural##UsersPlacesRequestCommand;        \
    class Plural##ResponseCommand;                  \
    class Plural##RewardResponseCommand;            \
    class Plural##UsersPlacesResponseCommand;       \
    class Parse##Plural##Command;                   \
    class Parse##Plural##ResultCommand;             \
    class Calculate##Name##ScoresCommand;           \
    class Collect##Name##AwardCommand;              \
    class Get##Plural##ResultsCommand;              \
    class Load##Plural##SettingsCommand;            \
    class Load##Plural##WithUsersCommand;           \
    class Update##Name##TimeCommand;

// Inside the feature's traits struct.
#define PROJECT_COMPETITION_TRAITS(Name, Plural)                                             \
    using Data = Name##Data;                                                                   \
    using User = Name##UserData;                                                               \
    using League = Name##LeagueData;                                                           \
    using Award = Name##AwardData;                                                             \
    using Score = Name##ScoreData;                                                             \
    using Result = Name##ResultData;                                                           \
    using Map = Name##Map;                                                                     \
    using LeagueArray = Name##LeagueArray;                                                     \
    using NoticeKey = Name##NoticeKey;                                                         \
    using Interface = I##Name##Proxy;                                                          \
    using Proxy = Name##Proxy;                                                                 \
    using ResultList = Name##ResultListProxy;                                                  \
    using Config = Name##ApiConfig;                                                            \
    using Service = Name##ApiService;                                                          \
    using Info = ::Project::Users::ProjectPlayer##Name##Info;                                  \
    using History = ::Project::Users::ProjectPlayer##Name##History;                            \
                                                                                               \
    static constexpr std::string_view LoadCall = #Plural;                                      \
    static constexpr std::string_view RewardCall = #Plural "Reward";                           \
    static constexpr std::string_view UsersPlacesCall = #Plural "UsersPlaces";                 \
    static constexpr std::string_view OnlySettings = Name##ResponseType::OnlySettings;         \
    static constexpr std::string_view WithUsers = Name##ResponseType::WithUsers;               \
    static constexpr ::Project::UI::ProjectUINoticeKey ShowRewardsKey =                        \
        ::Project::UI::ProjectUINoticeKey::TryToShow##Name##Rewards;                           \
                                                                                               \
    static std::int32_t& ResultId(Result& result) { return result.Name##Id; }                  \
    static std::int32_t& HistoryId(History& history) { return history.Name##Id; }              \
    static void SetInfo(::Project::Users::IProjectPlayerProxy& player, const Info& info) {     \
        player.Set##Name##Info(info);                                                          \
    }                                                                                          \
                                                                                               \
    struct Commands {                                                                          \
        using Request = Plural##RequestCommand;                                                \
        using RewardRequest = Plural##RewardRequestCommand;                                    \
        using UsersPlacesRequest = Plural##UsersPlacesRequestCommand;                          \
        using Response = Plural##ResponseCommand;                                              \
        using RewardResponse = Plural##RewardResponseCommand;                                  \
        using UsersPlacesResponse = Plural##UsersPlacesResponseCommand;                        \
        using Parse = Parse##Plural##Command;                                                  \
        using ParseResult = Parse##Plural##ResultCommand;                                      \
        using CalculateScores = Calculate##Name##ScoresCommand;                                \
        using CollectAward = Collect##Name##AwardCommand;                                      \
        using GetResults = Get##Plural##ResultsCommand;                                        \
        using LoadSettings = Load##Plural##SettingsCommand;                                    \
        using LoadWithUsers = Load##Plural##WithUsersCommand;                                  \
        using UpdateTime = Update##Name##TimeCommand;                                          \
    };

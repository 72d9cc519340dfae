#pragma once
// The game's fields of the local player, on the same object as IPlayerProxy: fetch the player
// under IPlayerProxy and use it as an IProjectPlayerProxy.
//
//     auto player = GetProxy<IPlayerProxy, IProjectPlayerProxy>();
//     player->SetActiveEpisode(3);  // sends ActiveEpisodeChanged when the episode differs
//
// Reads of tables, lists and arrays give new copies (shallow: an episode's item table stays
// shared); the table setters marked below store a new copy and ignore none.
#include "Engine/Users/API/PropertyPattern.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <any>
#include <cstdint>

namespace Project::Users {

// The properties in interface order, in the columns of PropertyPattern.h. The setters that send
// notices (of ProjectPlayerNoticeKey) are Custom; StarsCount and PreviousStarsCount have none here
// (ProjectPlayerProxy sets them).
// Generates: GetPlayerRank SetPlayerRank GetChatFont SetChatFont GetCurrentDauber SetCurrentDauber GetHallId
//   SetHallId GetRoomData SetRoomData GetBoosterCount GetStarsCount GetPreviousStarsCount GetBoosters
//   SetBoosters GetBingoCount SetBingoCount GetBoughtCardsCount SetBoughtCardsCount GetCollections
//   SetCollections GetPulltabsResult SetPulltabsResult GetActiveEpisode SetActiveEpisode GetEpisodesShown
//   SetEpisodesShown GetShowPatterns SetShowPatterns GetNoobRoundsCount SetNoobRoundsCount GetRoundCount
//   SetRoundCount GetUsedBoostersCount SetUsedBoostersCount GetPlayedRoundsCountPerDay
//   SetPlayedRoundsCountPerDay GetQuests SetQuests GetQuestsShowHistory SetQuestsShowHistory
//   GetCompletedQuests SetCompletedQuests GetSkippedQuestGroups SetSkippedQuestGroups GetAchievements
//   SetAchievements GetAchievementsCounters SetAchievementsCounters GetLastDailyBonusTime
//   SetLastDailyBonusTime GetLastHourlyBonusTime SetLastHourlyBonusTime GetTournamentInfo SetTournamentInfo
//   GetLeaderboardInfo SetLeaderboardInfo GetNeedShowReturnPromo SetNeedShowReturnPromo
#define PROJECT_USERS_PLAYER_PROPERTIES(X)                                                               \
    X(ProjectPlayerDataComponent, ProjectPlayerRankData, PlayerRank, Stored, Custom, None)               \
    X(ProjectPlayerDataComponent, ChatFontSize, ChatFont, Stored, Plain, None)                           \
    X(ProjectPlayerDataComponent, std::int32_t, CurrentDauber, Stored, Plain, None)                      \
    X(ProjectPlayerDataComponent, std::int32_t, HallId, Stored, Plain, None)                             \
    X(ProjectPlayerDataComponent, ProjectPlayerRoomData, RoomData, Stored, Plain, None)                  \
    X(ProjectPlayerDataComponent, std::int32_t, BoosterCount, Custom, None, None)                        \
    X(ProjectPlayerDataComponent, std::int32_t, StarsCount, Stored, None, None)                          \
    X(ProjectPlayerDataComponent, std::int32_t, PreviousStarsCount, Stored, None, None)                  \
    X(ProjectPlayerDataComponent, BoosterMapPtr, Boosters, Custom, Custom, None)                         \
    X(ProjectPlayerDataComponent, std::int32_t, BingoCount, Stored, Plain, None)                         \
    X(ProjectPlayerDataComponent, std::int32_t, BoughtCardsCount, Stored, Plain, None)                   \
    X(ProjectPlayerDataComponent, CollectionMapPtr, Collections, Copy, CopyIfAny, None)                  \
    X(ProjectPlayerDataComponent, ProjectPlayerPulltabsResultData, PulltabsResult, Stored, Plain, None)  \
    X(ProjectPlayerDataComponent, std::int32_t, ActiveEpisode, Stored, Custom, None)                     \
    X(ProjectPlayerDataComponent, EpisodeShownMapPtr, EpisodesShown, Copy, CopyIfAny, None)              \
    X(ProjectPlayerDataComponent, bool, ShowPatterns, Stored, Plain, None)                               \
    X(ProjectPlayerDataComponent, std::int32_t, NoobRoundsCount, Stored, Plain, None)                    \
    X(ProjectPlayerDataComponent, std::int32_t, RoundCount, Stored, Plain, None)                         \
    X(ProjectPlayerDataComponent, std::int32_t, UsedBoostersCount, Stored, Plain, None)                  \
    X(ProjectPlayerDataComponent, std::int32_t, PlayedRoundsCountPerDay, Stored, Plain, None)            \
    X(ProjectPlayerDataComponent, QuestMapPtr, Quests, Copy, Custom, None)                               \
    X(ProjectPlayerDataComponent, QuestShowHistoryMapPtr, QuestsShowHistory, Copy, CopyIfAny, None)      \
    X(ProjectPlayerDataComponent, CompletedQuestListPtr, CompletedQuests, Copy, CopyIfAny, None)         \
    X(ProjectPlayerDataComponent, std::any, SkippedQuestGroups, Stored, Plain, None)                     \
    X(ProjectPlayerDataComponent, AchievementArrayPtr, Achievements, Copy, Custom, None)                 \
    X(ProjectPlayerDataComponent, AchievementCounterMapPtr, AchievementsCounters, Copy, CopyIfAny, None) \
    X(ProjectPlayerDataComponent, Platform::DateTime, LastDailyBonusTime, Stored, Custom, None)          \
    X(ProjectPlayerDataComponent, Platform::DateTime, LastHourlyBonusTime, Stored, Custom, None)         \
    X(ProjectPlayerDataComponent, ProjectPlayerTournamentInfo, TournamentInfo, Stored, Plain, None)      \
    X(ProjectPlayerDataComponent, ProjectPlayerLeaderboardInfo, LeaderboardInfo, Stored, Plain, None)    \
    X(ProjectPlayerDataComponent, bool, NeedShowReturnPromo, Stored, Plain, None)

class IProjectPlayerProxy {
public:
    virtual ~IProjectPlayerProxy() = default;

    PROJECT_USERS_PLAYER_PROPERTIES(ENGINE_USERS_DECLARE_PLAYER_PROPERTY)
};

}  // namespace Project::Users

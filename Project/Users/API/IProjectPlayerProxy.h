#pragma once
// The game's fields of the local player, on the same object as IPlayerProxy: fetch the player
// under IPlayerProxy and use it as an IProjectPlayerProxy.
//
//     auto player = GetProxy<IPlayerProxy, IProjectPlayerProxy>();
//     player->SetActiveEpisode(3);  // sends ActiveEpisodeChanged when the episode differs
//
// Reads of tables, lists and arrays give new copies (shallow: an episode's item table stays
// shared); the table setters marked below store a new copy and ignore none.
#include "Project/Users/API/ProjectPlayerData.h"

#include <any>
#include <cstdint>

namespace Project::Users {

// The properties in interface order: X(type, name, read, write)
// read:   Stored  the stored value   Copy  a new copy of the stored table (none stays none)
//         Custom  see ProjectPlayerProxy
// write:  Plain      stores
//         CopyIfAny  stores a new copy of the given table; none is ignored
//         Custom     see ProjectPlayerProxy (the setters that send notices)
//         None       no setter in the interface
#define PROJECT_USERS_PLAYER_PROPERTIES(X)                                        \
    X(ProjectPlayerRankData, PlayerRank, Stored, Custom)                          \
    X(ChatFontSize, ChatFont, Stored, Plain)                                      \
    X(std::int32_t, CurrentDauber, Stored, Plain)                                 \
    X(std::int32_t, HallId, Stored, Plain)                                        \
    X(ProjectPlayerRoomData, RoomData, Stored, Plain)                             \
    X(std::int32_t, BoosterCount, Custom, None)                                   \
    X(std::int32_t, StarsCount, Stored, None)                                     \
    X(std::int32_t, PreviousStarsCount, Stored, None)                             \
    X(BoosterMapPtr, Boosters, Custom, Custom)                                    \
    X(std::int32_t, BingoCount, Stored, Plain)                                    \
    X(std::int32_t, BoughtCardsCount, Stored, Plain)                              \
    X(CollectionMapPtr, Collections, Copy, CopyIfAny)                             \
    X(ProjectPlayerPulltabsResultData, PulltabsResult, Stored, Plain)             \
    X(std::int32_t, ActiveEpisode, Stored, Custom)                                \
    X(EpisodeShownMapPtr, EpisodesShown, Copy, CopyIfAny)                         \
    X(bool, ShowPatterns, Stored, Plain)                                          \
    X(std::int32_t, NoobRoundsCount, Stored, Plain)                               \
    X(std::int32_t, RoundCount, Stored, Plain)                                    \
    X(std::int32_t, UsedBoostersCount, Stored, Plain)                             \
    X(std::int32_t, PlayedRoundsCountPerDay, Stored, Plain)                       \
    X(QuestMapPtr, Quests, Copy, Custom)                                          \
    X(QuestShowHistoryMapPtr, QuestsShowHistory, Copy, CopyIfAny)                 \
    X(CompletedQuestListPtr, CompletedQuests, Copy, CopyIfAny)                    \
    X(std::any, SkippedQuestGroups, Stored, Plain)                                \
    X(AchievementArrayPtr, Achievements, Copy, Custom)                            \
    X(AchievementCounterMapPtr, AchievementsCounters, Copy, CopyIfAny)            \
    X(Platform::DateTime, LastDailyBonusTime, Stored, Custom)                     \
    X(Platform::DateTime, LastHourlyBonusTime, Stored, Custom)                    \
    X(ProjectPlayerTournamentInfo, TournamentInfo, Stored, Plain)                 \
    X(ProjectPlayerLeaderboardInfo, LeaderboardInfo, Stored, Plain)               \
    X(bool, NeedShowReturnPromo, Stored, Plain)

// Whether a row has a setter.
#define PROJECT_USERS_IF_SET_Plain(...) __VA_ARGS__
#define PROJECT_USERS_IF_SET_CopyIfAny(...) __VA_ARGS__
#define PROJECT_USERS_IF_SET_Custom(...) __VA_ARGS__
#define PROJECT_USERS_IF_SET_None(...)

class IProjectPlayerProxy {
public:
    virtual ~IProjectPlayerProxy() = default;

#define PROJECT_USERS_DECLARE_PROPERTY(type, name, read, write) \
    virtual type Get##name() const = 0;                         \
    PROJECT_USERS_IF_SET_##write(virtual void Set##name(type value) = 0;)
    PROJECT_USERS_PLAYER_PROPERTIES(PROJECT_USERS_DECLARE_PROPERTY)
#undef PROJECT_USERS_DECLARE_PROPERTY
};

}  // namespace Project::Users

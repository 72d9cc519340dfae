#pragma once
// The game's fields of other users, on the same object as IAnotherPlayerProxy. Every operation
// but AllFriendsPeriod takes the user's external id first and needs the user to be held
// (UserNotFoundError otherwise), except TryGetEpisode, which answers false.
#include "Engine/Users/API/PropertyPattern.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>

namespace Project::Users {

// The properties in interface order, in the columns of PropertyPattern.h; each accessor takes the
// user's id first. PlayerRank's setter (Custom) sends AnotherPlayerRankChanged.
// Generates: GetPlayerRank SetPlayerRank GetCurrentDauber SetCurrentDauber GetHallId SetHallId GetRoomData
//   SetRoomData GetBoughtCardsCount SetBoughtCardsCount GetCollections SetCollections GetBingoCount
//   SetBingoCount GetPulltabsResult SetPulltabsResult
#define PROJECT_USERS_ANOTHER_PLAYER_PROPERTIES(X)                                                \
    X(ProjectAnotherPlayerDataComponent, ProjectPlayerRankData, PlayerRank, Stored, Custom, None) \
    X(ProjectAnotherPlayerDataComponent, std::int32_t, CurrentDauber, Stored, Plain, None)        \
    X(ProjectAnotherPlayerDataComponent, std::int32_t, HallId, Stored, Plain, None)               \
    X(ProjectAnotherPlayerDataComponent, ProjectPlayerRoomData, RoomData, Stored, Plain, None)    \
    X(ProjectAnotherPlayerDataComponent, std::int32_t, BoughtCardsCount, Stored, Plain, None)     \
    X(ProjectAnotherPlayerDataComponent, CollectionMapPtr, Collections, Copy, Copy, None)         \
    X(ProjectAnotherPlayerDataComponent, std::int32_t, BingoCount, Stored, Plain, None)           \
    X(ProjectAnotherPlayerDataComponent, ProjectPlayerPulltabsResultData, PulltabsResult, Stored, Plain, None)

class IProjectAnotherPlayerProxy {
public:
    virtual ~IProjectAnotherPlayerProxy() = default;

    // The period, in list rows, of the extra entries the profile's friends list inserts.
    virtual std::int32_t AllFriendsPeriod() const = 0;

    PROJECT_USERS_ANOTHER_PLAYER_PROPERTIES(ENGINE_USERS_DECLARE_ANOTHER_PLAYER_PROPERTY)

    // The held user's episode under the code: true and that record; else false and an all-empty
    // record (also for a user not held).
    virtual bool TryGetEpisode(const OptionalText& id, const OptionalText& code,
                               ProjectPlayerEpisodeData& episode) const = 0;
};

}  // namespace Project::Users

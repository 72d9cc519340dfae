#pragma once
// The game's fields of other users, on the same object as IAnotherPlayerProxy. Every operation
// but AllFriendsPeriod takes the user's external id first and needs the user to be held
// (UserNotFoundError otherwise), except TryGetEpisode, which answers false.
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>

namespace Project::Users {

// X(type, name, read, write) as in PROJECT_USERS_PLAYER_PROPERTIES; write Copy stores a new copy
// of the given table (none stays none).
#define PROJECT_USERS_ANOTHER_PLAYER_PROPERTIES(X)                   \
    X(ProjectPlayerRankData, PlayerRank, Stored, Custom)             \
    X(std::int32_t, CurrentDauber, Stored, Plain)                    \
    X(std::int32_t, HallId, Stored, Plain)                           \
    X(ProjectPlayerRoomData, RoomData, Stored, Plain)                \
    X(std::int32_t, BoughtCardsCount, Stored, Plain)                 \
    X(CollectionMapPtr, Collections, Copy, Copy)                     \
    X(std::int32_t, BingoCount, Stored, Plain)                       \
    X(ProjectPlayerPulltabsResultData, PulltabsResult, Stored, Plain)

class IProjectAnotherPlayerProxy {
public:
    virtual ~IProjectAnotherPlayerProxy() = default;

    // The period, in list rows, of the extra entries the profile's friends list inserts.
    virtual std::int32_t AllFriendsPeriod() const = 0;

#define PROJECT_USERS_DECLARE_PROPERTY(type, name, read, write)      \
    virtual type Get##name(const OptionalText& id) const = 0;        \
    virtual void Set##name(const OptionalText& id, type value) = 0;
    PROJECT_USERS_ANOTHER_PLAYER_PROPERTIES(PROJECT_USERS_DECLARE_PROPERTY)
#undef PROJECT_USERS_DECLARE_PROPERTY

    // The held user's episode under the code: true and that record; else false and an all-empty
    // record (also for a user not held).
    virtual bool TryGetEpisode(const OptionalText& id, const OptionalText& code,
                               ProjectPlayerEpisodeData& episode) const = 0;
};

}  // namespace Project::Users

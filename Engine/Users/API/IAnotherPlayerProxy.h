#pragma once
// Every other user the game has heard of (friends and the users the storage or friends calls
// delivered), each a UserData under the user's external id. Fetch it under IAnotherPlayerProxy.
//
//     auto others = GetProxy<IAnotherPlayerProxy>();
//     for (const auto& id : others->GetKeys())
//         if (others->GetIsFriend(id)) names.push_back(others->GetFullname(id).value_or(""));
//
// Every property needs a stored user under the id (check HasData, or take ids from GetKeys):
// an id that names no stored user raises UserNotFoundError.
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PropertyPattern.h"
#include "Engine/Users/API/UserData.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Users {

// An id that names no stored user.
class UserNotFoundError : public std::out_of_range {
public:
    explicit UserNotFoundError(const OptionalText& id)
        : std::out_of_range(id ? "No user is stored under the id \"" + *id + "\""
                               : "No user is stored under no id") {}
};

// The properties of another user, one row each, in interface order, in the columns of
// PropertyPattern.h (notices of AnotherPlayerNoticeKey, whose ExternalId is the id the setter was
// called with). Each accessor takes the user's id first.
// Generates: GetFirstName SetFirstName GetLastName SetLastName GetFullname SetFullname GetNickname
//   SetNickname GetSex SetSex GetAge SetAge GetBirthday SetBirthday GetCity SetCity GetCountry SetCountry
//   GetEmail SetEmail GetLink SetLink GetNetwork SetNetwork GetLevel SetLevel GetRating SetRating GetBrokerId
//   SetBrokerId GetCoins SetCoins GetCredits SetCredits GetOnline SetOnline GetCanSendGift SetCanSendGift
//   GetCanAskFor SetCanAskFor GetLikes SetLikes GetPhotoSocial SetPhotoSocial GetVip SetVip GetIsFriend
//   SetIsFriend GetExternalId SetExternalId GetInvitedFriends SetInvitedFriends GetIsApp SetIsApp
//   GetPublicProfile SetPublicProfile GetGameAge SetGameAge GetGameAvatar SetGameAvatar GetGameBirthday
//   SetGameBirthday GetGameCountry SetGameCountry GetGameCurrentLocation SetGameCurrentLocation
//   GetGameNickname SetGameNickname GetGameSex SetGameSex GetGameStatus SetGameStatus
#define ENGINE_USERS_ANOTHER_PLAYER_PROPERTIES(X)                                      \
    X(UserDataComponent, OptionalText, FirstName, Custom, IfChanged, FirstNameChanged) \
    X(UserDataComponent, OptionalText, LastName, Stored, IfChanged, LastNameChanged)   \
    X(UserDataComponent, OptionalText, Fullname, Custom, Custom, None)                 \
    X(UserDataComponent, OptionalText, Nickname, Stored, Plain, None)                  \
    X(UserDataComponent, UserSex, Sex, Stored, Plain, None)                            \
    X(UserDataComponent, std::int32_t, Age, Custom, Plain, None)                       \
    X(UserDataComponent, OptionalText, Birthday, Stored, Plain, None)                  \
    X(UserDataComponent, OptionalText, City, Stored, Plain, None)                      \
    X(UserDataComponent, OptionalText, Country, Stored, Plain, None)                   \
    X(UserDataComponent, OptionalText, Email, Stored, Plain, None)                     \
    X(UserDataComponent, OptionalText, Link, Stored, Plain, None)                      \
    X(UserDataComponent, OptionalText, Network, Stored, Plain, None)                   \
    X(UserDataComponent, std::int32_t, Level, Stored, Always, LevelChanged)            \
    X(UserDataComponent, std::int32_t, Rating, Stored, Always, RatingChanged)          \
    X(UserDataComponent, std::int32_t, BrokerId, Stored, Plain, None)                  \
    X(UserDataComponent, std::int32_t, Coins, Stored, Plain, None)                     \
    X(UserDataComponent, std::int32_t, Credits, Stored, Plain, None)                   \
    X(UserDataComponent, bool, Online, Stored, Plain, None)                            \
    X(UserDataComponent, bool, CanSendGift, Stored, IfChanged, CanSendGiftChanged)     \
    X(UserDataComponent, bool, CanAskFor, Stored, IfChanged, CanAskForChanged)         \
    X(UserDataComponent, LikeDataPtr, Likes, Stored, Plain, None)                      \
    X(UserDataComponent, OptionalText, PhotoSocial, Stored, Plain, None)               \
    X(UserDataComponent, std::int32_t, Vip, Stored, Plain, None)                       \
    X(AnotherPlayerDataComponent, bool, IsFriend, Stored, Plain, None)                 \
    X(UserDataComponent, OptionalText, ExternalId, Stored, Plain, None)                \
    X(UserDataComponent, std::int32_t, InvitedFriends, Stored, Plain, None)            \
    X(UserDataComponent, bool, IsApp, Stored, Plain, None)                             \
    X(UserDataComponent, bool, PublicProfile, Stored, Plain, None)                     \
    X(UserDataComponent, std::int32_t, GameAge, Custom, Plain, None)                   \
    X(UserDataComponent, OptionalText, GameAvatar, Stored, Plain, None)                \
    X(UserDataComponent, OptionalText, GameBirthday, Stored, Plain, None)              \
    X(UserDataComponent, OptionalText, GameCountry, Stored, Plain, None)               \
    X(UserDataComponent, OptionalText, GameCurrentLocation, Custom, Plain, None)       \
    X(UserDataComponent, OptionalText, GameNickname, Stored, Plain, None)              \
    X(UserDataComponent, UserSex, GameSex, Custom, Plain, None)                        \
    X(UserDataComponent, OptionalText, GameStatus, Stored, Plain, None)

class IAnotherPlayerProxy {
public:
    virtual ~IAnotherPlayerProxy() = default;

    // The stored ids, in the order they were added (while nothing has been removed).
    virtual std::vector<std::string> GetKeys() const = 0;
    // Stores a new default user under the id when there is none, then merges `value` into it.
    // A none or empty id, or no value, raises std::invalid_argument.
    virtual void AddData(const OptionalText& id, std::shared_ptr<UserData> value) = 0;
    // Whether a user was stored under the id (it is removed).
    virtual bool RemoveData(const OptionalText& id) = 0;
    // False for a none or empty id, else whether the id is stored.
    virtual bool HasData(const OptionalText& id) const = 0;
    // A copy of the stored user, or none.
    virtual std::shared_ptr<UserData> GetData(const OptionalText& id) const = 0;
    // GetData(id), or a new default user (not stored) when there is none.
    virtual std::shared_ptr<UserData> GetDataOrNew(const OptionalText& id) const = 0;

    ENGINE_USERS_ANOTHER_PLAYER_PROPERTIES(ENGINE_USERS_DECLARE_ANOTHER_PLAYER_PROPERTY)
};

}  // namespace Engine::Users

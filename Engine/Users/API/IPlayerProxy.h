#pragma once
// The local player, as every feature reads and changes it. Fetch it under IPlayerProxy.
//
//     auto player = GetProxy<IPlayerProxy>();
//     player->SetCoins(player->GetCoins() + 100);  // sends CoinsChanged when the value differs
//
// GetData gives a full copy of the player; SetData merges a copy back field by field, sending the
// change notices as each field is set. Getters of tables and lists give copies, except
// GetUserNotifications and GetLikes, which give the stored objects.
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PropertyPattern.h"
#include "Engine/Users/API/UserData.h"

#include <cstdint>
#include <memory>

namespace Engine::Users {

using ItemListPtr = std::shared_ptr<PlayerItemList>;
using MessageMapPtr = std::shared_ptr<PlayerMessageMap>;
using PromosHistoryPtr = std::shared_ptr<PromosHistoryMap>;
using NotificationMapPtr = std::shared_ptr<NotificationMap>;
using RawValueArrayPtr = std::shared_ptr<RawValueArray>;
using LikeDataPtr = std::shared_ptr<LikeData>;

// The properties of the local player, one row each, in interface order, in the columns of
// PropertyPattern.h (notices of PlayerNoticeKey). Every notice carries a PlayerNotice<type> with
// the new value and the player's external id as it stands when the notice is sent.
// Generates: GetExternalId SetExternalId GetNetwork SetNetwork GetLevel SetLevel GetDaysAfterInstall
//   SetDaysAfterInstall GetRating SetRating GetBrokerId SetBrokerId GetCoins SetCoins GetCredits SetCredits
//   GetAge SetAge GetBirthday SetBirthday GetFirstName SetFirstName GetLastName SetLastName GetNickname
//   SetNickname GetFullname SetFullname GetSex SetSex GetLink SetLink GetCity SetCity GetCountry SetCountry
//   GetEmail SetEmail GetPhotoSocial SetPhotoSocial GetIsApp SetIsApp GetOnline SetOnline GetCanSendGift
//   SetCanSendGift GetCanAskFor SetCanAskFor GetPublicProfile SetPublicProfile GetVip SetVip GetLikes
//   SetLikes GetGameAge SetGameAge GetGameAvatar SetGameAvatar GetGameBirthday SetGameBirthday GetGameCountry
//   SetGameCountry GetGameCurrentLocation SetGameCurrentLocation GetGameNickname SetGameNickname GetGameSex
//   SetGameSex GetGameStatus SetGameStatus GetInvitedFriends SetInvitedFriends GetAbGroups SetAbGroups
//   GetAuthKey SetAuthKey GetAdditionalData SetAdditionalData GetUserRole SetUserRole GetCurrency SetCurrency
//   GetDailyBonusCount SetDailyBonusCount GetEmailVerified SetEmailVerified GetEmailVerifiedDate
//   SetEmailVerifiedDate GetSocialNetworkConnected SetSocialNetworkConnected GetLanguage SetLanguage
//   GetLastVisit SetLastVisit GetSoundLevels SetSoundLevels GetPayerInfo SetPayerInfo GetPromosHistory
//   SetPromosHistory GetRegistrationSession SetRegistrationSession GetUserNotifications SetUserNotifications
//   GetItems SetItems GetUid SetUid GetMessages SetMessages
#define ENGINE_USERS_PLAYER_PROPERTIES(X)                                                                   \
    X(UserDataComponent, OptionalText, ExternalId, Stored, Plain, None)                                     \
    X(UserDataComponent, OptionalText, Network, Stored, IfChanged, NetworkChanged)                          \
    X(UserDataComponent, std::int32_t, Level, Stored, IfChanged, LevelChanged)                              \
    X(UserDataComponent, std::int32_t, DaysAfterInstall, Stored, IfChanged, DaysAfterInstallChanged)        \
    X(UserDataComponent, std::int32_t, Rating, Stored, IfChanged, RatingChanged)                            \
    X(UserDataComponent, std::int32_t, BrokerId, Stored, Plain, None)                                       \
    X(UserDataComponent, std::int32_t, Coins, Stored, IfChanged, CoinsChanged)                              \
    X(UserDataComponent, std::int32_t, Credits, Stored, IfChanged, CreditsChanged)                          \
    X(UserDataComponent, std::int32_t, Age, Custom, Plain, None)                                            \
    X(UserDataComponent, OptionalText, Birthday, Stored, Plain, None)                                       \
    X(UserDataComponent, OptionalText, FirstName, Custom, IfChanged, FirstNameChanged)                      \
    X(UserDataComponent, OptionalText, LastName, Stored, IfChanged, LastNameChanged)                        \
    X(UserDataComponent, OptionalText, Nickname, Stored, Plain, None)                                       \
    X(UserDataComponent, OptionalText, Fullname, Custom, Custom, None)                                      \
    X(UserDataComponent, UserSex, Sex, Stored, Plain, None)                                                 \
    X(UserDataComponent, OptionalText, Link, Stored, Plain, None)                                           \
    X(UserDataComponent, OptionalText, City, Stored, Plain, None)                                           \
    X(UserDataComponent, OptionalText, Country, Stored, Plain, None)                                        \
    X(UserDataComponent, OptionalText, Email, Stored, IfChanged, EmailChanged)                              \
    X(UserDataComponent, OptionalText, PhotoSocial, Stored, Plain, None)                                    \
    X(UserDataComponent, bool, IsApp, Stored, Plain, None)                                                  \
    X(UserDataComponent, bool, Online, Stored, IfChanged, OnlineChanged)                                    \
    X(UserDataComponent, bool, CanSendGift, Stored, Plain, None)                                            \
    X(UserDataComponent, bool, CanAskFor, Stored, Plain, None)                                              \
    X(UserDataComponent, bool, PublicProfile, Stored, Plain, None)                                          \
    X(UserDataComponent, std::int32_t, Vip, Stored, Plain, None)                                            \
    X(UserDataComponent, LikeDataPtr, Likes, Stored, Plain, None)                                           \
    X(UserDataComponent, std::int32_t, GameAge, Custom, Plain, None)                                        \
    X(UserDataComponent, OptionalText, GameAvatar, Stored, Plain, None)                                     \
    X(UserDataComponent, OptionalText, GameBirthday, Stored, Plain, None)                                   \
    X(UserDataComponent, OptionalText, GameCountry, Stored, Plain, None)                                    \
    X(UserDataComponent, OptionalText, GameCurrentLocation, Custom, Plain, None)                            \
    X(UserDataComponent, OptionalText, GameNickname, Stored, Plain, None)                                   \
    X(UserDataComponent, UserSex, GameSex, Custom, Plain, None)                                             \
    X(UserDataComponent, OptionalText, GameStatus, Stored, Plain, None)                                     \
    X(UserDataComponent, std::int32_t, InvitedFriends, Stored, Plain, None)                                 \
    X(PlayerDataComponent, RawValueArrayPtr, AbGroups, Copy, Copy, None)                                    \
    X(PlayerDataComponent, OptionalText, AuthKey, Stored, Plain, None)                                      \
    X(PlayerDataComponent, OptionalText, AdditionalData, Stored, Plain, None)                               \
    X(PlayerDataComponent, UserRole, UserRole, Stored, Plain, None)                                         \
    X(PlayerDataComponent, OptionalText, Currency, Stored, Plain, None)                                     \
    X(PlayerDataComponent, std::int32_t, DailyBonusCount, Stored, Plain, None)                              \
    X(PlayerDataComponent, OptionalText, EmailVerified, Stored, Plain, None)                                \
    X(PlayerDataComponent, OptionalText, EmailVerifiedDate, Stored, Plain, None)                            \
    X(PlayerDataComponent, bool, SocialNetworkConnected, Stored, Always, SocialNetworkConnectedChanged)     \
    X(PlayerDataComponent, OptionalText, Language, Stored, Plain, None)                                     \
    X(PlayerDataComponent, OptionalText, LastVisit, Stored, Plain, None)                                    \
    X(PlayerDataComponent, SoundLevelsData, SoundLevels, Stored, Plain, None)                               \
    X(PlayerDataComponent, PayerInfoData, PayerInfo, Stored, Custom, None)                                  \
    X(PlayerDataComponent, PromosHistoryPtr, PromosHistory, Copy, Copy, None)                               \
    X(PlayerDataComponent, bool, RegistrationSession, Stored, Plain, None)                                  \
    X(PlayerDataComponent, NotificationMapPtr, UserNotifications, Stored, Custom, UserNotificationsChanged) \
    X(PlayerDataComponent, ItemListPtr, Items, Copy, CopyAlways, ItemsChanged)                              \
    X(PlayerDataComponent, std::int32_t, Uid, Stored, Plain, None)                                          \
    X(PlayerDataComponent, MessageMapPtr, Messages, Copy, CopyAlways, MessagesChanged)

class IPlayerProxy {
public:
    virtual ~IPlayerProxy() = default;

    // Merges a copy of the player back (see PlayerProxy::UpdateData). A user without the engine's
    // components gets default ones added first.
    virtual void SetData(std::shared_ptr<UserData> value) = 0;
    // A full copy of the player, free to change.
    virtual std::shared_ptr<UserData> GetData() const = 0;

    ENGINE_USERS_PLAYER_PROPERTIES(ENGINE_USERS_DECLARE_PLAYER_PROPERTY)
};

// Payloads of the notice tracking.
ENGINE_TRACKED(PlayerNotice<ItemListPtr>)
ENGINE_TRACKED(PlayerNotice<MessageMapPtr>)
ENGINE_TRACKED(PlayerNotice<NotificationMapPtr>)

}  // namespace Engine::Users

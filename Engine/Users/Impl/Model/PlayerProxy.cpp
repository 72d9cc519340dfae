#include "Engine/Users/API/PlayerProxy.h"

#include "Engine/App/API/NoticeTracking.h"
#include "Engine/Users/API/PropertyPattern.h"
#include "Engine/Utils/API/CollectionUtil.h"

#include <boost/json.hpp>

#include <vector>

namespace Engine::Users {
namespace {

// The player's e-mail address (a social profile's) is the player's own: its change notice is
// traced masked, as the log goes whole into support requests.
[[maybe_unused]] const bool kEmailMasked = App::NoticeTracking::MaskPayloadOf(PlayerNoticeKey::EmailChanged);

}  // namespace

PlayerProxy::PlayerProxy() : Proxy(std::make_shared<UserData>()) {}

void PlayerProxy::OnRegister() {
    Proxy::OnRegister();
    Data->SetComponent(std::make_shared<UserDataComponent>(true));
    Data->SetComponent(std::make_shared<PlayerDataComponent>(true));
}

void PlayerProxy::OnRemove() {
    if (Data) {
        Data->RemoveComponent<UserDataComponent>();
        Data->RemoveComponent<PlayerDataComponent>();
    }
    AgeReader.Reset();
    Proxy::OnRemove();
}

void PlayerProxy::SetData(std::shared_ptr<UserData> value) {
    if (!value) throw std::invalid_argument("The local player's data cannot be set from no user data");
    UpdateData(value);
}

std::shared_ptr<UserData> PlayerProxy::GetData() const {
    if (!Data) throw std::logic_error("The local player has no data: the proxy has been removed");
    return Data->Clone();
}

void PlayerProxy::UpdateData(const std::shared_ptr<UserData>& value) {
    // The given fields, not the derived readings. Coins, Credits and Email come before
    // ExternalId, so when a merge changes the id their notices carry the old one.
    const auto user = value->GetOrAddComponent<UserDataComponent>();
    SetAge(user->Age);
    SetBirthday(user->Birthday);
    SetBrokerId(user->BrokerId);
    SetCity(user->City);
    SetCoins(user->Coins);
    SetCountry(user->Country);
    SetCredits(user->Credits);
    SetEmail(user->Email);
    SetExternalId(user->ExternalId);
    SetFirstName(user->FirstName);
    SetGameAge(user->GameAge);
    SetGameAvatar(user->GameAvatar);
    SetGameBirthday(user->GameBirthday);
    SetGameCountry(user->GameCountry);
    SetGameCurrentLocation(user->GameCurrentLocation);
    SetGameNickname(user->GameNickname);
    SetGameSex(user->GameSex);
    SetGameStatus(user->GameStatus);
    SetCanSendGift(user->CanSendGift);
    SetCanAskFor(user->CanAskFor);
    SetInvitedFriends(user->InvitedFriends);
    SetIsApp(user->IsApp);
    SetLastName(user->LastName);
    SetLevel(user->Level);
    SetDaysAfterInstall(user->DaysAfterInstall);
    SetLikes(user->Likes);
    SetLink(user->Link);
    SetNetwork(user->Network);
    SetNickname(user->Nickname);
    SetOnline(user->Online);
    SetPhotoSocial(user->PhotoSocial);
    SetPublicProfile(user->PublicProfile);
    SetRating(user->Rating);
    SetSex(user->Sex);
    SetVip(user->Vip);

    const auto player = value->GetOrAddComponent<PlayerDataComponent>();
    SetAbGroups(player->AbGroups);
    SetAuthKey(player->AuthKey);
    SetAdditionalData(player->AdditionalData);
    SetCurrency(player->Currency);
    SetDailyBonusCount(player->DailyBonusCount);
    SetEmailVerified(player->EmailVerified);
    SetEmailVerifiedDate(player->EmailVerifiedDate);
    SetItems(player->Items);
    SetLanguage(player->Language);
    SetLastVisit(player->LastVisit);
    SetMessages(player->Messages);
    SetPayerInfo(player->PayerInfo);
    SetPromosHistory(player->PromosHistory);
    SetRegistrationSession(player->RegistrationSession);
    SetSocialNetworkConnected(player->SocialNetworkConnected);
    SetSoundLevels(player->SoundLevels);
    SetUid(player->Uid);
    SetUserNotifications(player->UserNotifications);
    SetUserRole(player->UserRole);
}

// ---- the generated accessors ----

#define ENGINE_USERS_DEFINE_ROW(...) \
    ENGINE_USERS_DEFINE_PLAYER_PROPERTY(PlayerProxy, PlayerNoticeKey, __VA_ARGS__)
ENGINE_USERS_PLAYER_PROPERTIES(ENGINE_USERS_DEFINE_ROW)
#undef ENGINE_USERS_DEFINE_ROW

// ---- the worked-out readings ----

std::int32_t PlayerProxy::GetAge() const {
    auto& user = Component<UserDataComponent>();
    if (user.Age == 0) user.Age = AgeReader.FullYears(user.Birthday, "player's birthday");
    return user.Age;
}

std::int32_t PlayerProxy::GetGameAge() const {
    auto& user = Component<UserDataComponent>();
    if (user.GameAge == 0) {
        user.GameAge = AgeReader.FullYears(user.GameBirthday, "player's game birthday");
    }
    if (user.GameAge == 0) user.GameAge = GetAge();
    return user.GameAge;
}

OptionalText PlayerProxy::GetFirstName() const {
    const auto& user = Component<UserDataComponent>();
    return HasText(user.GameNickname) ? user.GameNickname : user.FirstName;
}

OptionalText PlayerProxy::GetFullname() const {
    const auto& user = Component<UserDataComponent>();
    return HasText(user.GameNickname) ? user.GameNickname
                                      : OptionalText(JoinFullname(user.FirstName, user.LastName));
}

void PlayerProxy::SetFullname(OptionalText value) {
    // No text leaves the names as they are.
    if (!value) return;
    const auto pieces = SplitFullname(*value);
    SetFirstName(pieces[0]);
    if (pieces.size() >= 2) SetLastName(pieces[1]);
}

OptionalText PlayerProxy::GetGameCurrentLocation() const {
    auto& user = Component<UserDataComponent>();
    if (!HasText(user.GameCurrentLocation)) user.GameCurrentLocation = JoinLocation(user.City, user.Country);
    return user.GameCurrentLocation;
}

UserSex PlayerProxy::GetGameSex() const {
    const auto& user = Component<UserDataComponent>();
    return user.GameSex != UserSex::Unknown ? user.GameSex : user.Sex;
}

// ---- the setters with their own rules ----

void PlayerProxy::SetPayerInfo(PayerInfoData value) {
    auto& stored = Component<PlayerDataComponent>().PayerInfo;
    if (stored == value) return;
    stored = value;
    // The payer flags command works the segment flags out and sets the record again; that second
    // setting changes nothing more once the flags are settled, which ends the cycle.
    SendNotice(PlayerNoticeKey::ParsePayerInfo);
}

namespace {
std::vector<std::int32_t> IdsOf(const NotificationMapPtr& notifications) {
    std::vector<std::int32_t> ids;
    if (!notifications) return ids;
    ids.reserve(notifications->size());
    for (const auto& entry : *notifications) ids.push_back(entry.first);
    return ids;
}
}  // namespace

void PlayerProxy::SetUserNotifications(NotificationMapPtr value) {
    // Only a change in the set of ids counts (none counts as empty); then the given map itself is
    // stored and announced.
    auto& stored = Component<PlayerDataComponent>().UserNotifications;
    if (Engine::Utils::CompareUtil::AreTheSame(IdsOf(stored), IdsOf(value))) return;
    stored = value;
    SendPlayerNotice(PlayerNoticeKey::UserNotificationsChanged, value);
}

}  // namespace Engine::Users

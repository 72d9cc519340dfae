/*
 * Keeps one record per user other than the local player in a shared map keyed by id, and reads and
 * writes those records field by field. Data enters through AddData, which makes the entry when it
 * is missing and then merges the given fields through the setters. Whole-record reads hand out
 * clones, while field getters may work a missing value out of other fields, and the age and
 * location getters also write it back into the stored record. Once the map is gone, lookups report
 * nothing found, but AddData throws.
 */
#include "Engine/Users/API/AnotherPlayerProxy.h"

#include "Engine/Users/API/PropertyPattern.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine::Users {

AnotherPlayerProxy::AnotherPlayerProxy() : Proxy(std::make_shared<AnotherPlayerMap>()) {}

std::vector<std::string> AnotherPlayerProxy::GetKeys() const {
    std::vector<std::string> keys;
    // Without a map the caller gets an empty list, not the exception AddData raises.
    if (!Data) return keys;
    keys.reserve(Data->size());
    for (const auto& entry : *Data) keys.push_back(entry.first);
    return keys;
}

void AnotherPlayerProxy::AddData(const OptionalText& id, std::shared_ptr<UserData> value) {
    if (!HasText(id)) throw std::invalid_argument("Another user's data cannot be stored without an id");
    if (!value) throw std::invalid_argument("Another user's data cannot be stored from no user data");
    if (!Data) throw std::logic_error("Other users' data is gone: the proxy has been removed");
    // A new id first gets an entry with both components, so the merge below has fields to write
    // into. A known id keeps its entry, so a second call with the same id updates that record
    // instead of replacing it.
    if (!HasData(id)) (*Data)[*id] = GetNewData();
    UpdateData(id, value);
}

// Asks only that an id is given, where HasData also wants it to have text. A missing id or map
// gives false.
bool AnotherPlayerProxy::RemoveData(const OptionalText& id) {
    return id && Data && Data->erase(*id);
}

bool AnotherPlayerProxy::HasData(const OptionalText& id) const {
    return HasText(id) && Data && Data->contains(*id);
}

// HasData is asked first because StoredUser throws for an unknown id, while this method answers
// null.
std::shared_ptr<UserData> AnotherPlayerProxy::GetData(const OptionalText& id) const {
    return HasData(id) ? StoredUser(id)->Clone() : nullptr;
}

// The new record is not put into the map, so changes to it are lost unless it is passed to
// AddData.
std::shared_ptr<UserData> AnotherPlayerProxy::GetDataOrNew(const OptionalText& id) const {
    auto data = GetData(id);
    return data ? data : GetNewData();
}

std::shared_ptr<UserData> AnotherPlayerProxy::GetNewData() const {
    auto user = std::make_shared<UserData>();
    user->SetComponent(std::make_shared<UserDataComponent>(true));
    user->SetComponent(std::make_shared<AnotherPlayerDataComponent>(true));
    return user;
}

// An entry that holds a null pointer counts as not found. The result refers to the stored pointer
// itself, so do not keep it past the removal of that entry.
const std::shared_ptr<UserData>& AnotherPlayerProxy::StoredUser(const OptionalText& id) const {
    const std::shared_ptr<UserData>* user = (id && Data) ? Data->Find(*id) : nullptr;
    if (!user || !*user) throw UserNotFoundError(id);
    return *user;
}

// Goes through the setters so that each field follows its own rule for storing and announcing. The
// entry for the id must already exist, which AddData sees to.
void AnotherPlayerProxy::UpdateData(const OptionalText& id, const std::shared_ptr<UserData>& value) {
    // DaysAfterInstall is not merged: a stored user keeps the value its entry was made with.
    const auto user = value->GetOrAddComponent<UserDataComponent>();
    SetAge(id, user->Age);
    SetBirthday(id, user->Birthday);
    SetBrokerId(id, user->BrokerId);
    SetCanAskFor(id, user->CanAskFor);
    SetCanSendGift(id, user->CanSendGift);
    SetCity(id, user->City);
    SetCoins(id, user->Coins);
    SetCountry(id, user->Country);
    SetCredits(id, user->Credits);
    SetEmail(id, user->Email);
    SetExternalId(id, user->ExternalId);
    SetFirstName(id, user->FirstName);
    SetGameAge(id, user->GameAge);
    SetGameAvatar(id, user->GameAvatar);
    SetGameBirthday(id, user->GameBirthday);
    SetGameCountry(id, user->GameCountry);
    SetGameCurrentLocation(id, user->GameCurrentLocation);
    SetGameNickname(id, user->GameNickname);
    SetGameSex(id, user->GameSex);
    SetGameStatus(id, user->GameStatus);
    SetInvitedFriends(id, user->InvitedFriends);
    SetIsApp(id, user->IsApp);
    SetLastName(id, user->LastName);
    SetLevel(id, user->Level);
    SetLikes(id, user->Likes);
    SetLink(id, user->Link);
    SetNetwork(id, user->Network);
    SetNickname(id, user->Nickname);
    SetOnline(id, user->Online);
    SetPhotoSocial(id, user->PhotoSocial);
    SetPublicProfile(id, user->PublicProfile);
    SetRating(id, user->Rating);
    SetSex(id, user->Sex);
    SetVip(id, user->Vip);

    const auto another = value->GetOrAddComponent<AnotherPlayerDataComponent>();
    SetIsFriend(id, another->IsFriend);
}

// ---- the generated accessors ----

#define ENGINE_USERS_DEFINE_ROW(...) \
    ENGINE_USERS_DEFINE_ANOTHER_PLAYER_PROPERTY(AnotherPlayerProxy, AnotherPlayerNoticeKey, __VA_ARGS__)
// A row whose read or write is Custom generates nothing for that half, so its method must be
// defined by hand or the program will not link.
ENGINE_USERS_ANOTHER_PLAYER_PROPERTIES(ENGINE_USERS_DEFINE_ROW)
#undef ENGINE_USERS_DEFINE_ROW

// ---- the worked-out readings (each stored through the plain setter) ----

OptionalText AnotherPlayerProxy::GetFirstName(const OptionalText& id) const {
    const auto& user = Component<UserDataComponent>(id);
    return HasText(user.Nickname) ? user.Nickname : user.FirstName;
}

OptionalText AnotherPlayerProxy::GetFullname(const OptionalText& id) const {
    const auto& user = Component<UserDataComponent>(id);
    // With no game nickname and neither name stored, the result is a single space, not an absent
    // text.
    return HasText(user.GameNickname) ? user.GameNickname
                                      : OptionalText(JoinFullname(user.FirstName, user.LastName));
}

void AnotherPlayerProxy::SetFullname(const OptionalText& id, OptionalText value) {
    // No text leaves the names as they are.
    if (!value) return;
    // There is at least one piece even for an empty text, so the first index is valid. "Anna Lee"
    // sets both names, while "Anna" alone leaves the stored last name as it was.
    const auto pieces = SplitFullname(*value);
    SetFirstName(id, pieces[0]);
    if (pieces.size() >= 2) SetLastName(id, pieces[1]);
}

std::int32_t AnotherPlayerProxy::GetAge(const OptionalText& id) const {
    auto& user = Component<UserDataComponent>(id);
    // Zero means not known yet. The age is kept in the stored record without a notice, and a
    // birthday that yields 0 is tried again on the next call.
    if (user.Age == 0)
        user.Age = AgeReader.FullYears(user.Birthday, fmt::format("birthday of the user {0}", *id));
    return user.Age;
}

std::int32_t AnotherPlayerProxy::GetGameAge(const OptionalText& id) const {
    // Other users' game age comes from the social birthday, not the game birthday.
    auto& user = Component<UserDataComponent>(id);
    if (user.GameAge == 0)
        user.GameAge = AgeReader.FullYears(user.Birthday, fmt::format("birthday of the user {0}", *id));
    // With no readable birthday but a stored Age of 30, the step above leaves 0 and this one makes
    // the game age 30.
    if (user.GameAge == 0) user.GameAge = GetAge(id);
    return user.GameAge;
}

OptionalText AnotherPlayerProxy::GetGameCurrentLocation(const OptionalText& id) const {
    auto& user = Component<UserDataComponent>(id);
    // The joined text is assigned directly, not through the setter, so reading sends no notice.
    // Later calls return the kept text while the field has any.
    if (!HasText(user.GameCurrentLocation)) user.GameCurrentLocation = JoinLocation(user.City, user.Country);
    return user.GameCurrentLocation;
}

UserSex AnotherPlayerProxy::GetGameSex(const OptionalText& id) const {
    const auto& user = Component<UserDataComponent>(id);
    // The fallback is only returned, never stored, so the game sex stays Unknown and follows later
    // changes of Sex.
    return user.GameSex != UserSex::Unknown ? user.GameSex : user.Sex;
}

}  // namespace Engine::Users

/*
 * Builds, copies, compares and prints the records that hold a user's data. A user is a map of
 * components keyed by their runtime type, and cloning the user asks each component to clone
 * itself, so how deep a copy goes is decided component by component. Constructing a component with
 * false skips the defaults set here, which the clones use because they overwrite the fields
 * straight away. Message text is written through two small helpers that keep a missing value
 * distinct from an empty one.
 */
#include "Engine/Users/API/UserData.h"

#include "Platform/Text/AsciiJson.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cmath>
#include <type_traits>

namespace Engine::Users {

// ---- PayerInfoData ----

bool operator==(const PayerInfoData& a, const PayerInfoData& b) {
    bool same = true;
    // Walks the described public members, so a new field takes part in the comparison only once it
    // is listed in the class description.
    boost::mp11::mp_for_each<boost::describe::describe_members<PayerInfoData, boost::describe::mod_public>>(
        [&](auto member) {
            const auto& x = a.*member.pointer;
            const auto& y = b.*member.pointer;
            if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(x)>>) {
                // NaN counts as equal to NaN here. With plain == a record holding NaN would differ
                // from itself, and setting it back unchanged would look like a change each time.
                same = same && (x == y || (std::isnan(x) && std::isnan(y)));
            } else {
                same = same && x == y;
            }
        });
    return same;
}

// ---- UserDataComponent ----

UserDataComponent::UserDataComponent(bool setDefaultValues) {
    if (!setDefaultValues) return;
    // An empty text is not the same as none: comparisons tell them apart, and so does any code
    // testing the optional.
    Birthday = "";
    BrokerId = 1;
    CanAskFor = true;
    CanSendGift = true;
    City = "";
    Country = "";
    Email = "";
    ExternalId = std::string(UserDataDefaultValue::ExternalId);
    FirstName = "";
    GameAvatar = "";
    GameBirthday = "";
    GameCountry = std::string(UserDataDefaultValue::GameCountry);
    GameCurrentLocation = "";
    GameNickname = "";
    GameStatus = "";
    LastName = "";
    Level = 1;
    Likes = std::make_shared<LikeData>();
    Link = "";
    Network = "";
    Nickname = "";
    PhotoSocial = "";
    PublicProfile = true;
}

std::shared_ptr<IUserDataComponent> UserDataComponent::Clone() const {
    // Every field is a value or an immutable text, except Likes, which the copy shares.
    auto copy = std::make_shared<UserDataComponent>(false);
    *copy = *this;
    return copy;
}

// ---- PlayerDataComponent ----

PlayerDataComponent::PlayerDataComponent(bool setDefaultValues) {
    // With false the fields keep what their declarations give them, so the containers below are
    // not allocated.
    if (!setDefaultValues) return;
    AuthKey = "";
    AdditionalData = "";
    Currency = "";
    EmailVerified = "";
    EmailVerifiedDate = "";
    Items = std::make_shared<PlayerItemList>();
    Language = "en";
    LastVisit = "";
    Messages = std::make_shared<PlayerMessageMap>();
    PromosHistory = std::make_shared<PromosHistoryMap>();
    SocialNetworkConnected = true;
    SoundLevels = SoundLevelsData{100, 100, 100};
    UserNotifications = std::make_shared<NotificationMap>();
}

// The whole assignment has to come before the container copies; done afterwards, it would point
// the copy back at the original's containers.
std::shared_ptr<IUserDataComponent> PlayerDataComponent::Clone() const {
    auto copy = std::make_shared<PlayerDataComponent>(false);
    *copy = *this;
    // New containers holding copies of the records; what the records point to stays shared.
    copy->AbGroups = CopyOf(AbGroups);
    copy->Items = CopyOf(Items);
    copy->Messages = CopyOf(Messages);
    copy->PromosHistory = CopyOf(PromosHistory);
    copy->UserNotifications = CopyOf(UserNotifications);
    return copy;
}

// ---- AnotherPlayerDataComponent ----

AnotherPlayerDataComponent::AnotherPlayerDataComponent(bool) {}

std::shared_ptr<IUserDataComponent> AnotherPlayerDataComponent::Clone() const {
    auto copy = std::make_shared<AnotherPlayerDataComponent>(false);
    // Copied by name rather than by whole assignment, so a field added to this component needs its
    // own line here.
    copy->IsFriend = IsFriend;
    return copy;
}

// ---- UserData ----

UserData::UserData() : _components(std::make_shared<ComponentMap>()) {}

// A null map is replaced by an empty one, which lets Clone dereference the map without a check. A
// given map is kept, not copied, so the caller's pointer still reaches it.
UserData::UserData(std::shared_ptr<ComponentMap> components)
    : _components(components ? std::move(components) : std::make_shared<ComponentMap>()) {}

std::shared_ptr<UserData> UserData::Clone() const {
    auto components = std::make_shared<ComponentMap>();
    for (const auto& [key, component] : *_components) {
        // Null entries are dropped, so the clone can have fewer entries than the source.
        if (!component) continue;
        auto clone = component->Clone();
        // The key is taken from the clone's dynamic type, not from the source key; typeid on a
        // reference to a polymorphic object yields the most derived type. If two clones had the
        // same type, the later one would replace the earlier.
        const IUserDataComponent& made = *clone;
        (*components)[std::type_index(typeid(made))] = std::move(clone);
    }
    return std::make_shared<UserData>(std::move(components));
}

// ---- PlayerMessageData ----

namespace {

void WriteText(Platform::AsciiJsonWriter& json, const OptionalText& text) {
    if (text)
        json.String(*text);
    else
        json.Null();
}

// A null map gives null and an empty map gives an empty object; a map with key "a" and no value
// gives an object whose "a" is null.
void WriteTexts(Platform::AsciiJsonWriter& json, const std::shared_ptr<TextMap>& texts) {
    if (!texts) {
        json.Null();
        return;
    }
    json.BeginObject();
    for (const auto& [key, value] : *texts) {
        json.Key(key);
        WriteText(json, value);
    }
    json.EndObject();
}

}  // namespace

std::string PlayerMessageData::ToString() const {
    Platform::AsciiJsonWriter json;
    json.BeginObject();
    json.Key("id").Int(Id);
    json.Key("code");
    WriteText(json, Code);
    json.Key("type");
    WriteText(json, Type);
    json.Key("tokenId");
    WriteText(json, TokenId);
    json.Key("tokensValues");
    WriteTexts(json, TokensValues);
    json.Key("actions");
    WriteTexts(json, Actions);
    // The flags are written as the numbers 1 and 0, not as JSON true and false.
    json.Key("removable").Int(Removable ? 1 : 0);
    json.Key("global").Int(Global ? 1 : 0);
    json.Key("readed").Int(Read ? 1 : 0);
    json.Key("sendTime").Int(SendTime);
    json.Key("from");
    WriteText(json, From);
    json.EndObject();
    return json.Take();
}

}  // namespace Engine::Users

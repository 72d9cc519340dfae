#pragma once
// A user's data: a small container of data components keyed by component type. The engine's
// three components are below; the game adds its own beside them.
//
//     auto user = std::make_shared<UserData>();
//     user->SetComponent(std::make_shared<UserDataComponent>(true));
//     user->GetComponent<UserDataComponent>()->Coins = 10;
//     auto copy = user->Clone();  // shares Likes and raw values, copies the rest
//
// A component is built with `setDefaultValues`: true gives every field its default, false leaves
// every field zero, false or none (what Clone starts from). Fields are public: reading and
// writing one has no side effect.
#include "Engine/Users/API/UserDataRecords.h"
#include "Framework/Core/OrderedMap.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Engine::Users {

// What every component is: cloneable. Clone gives a new component of the same class.
class IUserDataComponent {
public:
    virtual ~IUserDataComponent() = default;
    virtual std::shared_ptr<IUserDataComponent> Clone() const = 0;
};

// The fields every user has.
class UserDataComponent : public IUserDataComponent {
public:
    explicit UserDataComponent(bool setDefaultValues);
    // A new component with the same values; the copy shares Likes with this one.
    std::shared_ptr<IUserDataComponent> Clone() const override;

    std::int32_t Age = 0;   // 0: no age (the proxies work it out from Birthday)
    OptionalText Birthday;  // year, month and day joined by "-"
    std::int32_t BrokerId = 0;
    bool CanAskFor = false;
    bool CanSendGift = false;
    OptionalText City;
    std::int32_t Coins = 0;
    OptionalText Country;
    std::int32_t Credits = 0;
    OptionalText Email;
    OptionalText ExternalId;
    OptionalText FirstName;
    std::int32_t GameAge = 0;  // 0: no age
    OptionalText GameAvatar;
    OptionalText GameBirthday;
    OptionalText GameCountry;
    OptionalText GameCurrentLocation;
    OptionalText GameNickname;
    UserSex GameSex = UserSex::Unknown;
    OptionalText GameStatus;
    std::int32_t InvitedFriends = 0;
    bool IsApp = false;
    OptionalText LastName;
    std::int32_t Level = 0;
    std::int32_t DaysAfterInstall = 0;
    std::shared_ptr<LikeData> Likes;
    OptionalText Link;
    OptionalText Network;  // "gst" for a guest
    OptionalText Nickname;
    bool Online = false;
    OptionalText PhotoSocial;
    bool PublicProfile = false;
    std::int32_t Rating = 0;
    UserSex Sex = UserSex::Unknown;
    std::int32_t Vip = 0;

    BOOST_DESCRIBE_CLASS(UserDataComponent, (),
                         (Age, Birthday, BrokerId, CanAskFor, CanSendGift, City, Coins, Country, Credits,
                          Email, ExternalId, FirstName, GameAge, GameAvatar, GameBirthday, GameCountry,
                          GameCurrentLocation, GameNickname, GameSex, GameStatus, InvitedFriends, IsApp,
                          LastName, Level, DaysAfterInstall, Likes, Link, Network, Nickname, Online,
                          PhotoSocial, PublicProfile, Rating, Sex, Vip),
                         (), ())
};

// The fields only the local player has.
class PlayerDataComponent : public IUserDataComponent {
public:
    explicit PlayerDataComponent(bool setDefaultValues);
    // A new component: new tables and list with copied records; the raw values in AbGroups and in
    // the items' Settings, and the two tables inside each message, are shared with this one.
    std::shared_ptr<IUserDataComponent> Clone() const override;

    std::shared_ptr<RawValueArray> AbGroups;  // kept and copied; no parser fills it
    OptionalText AuthKey;
    OptionalText AdditionalData;
    OptionalText Currency;
    std::int32_t DailyBonusCount = 0;
    OptionalText EmailVerified;
    OptionalText EmailVerifiedDate;
    std::shared_ptr<PlayerItemList> Items;
    OptionalText Language;
    OptionalText LastVisit;
    std::shared_ptr<PlayerMessageMap> Messages;  // by message id
    PayerInfoData PayerInfo;
    std::shared_ptr<PromosHistoryMap> PromosHistory;  // by promotion code
    bool RegistrationSession = false;
    bool SocialNetworkConnected = false;
    SoundLevelsData SoundLevels;
    std::int32_t Uid = 0;
    std::shared_ptr<NotificationMap> UserNotifications;  // by notification id
    Users::UserRole UserRole = Users::UserRole::Default;

    BOOST_DESCRIBE_CLASS(PlayerDataComponent, (),
                         (AbGroups, AuthKey, AdditionalData, Currency, DailyBonusCount, EmailVerified,
                          EmailVerifiedDate, Items, Language, LastVisit, Messages, PayerInfo, PromosHistory,
                          RegistrationSession, SocialNetworkConnected, SoundLevels, Uid, UserNotifications,
                          UserRole),
                         (), ())
};

// The one field only other users have.
class AnotherPlayerDataComponent : public IUserDataComponent {
public:
    explicit AnotherPlayerDataComponent(bool setDefaultValues);
    std::shared_ptr<IUserDataComponent> Clone() const override;

    bool IsFriend = false;

    BOOST_DESCRIBE_CLASS(AnotherPlayerDataComponent, (), (IsFriend), (), ())
};

// A user: one component per component type. A shared record (held by std::shared_ptr).
class UserData {
public:
    using ComponentMap = Quillon::OrderedMap<std::type_index, std::shared_ptr<IUserDataComponent>>;

    // A user with no components.
    UserData();
    // A user over the given map, which is wrapped, not copied (none counts as a new empty map).
    explicit UserData(std::shared_ptr<ComponentMap> components);

    // The component stored under T, or none.
    template <class T>
    std::shared_ptr<T> GetComponent() const {
        auto* found = _components->Find(std::type_index(typeid(T)));
        return found ? std::static_pointer_cast<T>(*found) : nullptr;
    }
    // Stores the component under T, replacing the one there.
    template <class T>
    void SetComponent(std::shared_ptr<T> component) {
        static_assert(std::is_base_of_v<IUserDataComponent, T>, "a component is an IUserDataComponent");
        (*_components)[std::type_index(typeid(T))] = std::move(component);
    }
    // The component stored under T; when there is none, a new one with default values (built
    // with `setDefaultValues` true) is stored first. What the parsers fill and the proxies merge.
    template <class T>
    std::shared_ptr<T> GetOrAddComponent() {
        auto component = GetComponent<T>();
        if (!component) {
            component = std::make_shared<T>(true);
            SetComponent(component);
        }
        return component;
    }
    template <class T>
    bool HasComponent() const {
        return _components->contains(std::type_index(typeid(T)));
    }
    // Whether one was stored under T (it is removed).
    template <class T>
    bool RemoveComponent() {
        return _components->erase(std::type_index(typeid(T)));
    }

    // A new user holding a clone of every component, each under its own class.
    std::shared_ptr<UserData> Clone() const;

    BOOST_DESCRIBE_CLASS(UserData, (), (), (), (_components))

private:
    std::shared_ptr<ComponentMap> _components;
};

}  // namespace Engine::Users

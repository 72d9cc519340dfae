#pragma once
// Other users' data by external id. Abstract: the game registers its subclass under
// IAnotherPlayerProxy, which adds its component to new users (GetNewData) and to the merge
// (UpdateData).
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Users/API/PlayerReadings.h"
#include "Framework/Core/OrderedMap.h"
#include "Framework/Patterns/Proxy.h"

#include <memory>
#include <string>
#include <utility>

namespace Engine::Users {

using AnotherPlayerMap = Quillon::OrderedMap<std::string, std::shared_ptr<UserData>>;

class AnotherPlayerProxy : public Quillon::Patterns::Proxy<std::shared_ptr<AnotherPlayerMap>>,
                           public IAnotherPlayerProxy {
public:
    std::vector<std::string> GetKeys() const override;
    void AddData(const OptionalText& id, std::shared_ptr<UserData> value) override;
    bool RemoveData(const OptionalText& id) override;
    bool HasData(const OptionalText& id) const override;
    std::shared_ptr<UserData> GetData(const OptionalText& id) const override;
    std::shared_ptr<UserData> GetDataOrNew(const OptionalText& id) const override;

    ENGINE_USERS_ANOTHER_PLAYER_PROPERTIES(ENGINE_USERS_OVERRIDE_ANOTHER_PLAYER_PROPERTY)

protected:
    // The record is a new, empty map.
    AnotherPlayerProxy();

    // A new user with a default UserDataComponent and a default AnotherPlayerDataComponent.
    virtual std::shared_ptr<UserData> GetNewData() const;
    // The merge of AddData: the engine's two components of `value` (defaults added to `value`
    // when missing) go through this proxy's setters for the id, field by field, in a fixed
    // order. A subclass runs this first, then merges its own.
    virtual void UpdateData(const OptionalText& id, const std::shared_ptr<UserData>& value);

    // The stored user under the id; UserNotFoundError when there is none.
    const std::shared_ptr<UserData>& StoredUser(const OptionalText& id) const;
    // The stored user's component of type T; UserNotFoundError when no user is stored under the
    // id, std::logic_error when the user has no such component.
    template <class T>
    T& Component(const OptionalText& id) const {
        auto component = StoredUser(id)->GetComponent<T>();
        if (!component) throw std::logic_error("The user \"" + *id + "\" has no " + Quillon::TypeName<T>());
        return *component;
    }

    // Sends `key` with PlayerNotice<T>{value, id}.
    template <class T>
    void SendPlayerNotice(const OptionalText& id, const Quillon::NoticeKey& key, const T& value) {
        SendNotice(key, PlayerNotice<T>(value, id));
    }
    template <class T>
    void SetIfChanged(const OptionalText& id, T& field, T value, const Quillon::NoticeKey& key) {
        if (field == value) return;
        field = value;
        SendPlayerNotice(id, key, value);
    }
    template <class T>
    void SetAlways(const OptionalText& id, T& field, T value, const Quillon::NoticeKey& key) {
        field = value;
        SendPlayerNotice(id, key, value);
    }

    // Ages of malformed birthdays, warned about once per user and value.
    mutable BirthdayAgeReader AgeReader;
};

}  // namespace Engine::Users

#pragma once
// The local player's data. Abstract: the game registers its subclass under IPlayerProxy, which
// adds its own component and properties and extends OnRegister, OnRemove and UpdateData.
//
// While registered the held user has one UserDataComponent and one PlayerDataComponent; every
// property reads or writes a field of one of them. Using a property outside that span raises
// std::logic_error.
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Users/API/PlayerReadings.h"
#include "Framework/Core/TypeKey.h"
#include "Framework/Patterns/Proxy.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine::Users {

class PlayerProxy : public Quillon::Patterns::Proxy<std::shared_ptr<UserData>>, public IPlayerProxy {
public:
    void SetData(std::shared_ptr<UserData> value) override;
    std::shared_ptr<UserData> GetData() const override;

    ENGINE_USERS_PLAYER_PROPERTIES(ENGINE_USERS_OVERRIDE_PLAYER_PROPERTY)

protected:
    // The held record is a new user without components until registration.
    PlayerProxy();

    // Adds a default UserDataComponent, then a default PlayerDataComponent.
    void OnRegister() override;
    // Removes them again, in the same order.
    void OnRemove() override;

    // The merge of SetData: the engine's two components of `value` (defaults added to `value`
    // when missing) go through this proxy's setters, field by field, in a fixed order, so each
    // setter sends its notice as it runs. A subclass runs this first, then merges its own.
    virtual void UpdateData(const std::shared_ptr<UserData>& value);

    // The held user's component of type T; std::logic_error when it has none.
    template <class T>
    T& Component() const {
        auto component = Data ? Data->GetComponent<T>() : nullptr;
        if (!component) {
            throw std::logic_error("The local player has no " + Quillon::TypeName<T>() +
                                   ": its properties work only while the proxy is registered");
        }
        return *component;
    }

    // Sends `key` with PlayerNotice<T>{value, the player's external id now}.
    template <class T>
    void SendPlayerNotice(const Quillon::NoticeKey& key, const T& value) {
        SendNotice(key, PlayerNotice<T>(value, Component<UserDataComponent>().ExternalId));
    }
    // Stores the value and announces it when it differs from the stored one.
    template <class T>
    void SetIfChanged(T& field, T value, const Quillon::NoticeKey& key) {
        if (field == value) return;
        field = value;
        SendPlayerNotice(key, value);
    }
    // Stores the value and announces it on every call.
    template <class T>
    void SetAlways(T& field, T value, const Quillon::NoticeKey& key) {
        field = value;
        SendPlayerNotice(key, value);
    }

    // Ages of malformed birthdays, warned about once per value.
    mutable BirthdayAgeReader AgeReader;
};

}  // namespace Engine::Users

#pragma once
// The payloads of the player features: the change notice of one field, and the raw server data
// handed to the parsers. All are value records.
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Users/API/UserData.h"

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include <memory>
#include <utility>

namespace Engine::Users {

// The new value of the field whose change is announced, and whose field it is. The engine sends
// T = std::int32_t, bool, OptionalText, std::shared_ptr<PlayerItemList>,
// std::shared_ptr<PlayerMessageMap> and std::shared_ptr<NotificationMap>; the game adds its own.
template <class T>
struct PlayerNotice {
    T Value{};
    OptionalText ExternalId;

    PlayerNotice() = default;
    PlayerNotice(T value, OptionalText externalId)
        : Value(std::move(value)), ExternalId(std::move(externalId)) {}

    BOOST_DESCRIBE_CLASS(PlayerNotice, (), (Value, ExternalId), (), ())
};

// A raw server dictionary (keys and values as the server sent them, in document order), never
// changed by the parsers.
using RawDictionary = std::shared_ptr<const boost::json::object>;

// The raw data and the copy of a user that the parsers write into.
struct RawUserDataNotice {
    RawDictionary RawData;
    std::shared_ptr<Users::UserData> UserData;

    BOOST_DESCRIBE_CLASS(RawUserDataNotice, (), (RawData, UserData), (), ())
};

// Another user's raw data and that user's external id.
struct RawAnotherPlayerDataNotice {
    RawDictionary RawData;
    OptionalText ExternalId;

    BOOST_DESCRIBE_CLASS(RawAnotherPlayerDataNotice, (), (RawData, ExternalId), (), ())
};

// Payloads of the notice tracking.
ENGINE_TRACKED(PlayerNotice<std::int32_t>)
ENGINE_TRACKED(PlayerNotice<bool>)
ENGINE_TRACKED(PlayerNotice<OptionalText>)
ENGINE_TRACKED(RawUserDataNotice)
ENGINE_TRACKED(RawAnotherPlayerDataNotice)

}  // namespace Engine::Users

#pragma once
// What the account switching commands share: the device's id, and the identity of an account
// as a switching reply's "userAuthData" gives it.
#include "Framework/Patterns/Communicator.h"

#include <boost/json/fwd.hpp>

#include <optional>
#include <string>

namespace Project::Setup {

// The device's UniqueDeviceId; nothing when the device facts are not registered.
std::optional<std::string> DeviceId(const Quillon::Patterns::Communicator& participant);

// "idExternal" and "authKey" set the player's ExternalId and AuthKey; "network" sets the common
// settings' Network and the player's Network. Each only when present.
void ApplyUserAuthData(const Quillon::Patterns::Communicator& participant,
                       const boost::json::object& authData);

// The reply's "userAuthData" when it is a dictionary, else null.
const boost::json::object* FindUserAuthData(const boost::json::object& body);

}  // namespace Project::Setup

#pragma once
// PLACEHOLDER (stands in until the social network feature is built; README, "Not built yet"): the
// social network's initialisation request and access token as the start-up and the account calls
// use them.
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>

#include <array>
#include <string>
#include <string_view>

namespace Engine::Facebook {

// The social network's application id and client token (a secret).
struct FacebookInitializeRequestNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"PrivateKey"};
    std::string AppId;
    std::string PrivateKey;
};
BOOST_DESCRIBE_STRUCT(FacebookInitializeRequestNotice, (), (AppId, PrivateKey))

struct FacebookAccessToken {
    std::string TokenString;
    std::string UserId;
};

// Payloads of the notice tracking.
ENGINE_TRACKED(FacebookInitializeRequestNotice)

}  // namespace Engine::Facebook

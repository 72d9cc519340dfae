#pragma once
// PLACEHOLDER (stands in until the social network feature is built; README, "Not built yet"): the
// social network's notice keys that the start-up sends or binds, with the values they have in
// that feature.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Facebook {

enum class FacebookNoticeKey : std::int32_t {
    ShowPreConnectToFacebook = 0,  // no payload: offer the guest to connect
    ConnectToFacebook = 3,         // no payload: the social network login
    InitializeRequest = 5,         // FacebookInitializeRequestNotice
    InitializeResponse = 6,        // bool: whether the SDK is initialised
    FriendsInfoLoaded = 16,        // the friends' external ids
};
BOOST_DESCRIBE_ENUM(FacebookNoticeKey, ShowPreConnectToFacebook, ConnectToFacebook, InitializeRequest,
                    InitializeResponse, FriendsInfoLoaded)

}  // namespace Engine::Facebook

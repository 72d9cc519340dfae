#pragma once
// PLACEHOLDER (stands in until the social network feature is built; README, "Not built yet"): the
// social network's notice keys that the start-up sends or binds, with the values they have in
// that feature.
#include <boost/describe/enum.hpp>

#include "Framework/Patterns/Notice.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Facebook {

enum class FacebookNoticeKey : std::int32_t {
    ShowPreConnectToFacebook = 0,  // no payload: offer the guest to connect
    ShowRequestPermission = 1,     // FacebookPermissionsRequestNotice: ask the player first
    DisconnectFacebook = 2,        // no payload: leave the connected social network account
    ConnectToFacebook = 3,         // no payload: the social network login
    FacebookConnected = 4,         // no payload: the account has been connected
    InitializeRequest = 5,         // FacebookInitializeRequestNotice
    InitializeResponse = 6,        // bool: whether the SDK is initialised
    CannotAuthorize = 9,           // no payload: the social login was cancelled
    FriendsInfoLoaded = 16,        // the friends' external ids
    PermissionsRequest = 20,       // FacebookPermissionsRequestNotice: ask the social network
    PurchaseRequest = 23,          // Billing::PurchaseDataPtr: open the social network's payment dialog
    ShareRequest = 25,             // std::string: share the link on the social network
};
BOOST_DESCRIBE_ENUM(FacebookNoticeKey, ShowPreConnectToFacebook, ShowRequestPermission, DisconnectFacebook,
                    ConnectToFacebook, FacebookConnected, InitializeRequest, InitializeResponse,
                    CannotAuthorize, FriendsInfoLoaded, PermissionsRequest, PurchaseRequest, ShareRequest)

// Permissions to ask the social network for, and the notice to send once they are granted.
struct FacebookPermissionsRequestNotice {
    std::optional<std::vector<std::string>> Permissions;
    std::optional<Quillon::Patterns::Notice> PendingNotice;
};
BOOST_DESCRIBE_STRUCT(FacebookPermissionsRequestNotice, (), (Permissions))

}  // namespace Engine::Facebook

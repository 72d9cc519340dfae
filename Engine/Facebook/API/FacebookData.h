#pragma once
// The social network's access token record and the notice payloads of the feature.
//
//     SendNotice(FacebookNoticeKey::PermissionsRequest,
//                FacebookPermissionsRequestNotice{{{"user_friends"}}, Notice(FacebookNoticeKey::GetFriendsRequest)});
//
// Secrets: the client token, every access token and every raw SDK result (profiles carry e-mail
// addresses, payments their signed requests) are SecretProperties, so the notice tracking writes
// them masked and the log (which goes whole into support requests) never holds them.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Patterns/Notice.h"
#include "Platform/Time/DateTime.h"

#include <boost/describe/class.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Facebook {

// The token in use: the SDK's, or the long-lived one the game server exchanged for it.
struct FacebookAccessToken {
    static constexpr std::array<std::string_view, 1> SecretProperties{"TokenString"};
    std::string TokenString;
    std::string UserId;
    Platform::DateTime ExpirationTime;
    std::vector<std::string> Permissions;
    std::optional<Platform::DateTime> LastRefresh;
};
BOOST_DESCRIBE_STRUCT(FacebookAccessToken, (), (TokenString, UserId, ExpirationTime, Permissions, LastRefresh))

// The social network's application id and client token (a secret).
struct FacebookInitializeRequestNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"PrivateKey"};
    std::string AppId;
    std::string PrivateKey;
};
BOOST_DESCRIBE_STRUCT(FacebookInitializeRequestNotice, (), (AppId, PrivateKey))

// Permissions to ask the social network for, and the notice to send once they are granted.
struct FacebookPermissionsRequestNotice {
    std::optional<std::vector<std::string>> Permissions;
    std::optional<Quillon::Patterns::Notice> PendingNotice;
};
BOOST_DESCRIBE_STRUCT(FacebookPermissionsRequestNotice, (), (Permissions))

// An app request (gift, help request, invitation) to friends by external id.
struct FacebookSendAppRequestNotice {
    std::vector<std::string> To;
    std::string RequestType;  // an AppRequestType, or empty
    std::string Message;
    std::string Title;
};
BOOST_DESCRIBE_STRUCT(FacebookSendAppRequestNotice, (), (To, RequestType, Message, Title))

// A raw SDK result text (none when the SDK gave nothing).
struct FacebookRawResult {
    static constexpr std::array<std::string_view, 1> SecretProperties{"Text"};
    std::optional<std::string> Text;
};
BOOST_DESCRIBE_STRUCT(FacebookRawResult, (), (Text))

// One page of friends: the raw result and the cursor it was asked with (none: the first page).
struct FacebookFriendsResult {
    static constexpr std::array<std::string_view, 1> SecretProperties{"Text"};
    std::optional<std::string> Text;
    std::optional<std::string> After;
};
BOOST_DESCRIBE_STRUCT(FacebookFriendsResult, (), (Text, After))

// A short-lived token to exchange for a long-lived one.
struct FacebookTokenNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"TokenString"};
    std::string TokenString;
};
BOOST_DESCRIBE_STRUCT(FacebookTokenNotice, (), (TokenString))

// App event parameters, in the order given.
using FacebookEventParameters = std::vector<std::pair<std::string, std::string>>;

ENGINE_TRACKED(FacebookAccessToken)
ENGINE_TRACKED(FacebookInitializeRequestNotice)
ENGINE_TRACKED(FacebookPermissionsRequestNotice)
ENGINE_TRACKED(FacebookSendAppRequestNotice)
ENGINE_TRACKED(FacebookRawResult)
ENGINE_TRACKED(FacebookFriendsResult)
ENGINE_TRACKED(FacebookTokenNotice)

}  // namespace Engine::Facebook

#pragma once
// PLACEHOLDER (stands in until the social network feature is built; README, "Not built yet"): the
// social network's initialisation request and access token as the start-up and the account calls
// use them.
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Facebook {

// The social network's application id and client token (a secret).
struct FacebookInitializeRequestNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"PrivateKey"};
    std::string AppId;
    std::string PrivateKey;
};
BOOST_DESCRIBE_STRUCT(FacebookInitializeRequestNotice, (), (AppId, PrivateKey))

// The kinds of app request (FacebookSendAppRequestNotice::RequestType).
struct AppRequestType {
    static constexpr const char* Invite = "invite";
    static constexpr const char* Send = "send";
    static constexpr const char* AskFor = "askfor";
};

// An app request to the recipients' external ids; RequestType is one of AppRequestType or none.
struct FacebookSendAppRequestNotice {
    FacebookSendAppRequestNotice() = default;
    FacebookSendAppRequestNotice(std::vector<std::string> to, std::optional<std::string> requestType,
                                 std::string message, std::string title)
        : To(std::move(to)), RequestType(std::move(requestType)), Message(std::move(message)),
          Title(std::move(title)) {}

    std::vector<std::string> To;
    std::optional<std::string> RequestType;
    std::string Message;
    std::string Title;
};
BOOST_DESCRIBE_STRUCT(FacebookSendAppRequestNotice, (), (To, RequestType, Message, Title))

struct FacebookAccessToken {
    std::string TokenString;
    std::string UserId;
};

// Payloads of the notice tracking.
ENGINE_TRACKED(FacebookInitializeRequestNotice)
ENGINE_TRACKED(FacebookSendAppRequestNotice)

}  // namespace Engine::Facebook

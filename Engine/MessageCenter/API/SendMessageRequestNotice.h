#pragma once
// The payload of the three send requests (SendMessageRequest, SendGiftRequest, AskForRequest): the
// message and its recipients' external ids joined by ",".
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Users/API/UserDataRecords.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Engine::MessageCenter {

struct SendMessageRequestNotice {
    SendMessageRequestNotice() = default;
    SendMessageRequestNotice(Users::PlayerMessageData message, std::string to)
        : Message(std::move(message)), To(std::move(to)) {}

    Users::PlayerMessageData Message;
    std::string To;
};
BOOST_DESCRIBE_STRUCT(SendMessageRequestNotice, (), (Message, To))

ENGINE_TRACKED(SendMessageRequestNotice)

}  // namespace Engine::MessageCenter

#pragma once
// One line of the room chat as the chat server sent it (the model's record; the views build
// their own display line from it).
#include "Platform/Time/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Project::Chat::Data {

struct ChatMessageData {
    std::int32_t Id = 0;
    std::string ExternalId;
    std::string Nickname;
    std::string Message;
    // The epoch plus the server's "date" seconds, UTC.
    Platform::DateTime Date = Platform::DateTime(1970, 1, 1, 0, 0, 0, Platform::DateTimeKind::Utc);
    friend bool operator==(const ChatMessageData&, const ChatMessageData&) = default;
};
BOOST_DESCRIBE_STRUCT(ChatMessageData, (), (Id, ExternalId, Nickname, Message, Date))

}  // namespace Project::Chat::Data

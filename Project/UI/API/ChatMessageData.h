#pragma once
// One display line of the chat views: the message id, its author, and the rich text to show.
// Two lines are equal when all three are: the views skip the lines they show already.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Project::UI::Data {

struct ChatMessageData {
    std::int32_t Id = 0;
    std::string ExternalId;
    std::string PreparedMessage;
    friend bool operator==(const ChatMessageData&, const ChatMessageData&) = default;
};
BOOST_DESCRIBE_STRUCT(ChatMessageData, (), (Id, ExternalId, PreparedMessage))

}  // namespace Project::UI::Data

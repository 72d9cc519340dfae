#pragma once
// One display line of the chat views: the message id, its author, and the rich text to show.
// Two lines are equal when all three are: the views skip the lines they show already.
#include <boost/describe/class.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Project::UI::Data {

struct ChatMessageData {
    std::int32_t Id = 0;
    std::string ExternalId;
    std::string PreparedMessage;
    friend bool operator==(const ChatMessageData&, const ChatMessageData&) = default;
};
BOOST_DESCRIBE_STRUCT(ChatMessageData, (), (Id, ExternalId, PreparedMessage))

// Over all three fields, so the views keep the lines they show in a set and check a whole update
// in one pass.
struct ChatMessageDataHash {
    std::size_t operator()(const ChatMessageData& line) const {
        const std::size_t a = std::hash<std::int32_t>{}(line.Id), b = std::hash<std::string>{}(line.ExternalId),
                          c = std::hash<std::string>{}(line.PreparedMessage);
        return a ^ (b * 31 + 0x9e3779b97f4a7c15ULL) ^ (c << 1);
    }
};

}  // namespace Project::UI::Data

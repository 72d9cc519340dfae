#pragma once
// What the message centre announces after a reply. The spellings of MessageSended and
// MessageReaded are the keys' names everywhere, so they stay.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::MessageCenter {

enum class MessageNoticeKey : std::int32_t {
    MessagesReceived = 0,  // Users::MessageMapPtr: the player's new messages (a copy)
    MessageSended = 1,     // no payload; nothing sends it
    MessageHandled = 2,    // std::int32_t: the message id
    MessageIgnored = 3,    // std::int32_t: the message id
    MessageReaded = 4,     // std::int32_t: the message id
};
BOOST_DESCRIBE_ENUM(MessageNoticeKey, MessagesReceived, MessageSended, MessageHandled, MessageIgnored,
                    MessageReaded)

}  // namespace Engine::MessageCenter

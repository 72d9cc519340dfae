#pragma once
// The catalogue of message definitions ("MessageList", keyed by definition id): filled from its
// data file at Initialize and from the game data's "messages" section; the list base's operations.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Engine/MessageCenter/API/MessageData.h"

#include <cstdint>

namespace Engine::MessageCenter {

class MessageListProxy : public DataLists::ListProxyBase<std::int32_t, MessageData> {
public:
    MessageListProxy() : ListProxyBase("MessageList") {}
};

}  // namespace Engine::MessageCenter

/*
 * Keeps the messages in a map ordered by id and copies them out in that order.
 */
#include "Project/Chat/Impl/Model/ChatProxies.h"

namespace Project::Chat {

void ChatProxy::AddMessage(const Data::ChatMessageData& message) {
    Data.try_emplace(message.Id, message);
}

void ChatProxy::RemoveMessage(std::int32_t messageId) {
    // With 103 held, erasing a held id leaves 102, and the loop drops the two lowest.
    Data.erase(messageId);
    while (Data.size() > MessagesLimit) Data.erase(Data.begin());
}

std::vector<Data::ChatMessageData> ChatProxy::GetData() const {
    std::vector<Data::ChatMessageData> list;
    list.reserve(Data.size());
    for (const auto& [id, message] : Data) list.push_back(message);
    return list;
}

}  // namespace Project::Chat

/*
 * Turns each message centre call into a Request built from its MessageCenterApiConfig entry and a
 * list of text values. The values carry no names, so their order matters: the recipient comes
 * before the message. Nothing is returned to the caller; replies are handled by the response
 * commands.
 */
#include "Engine/MessageCenter/Impl/Model/MessageCenterApiService.h"

namespace Engine::MessageCenter {

using Config = MessageCenterApiConfig;

void MessageCenterApiService::GetMessages() {
    Request(Config::GetMessages(), {});
}

void MessageCenterApiService::SendMessage(const std::string& to, const Users::PlayerMessageData& message) {
    Request(Config::SendMessage(), {to, message.ToString()});
}

void MessageCenterApiService::SendGift(const std::string& to, const Users::PlayerMessageData& message) {
    Request(Config::SendGift(), {to, message.ToString()});
}

void MessageCenterApiService::AskFor(const std::string& to, const Users::PlayerMessageData& message) {
    Request(Config::AskFor(), {to, message.ToString()});
}

void MessageCenterApiService::HandleMessage(std::int32_t messageId) {
    Request(Config::HandleMessage(), {std::to_string(messageId)});
}

void MessageCenterApiService::HandleMessages(const std::vector<std::int32_t>& messageIds) {
    std::string joined;
    for (const std::int32_t id : messageIds) {
        // The comma goes before every id but the first: 3, 7, 12 gives "3,7,12". Testing for empty
        // text is enough because std::to_string never yields an empty string.
        if (!joined.empty()) joined += ',';
        joined += std::to_string(id);
    }
    Request(Config::HandleMessages(), {joined});
}

void MessageCenterApiService::IgnoreMessage(std::int32_t messageId) {
    Request(Config::IgnoreMessage(), {std::to_string(messageId)});
}

void MessageCenterApiService::ReadMessage(std::int32_t messageId) {
    Request(Config::ReadMessage(), {std::to_string(messageId)});
}

}  // namespace Engine::MessageCenter

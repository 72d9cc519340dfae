#pragma once
// The message centre calls: the common form plus "ak" (also for a guest); a message travels as its
// JSON text (PlayerMessageData::ToString).
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/Users/API/UserDataRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::MessageCenter {

class MessageCenterApiService final : public Http::AuthKeyApiServiceBase<MessageCenterApiConfig> {
public:
    void GetMessages();
    void SendMessage(const std::string& to, const Users::PlayerMessageData& message);
    void SendGift(const std::string& to, const Users::PlayerMessageData& message);
    void AskFor(const std::string& to, const Users::PlayerMessageData& message);
    void HandleMessage(std::int32_t messageId);
    // "message_ids": the ids in decimal, in the given order, joined by "," ("" for none).
    void HandleMessages(const std::vector<std::int32_t>& messageIds);
    void IgnoreMessage(std::int32_t messageId);
    void ReadMessage(std::int32_t messageId);
};

}  // namespace Engine::MessageCenter

#pragma once
// The eight message centre calls of the game script. SendMessage, SendGift and AskFor post the same
// action with the same fields; their own notice keys bring each reply to its own response command.
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

namespace Engine::MessageCenter {

class MessageCenterApiConfig final
    : public Http::ApiConfigClass<MessageCenterApiConfig, Http::ApiMethod::Post, Http::ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(GetMessages, "get_messages")
    HEATHMOOR_API_CALL(SendMessage, "send_message", Http::RequestParameter::To,
                       Http::RequestParameter::Message)
    HEATHMOOR_API_CALL(SendGift, "send_message", Http::RequestParameter::To, Http::RequestParameter::Message)
    HEATHMOOR_API_CALL(AskFor, "send_message", Http::RequestParameter::To, Http::RequestParameter::Message)
    HEATHMOOR_API_CALL(HandleMessage, "handle_message", Http::RequestParameter::MessageId)
    HEATHMOOR_API_CALL(HandleMessages, "handle_messages", Http::RequestParameter::MessageIds)
    HEATHMOOR_API_CALL(IgnoreMessage, "ignore_message", Http::RequestParameter::MessageId)
    HEATHMOOR_API_CALL(ReadMessage, "read_message", Http::RequestParameter::MessageId)
};

}  // namespace Engine::MessageCenter

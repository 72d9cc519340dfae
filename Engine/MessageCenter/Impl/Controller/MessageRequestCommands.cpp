// The eight request commands: each hands its payload to the service.
#include "Engine/MessageCenter/Impl/Controller/MessageCenterCommands.h"
#include "Engine/MessageCenter/Impl/Model/MessageCenterApiService.h"

namespace Engine::MessageCenter {

void GetMessagesRequestCommand::Execute() {
    // Without the service the request is dropped silently: no call goes out, so no reply follows.
    // The other request commands do the same.
    if (auto service = GetService<MessageCenterApiService>()) service->GetMessages();
}

void SendMessageRequestCommand::Execute(const SendMessageRequestNotice& notice) {
    // Three commands share this notice type, and nothing in the notice says which call is meant;
    // the command bound to the notice key decides between message, gift and help request.
    if (auto service = GetService<MessageCenterApiService>()) service->SendMessage(notice.To, notice.Message);
}

void SendGiftRequestCommand::Execute(const SendMessageRequestNotice& notice) {
    if (auto service = GetService<MessageCenterApiService>()) service->SendGift(notice.To, notice.Message);
}

void AskForRequestCommand::Execute(const SendMessageRequestNotice& notice) {
    if (auto service = GetService<MessageCenterApiService>()) service->AskFor(notice.To, notice.Message);
}

void HandleMessageRequestCommand::Execute(const std::int32_t& messageId) {
    if (auto service = GetService<MessageCenterApiService>()) service->HandleMessage(messageId);
}

void HandleMessagesRequestCommand::Execute(const std::vector<std::int32_t>& messageIds) {
    // The whole list goes out as one call, not one per id. An empty list is not filtered here and
    // reaches the service as it is.
    if (auto service = GetService<MessageCenterApiService>()) service->HandleMessages(messageIds);
}

void IgnoreMessageRequestCommand::Execute(const std::int32_t& messageId) {
    if (auto service = GetService<MessageCenterApiService>()) service->IgnoreMessage(messageId);
}

void ReadMessageRequestCommand::Execute(const std::int32_t& messageId) {
    if (auto service = GetService<MessageCenterApiService>()) service->ReadMessage(messageId);
}

}  // namespace Engine::MessageCenter

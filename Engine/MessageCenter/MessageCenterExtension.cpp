/*
 * Wires the message centre into the application by registering its service and catalogue and tying
 * notice keys to commands. A request notice runs its request command, which calls
 * MessageCenterApiService; the reply comes back under the response key of the same config entry
 * and runs the matching response command. Three bindings stand outside these pairs: two fill the
 * catalogue, and the one on EveryMinute sends the GetMessages request notice, entering the first
 * pair again.
 */
#include "Engine/MessageCenter/MessageCenterExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/MessageCenter/Impl/Controller/MessageCenterCommands.h"
#include "Engine/MessageCenter/Impl/Model/MessageCenterApiService.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"

namespace Engine::MessageCenter {

// Both steps are virtual, so a derived extension can extend either one while this order,
// registrations before bindings, stays fixed.
void MessageCenterExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void MessageCenterExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddService<MessageCenterApiService>().AddProxy<MessageListProxy>();
}

// An override has to call this version as well, or the bindings below are lost.
void MessageCenterExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    using Config = MessageCenterApiConfig;
    // Request and response keys are both taken from the Config entry of the same call, so a new
    // call needs a line in each group.
    table.BindCommand<GetMessagesRequestCommand>(Config::GetMessages().RequestNoticeKey())
        .BindCommand<SendMessageRequestCommand>(Config::SendMessage().RequestNoticeKey())
        .BindCommand<SendGiftRequestCommand>(Config::SendGift().RequestNoticeKey())
        .BindCommand<AskForRequestCommand>(Config::AskFor().RequestNoticeKey())
        .BindCommand<HandleMessageRequestCommand>(Config::HandleMessage().RequestNoticeKey())
        .BindCommand<HandleMessagesRequestCommand>(Config::HandleMessages().RequestNoticeKey())
        .BindCommand<IgnoreMessageRequestCommand>(Config::IgnoreMessage().RequestNoticeKey())
        .BindCommand<ReadMessageRequestCommand>(Config::ReadMessage().RequestNoticeKey())
        .BindCommand<GetMessagesResponseCommand>(Config::GetMessages().ResponseNoticeKey())
        .BindCommand<SendMessageResponseCommand>(Config::SendMessage().ResponseNoticeKey())
        .BindCommand<SendGiftResponseCommand>(Config::SendGift().ResponseNoticeKey())
        .BindCommand<AskForResponseCommand>(Config::AskFor().ResponseNoticeKey())
        .BindCommand<HandleMessageResponseCommand>(Config::HandleMessage().ResponseNoticeKey())
        .BindCommand<HandleMessagesResponseCommand>(Config::HandleMessages().ResponseNoticeKey())
        .BindCommand<IgnoreMessageResponseCommand>(Config::IgnoreMessage().ResponseNoticeKey())
        .BindCommand<ReadMessageResponseCommand>(Config::ReadMessage().ResponseNoticeKey())
        .BindCommand<InitializeMessageListCommand>(App::ApplicationNoticeKey::Initialize)
        .BindCommand<ParseMessagesCommand>(App::ApplicationNoticeKey::ParseGameData)
        .BindCommand<UpdateMessagesCommand>(ServerTime::TimeNoticeKey::EveryMinute);
}

}  // namespace Engine::MessageCenter

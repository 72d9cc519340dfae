/*
 * Wires the chat as a loop of notices: a request notice runs a command that calls ChatApiService,
 * and the reply arrives as a response notice whose command passes it on. For messages, the ignore
 * list and the authorisation, that next step is a model notice, and its command writes one of the
 * two proxies. The poll joins the same loop by sending the request notice of GetMessages, so a
 * timed fetch takes the same path as one asked for by a view.
 */
#include "Project/Chat/ChatExtension.h"

#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Chat/Impl/Controller/ChatCallCommands.h"
#include "Project/Chat/Impl/Controller/ChatModelCommands.h"
#include "Project/Chat/Impl/Model/ChatApiService.h"
#include "Project/Chat/Impl/Model/ChatProxies.h"

namespace Project::Chat {

using Config = ChatApiConfig;

// Both keys of a call come from the same ChatApiConfig entry, and the commands send through these
// entries too. For example, a true ignore reply sends the GetIgnoredUsers request key, which
// reaches ChatGetIgnoredUsersRequestCommand through its binding here. Replacing a key at one end
// alone would break that link.
void ChatExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddService<ChatApiService>()
        .AddProxy<IChatProxy, ChatProxy>()
        .AddProxy<IChatBlackListProxy, ChatBlackListProxy>()
        .BindCommand<ChatAuthorizeRequestCommand>(Config::Authorize().RequestNoticeKey())
        .BindCommand<ChatSaveMessageRequestCommand>(Config::SaveMessage().RequestNoticeKey())
        .BindCommand<ChatGetMessagesRequestCommand>(Config::GetMessages().RequestNoticeKey())
        .BindCommand<ChatIgnoreUserRequestCommand>(Config::IgnoreUser().RequestNoticeKey())
        .BindCommand<ChatUnIgnoreUserRequestCommand>(Config::UnIgnoreUser().RequestNoticeKey())
        .BindCommand<ChatReportUserRequestCommand>(Config::ReportUser().RequestNoticeKey())
        .BindCommand<ChatBlockUserRequestCommand>(Config::BlockUser().RequestNoticeKey())
        .BindCommand<ChatGetIgnoredUsersRequestCommand>(Config::GetIgnoredUsers().RequestNoticeKey())
        .BindCommand<ChatAuthorizeResponseCommand>(Config::Authorize().ResponseNoticeKey())
        .BindCommand<ChatSaveMessageResponseCommand>(Config::SaveMessage().ResponseNoticeKey())
        .BindCommand<ChatGetMessagesResponseCommand>(Config::GetMessages().ResponseNoticeKey())
        .BindCommand<ChatIgnoreUserResponseCommand>(Config::IgnoreUser().ResponseNoticeKey())
        .BindCommand<ChatUnIgnoreUserResponseCommand>(Config::UnIgnoreUser().ResponseNoticeKey())
        .BindCommand<ChatReportUserResponseCommand>(Config::ReportUser().ResponseNoticeKey())
        .BindCommand<ChatBlockUserResponseCommand>(Config::BlockUser().ResponseNoticeKey())
        .BindCommand<ChatGetIgnoredUsersResponseCommand>(Config::GetIgnoredUsers().ResponseNoticeKey())
        .BindCommand<ParseChatMessagesCommand>(ChatNoticeKey::ParseMessages)
        .BindCommand<ParseBlackListCommand>(BlackListNoticeKey::ParseBlackList)
        .BindCommand<ChatAuthorizationCommand>(ChatNoticeKey::Authorization)
        .BindCommand<UpdateChatMessagesCommand>(Engine::ServerTime::TimeNoticeKey::EverySecond);
}

}  // namespace Project::Chat

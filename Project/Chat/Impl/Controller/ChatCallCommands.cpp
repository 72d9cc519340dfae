/*
 * Sits between the chat's notices and ChatApiService: the request half unpacks a payload into a
 * service call, the response half reads a reply and may send the next notice. Replies with a JSON
 * body go through the base's OnResponse and OnFailure, while the ignore and ignore-list replies
 * are read as raw text and so check for errors and null themselves. Nothing here writes the model;
 * the notices leave that to other commands.
 */
#include "Project/Chat/Impl/Controller/ChatCallCommands.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Text/Unicode.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Chat/Impl/Model/ChatApiService.h"

#include <boost/json/object.hpp>

namespace Project::Chat {
namespace {

using Engine::Utils::Log;

// The warning of a reply with an error code, written for the command that read it.
bool WarnedError(const Quillon::Patterns::Command& command, const Engine::Http::HttpResponsePtr& response) {
    // A null response returns false, just like a reply without an error, so each caller has to
    // test the pointer again before it reads the text.
    if (!response || !response->Error.HasError()) return false;
    // The name comes from the object's dynamic type, so an error on an un-ignore reply is logged
    // under ChatUnIgnoreUserResponseCommand although the code that runs belongs to its base class.
    Log::Warn(response->Error.ToString(), Quillon::TypeKey::OfDynamic(typeid(command)).Name() + ".cpp",
              "Execute");
    return true;
}

}  // namespace

void ChatAuthorizeRequestCommand::Execute(const std::string& nickname) {
    if (auto service = GetService<ChatApiService>()) service->Authorize(nickname);
}

void ChatSaveMessageRequestCommand::Execute(const std::string& message) {
    // "  hi  " is sent as "hi", while "   " trims to nothing and makes no call.
    const auto trimmed = Platform::Unicode::Trim(message);
    if (trimmed.empty()) return;
    if (auto service = GetService<ChatApiService>()) service->SaveMessage(std::string(trimmed));
}

void ChatGetMessagesRequestCommand::Execute() {
    if (auto service = GetService<ChatApiService>()) service->GetMessages();
}

void ChatIgnoreUserRequestCommand::Execute(const std::string& externalId) {
    if (auto service = GetService<ChatApiService>()) service->IgnoreUser(externalId);
}

void ChatUnIgnoreUserRequestCommand::Execute(const std::string& externalId) {
    if (auto service = GetService<ChatApiService>()) service->UnIgnoreUser(externalId);
}

void ChatReportUserRequestCommand::Execute(const ChatReportNotice& notice) {
    if (auto service = GetService<ChatApiService>()) service->ReportUser(notice.ExternalId, notice.MessageId);
}

void ChatBlockUserRequestCommand::Execute(const std::string& externalId) {
    if (auto service = GetService<ChatApiService>()) service->BlockUser(externalId, ChatBlockTime::Day);
}

void ChatGetIgnoredUsersRequestCommand::Execute() {
    if (auto service = GetService<ChatApiService>()) service->GetIgnoredUsers();
}

void ChatAuthorizeResponseCommand::OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse&) {
    // The member's presence counts, not its value: {"id":0} authorises.
    SendNotice(ChatNoticeKey::Authorization, body.contains("id"));
}

// A failed call also clears the stored flag, so the poll stops until a later authorisation
// succeeds.
void ChatAuthorizeResponseCommand::OnFailure(const Engine::Http::HttpResponsePtr&) {
    SendNotice(ChatNoticeKey::Authorization, false);
}

void ChatSaveMessageResponseCommand::OnResponse(const boost::json::object& body,
                                                const Engine::Http::HttpResponse&) {
    SendNotice(ChatNoticeKey::ParseMessages, Engine::App::GameData(body));
}

void ChatIgnoreUserResponseCommand::Execute(const Engine::Http::HttpResponsePtr& response) {
    // The error test comes first, so that the text of an error reply is not taken for a boolean.
    if (WarnedError(*this, response)) return;
    // "false", "False", "0" and an empty text (a transport failure) read false.
    if (response && Engine::Utils::ConvertUtil::ToBoolean(response->ResponseText))
        SendNotice(ChatApiConfig::GetIgnoredUsers().RequestNoticeKey());
}

void ChatReportUserResponseCommand::OnResponse(const boost::json::object&, const Engine::Http::HttpResponse&) {
    Engine::UI::SystemMessageData message;
    message.Type = Engine::UI::SystemMessageType::Message;
    message.TitleTerm = "Message";
    message.MessageTerm = "chatReportedMessage";
    message.YesTerm = "CONTINUE";
    SendNotice(Engine::UI::UINoticeKey::ShowSystemMessage, message);
}

void ChatGetIgnoredUsersResponseCommand::Execute(const Engine::Http::HttpResponsePtr& response) {
    if (WarnedError(*this, response)) return;
    // An empty text counts as an error, since an ignore list without entries still has a JSON
    // text, "[]".
    if (!response || response->ResponseText.empty()) {
        Log::Error("Response is null", Quillon::TypeKey::OfDynamic(typeid(*this)).Name() + ".cpp", "Execute");
        return;
    }
    SendNotice(BlackListNoticeKey::ParseBlackList, response->ResponseText);
}

}  // namespace Project::Chat

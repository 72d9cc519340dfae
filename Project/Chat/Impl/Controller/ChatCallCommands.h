#pragma once
// The request and response commands of the eight chat calls. A request command hands its
// payload to ChatApiService; a response command reads the reply and turns it into a notice:
//   auth          Authorization: true when the body has an "id" member (its value is not read);
//                 false on an error, a missing body or a transport failure
//   saveMessage,
//   getMessages   ParseMessages with the body
//   ignoreUser,
//   unIgnoreUser  the reply text as a loose boolean; true fetches the ignore list again
//   reportUser    the "chatReportedMessage" system message
//   blockUser     nothing
//   getIgnoredUsers  ParseBlackList with the reply text
// An error code is one warning line and nothing else (but "auth" still sends false).
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Chat/API/ChatApiConfig.h"

#include <string>

namespace Project::Chat {

class ChatAuthorizeRequestCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& nickname) override;
};
// Trims Unicode white space at both ends; a blank message is dropped without a line.
class ChatSaveMessageRequestCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& message) override;
};
class ChatGetMessagesRequestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class ChatIgnoreUserRequestCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& externalId) override;
};
class ChatUnIgnoreUserRequestCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& externalId) override;
};
class ChatReportUserRequestCommand final : public Quillon::Patterns::CustomCommand<ChatReportNotice> {
public:
    void Execute(const ChatReportNotice& notice) override;
};
// Always for a day.
class ChatBlockUserRequestCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& externalId) override;
};
class ChatGetIgnoredUsersRequestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ChatAuthorizeResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
    void OnFailure(const Engine::Http::HttpResponsePtr& response) override;
};
// Both message replies: a body of messages to parse.
class ChatSaveMessageResponseCommand : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};
class ChatGetMessagesResponseCommand final : public ChatSaveMessageResponseCommand {};
// Both ignore replies: the text, not a body.
class ChatIgnoreUserResponseCommand : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
public:
    void Execute(const Engine::Http::HttpResponsePtr& response) override;
};
class ChatUnIgnoreUserResponseCommand final : public ChatIgnoreUserResponseCommand {};
class ChatReportUserResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};
class ChatBlockUserResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object&, const Engine::Http::HttpResponse&) override {}
};
class ChatGetIgnoredUsersResponseCommand final
    : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
public:
    void Execute(const Engine::Http::HttpResponsePtr& response) override;
};

}  // namespace Project::Chat

#pragma once
// The message centre's commands: one request command per call (each hands its payload to
// MessageCenterApiService), one response command per call (each reads the reply into the player's
// messages or the other players' gift and help flags, then announces what changed), and the
// catalogue's two fill commands and the once-a-minute refresh.
//
// Every response command but SendMessageResponseCommand stops at a server error (a Warn line) and
// at a missing reply ("Response is null" where the body is read, "Raw text of response is null"
// where the raw text is). A handle, ignore or read reply whose text, double quotes removed, is no
// whole number, and a multi-handle key that is no number, leave the messages as they were with one
// Warn line and no notice.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Engine/MessageCenter/API/MessageListProxy.h"
#include "Engine/MessageCenter/API/SendMessageRequestNotice.h"
#include "Framework/Patterns/Command.h"
#include "Platform/Time/DateTime.h"

#include <cstdint>
#include <vector>

namespace Engine::MessageCenter {

// Requests.
class GetMessagesRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class SendMessageRequestCommand : public Quillon::Patterns::CustomCommand<SendMessageRequestNotice> {
public:
    void Execute(const SendMessageRequestNotice& notice) override;
};
class SendGiftRequestCommand : public Quillon::Patterns::CustomCommand<SendMessageRequestNotice> {
public:
    void Execute(const SendMessageRequestNotice& notice) override;
};
class AskForRequestCommand : public Quillon::Patterns::CustomCommand<SendMessageRequestNotice> {
public:
    void Execute(const SendMessageRequestNotice& notice) override;
};
class HandleMessageRequestCommand : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& messageId) override;
};
class HandleMessagesRequestCommand : public Quillon::Patterns::CustomCommand<std::vector<std::int32_t>> {
public:
    void Execute(const std::vector<std::int32_t>& messageIds) override;
};
class IgnoreMessageRequestCommand : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& messageId) override;
};
class ReadMessageRequestCommand : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& messageId) override;
};

// The reply replaces the player's messages whole (MessagesChanged), then MessagesReceived goes out
// with a copy. An entry that is not an object or has no "id" is skipped; an entry whose text field
// holds no text, whose number or flag cannot be converted, or whose id repeats gives up the reply.
class GetMessagesResponseCommand : public Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Http::HttpResponse& response) override;
};

// Ignores its reply, failed or not.
class SendMessageResponseCommand : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr&) override {}
};

// The reply maps recipients to whether the message went: each one marked true (JSON true, a
// non-zero number, "true" in any case) that the other-player store holds has CanSendGift cleared.
class SendGiftResponseCommand : public Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Http::HttpResponse& response) override;
};
// The same for CanAskFor.
class AskForResponseCommand : public Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Http::HttpResponse& response) override;
};

// The raw text is the id: the message is removed, the messages written back (also when it was not
// there), then MessageHandled with the id and UpdatePlayer false.
class HandleMessageResponseCommand : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};
// The body's keys are the ids taken: MessageHandled for each (an empty key skipped), then the
// messages without them written back once, then UpdatePlayer false.
class HandleMessagesResponseCommand : public Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Http::HttpResponse& response) override;
};
// As the single handle, with MessageIgnored and no UpdatePlayer.
class IgnoreMessageResponseCommand : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};
// The message of the id gets Read set (nothing else changes), the messages are written back, then
// MessageReaded with the id.
class ReadMessageResponseCommand : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};

// The catalogue's data file, at Initialize.
class InitializeMessageListCommand final : public DataLists::InitializeListCommand<MessageListProxy> {};

// The game data's "messages" section into the catalogue (in memory only; a definition replaces the
// one of its id).
class ParseMessagesCommand : public Quillon::Patterns::CustomCommand<App::GameData> {
public:
    void Execute(const App::GameData& gameData) override;
    static void Parse(const App::GameData* gameData, MessageListProxy& list);
};

// EveryMinute: asks for the player's messages.
class UpdateMessagesCommand : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime&) override;
};

}  // namespace Engine::MessageCenter

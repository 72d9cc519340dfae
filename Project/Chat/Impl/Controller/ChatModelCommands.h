#pragma once
// The commands that fill the chat model, and the poll.
//   ChatAuthorizationCommand   Authorization: stores the flag (the open chat views ask for the
//                              messages themselves)
//   ParseChatMessagesCommand   ParseMessages: merges each member that is an object; member
//                              names are not read; a held id keeps its first version
//   ParseBlackListCommand      ParseBlackList: a JSON array of ids replaces the ignore list,
//                              fetches the users not known yet and sends BlackListReceived
//   UpdateChatMessagesCommand  EverySecond: "ChatGetMessagesRequest" at every tenth second of
//                              the server clock while a round scene is shown and the player is
//                              authorised
// A message whose "id" or "date" is not a number (or an id beyond 32 bits) and an ignore-list
// element that is not a text are skipped with one warning naming the key; the rest is read.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Framework/Patterns/Command.h"
#include "Platform/Time/DateTime.h"

#include <boost/json/object.hpp>

#include <string>

namespace Project::Chat {

class ChatAuthorizationCommand final : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& authorized) override;
};

class ParseChatMessagesCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& body) override;
};

class ParseBlackListCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& replyText) override;
};

class UpdateChatMessagesCommand final : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime& now) override;
};

}  // namespace Project::Chat

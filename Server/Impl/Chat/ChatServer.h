#pragma once
// The chat server: its state (one channel of lines per language, who is authorised with which
// session, ignore lists, blocks and reports) and the handling of one form. Every call carries
// "act", "authKey", "idExternal", "network" and "lang"; the session must be the live one of the
// account "idExternal", and every act but "auth" needs an "auth" of that same session first.
//   auth             "nickName" (not blank; no length cap: it is the account's first name)
//                    -> {"id": N}
//   saveMessage      "message" (1 to 256 characters once trimmed; refused while blocked)
//                    -> like getMessages
//   getMessages      -> the channel's last 50 lines, keyed by id text, without ignored authors
//   ignoreUser, unIgnoreUser  "ignoredId" -> the text true when the list changed, else false
//   getIgnoredUsers  -> a JSON array of ids in the order they were added
//   reportUser       "reportId", "messageId": a line of that author -> {"reported": 1}
//   blockUser        "blockedId", "blockTime" HOUR/DAY/MONTH; administrators only ("admin" 1 on
//                    the calling account) -> {"blocked": 1}
// A refused call answers the game server's error envelope with status 200. Each channel starts
// with three seeded lines by two seeded authors, whose profiles the account store holds.
// Runs under the server state's mutex, like every part of it.
#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/Game/GameAction.h"
#include "Server/Impl/ServerState.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Server::Chat {

struct ChatLine {
    std::int64_t id = 0;
    std::string externalId;
    std::string nickName;
    std::string message;
    std::int64_t date = 0;
};

class ChatServer {
public:
    static constexpr std::size_t kReplyLines = 50;
    static constexpr std::size_t kMaxMessageLength = 256;

    explicit ChatServer(ServerState& state);

    Game::ActionReply Handle(const std::optional<Platform::Http::FormFields>& fields);

    // The test controls: a line from anyone; every channel emptied (seeds included).
    void AddLine(const std::string& lang, std::string externalId, std::string nickName, std::string message);
    void Clear();

private:
    struct Member {
        std::string sessionHash;
        std::string nickName;
        std::vector<std::string> ignored;
    };
    struct Report {
        std::string reporter;
        std::string reported;
        std::int64_t messageId = 0;
    };

    std::deque<ChatLine>& Channel(const std::string& lang);
    std::string Lines(const std::string& lang, const Member& reader);

    ServerState& _state;
    std::map<std::string, std::deque<ChatLine>> _channels;
    std::map<std::string, Member> _members;         // by external id
    std::map<std::string, std::int64_t> _blocks;    // external id -> blocked until (unix seconds)
    std::vector<Report> _reports;
    std::int64_t _nextId = 1;
    bool _seeded = true;
};

}  // namespace Server::Chat

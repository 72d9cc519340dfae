#pragma once
// The message centre's inbox of an account (Account::inbox):
//   "messages": id text -> message {"id", "code", "type", "tokenId", "tokensValues", "actions",
//               "removable", "global", "readed", "SendTime", "from"}, in arrival order;
//   "nextId":   the next message id of this inbox (ids are never reused, so a taken id stays taken);
//   "taken":    id text -> true for every message the account has taken (handled), so a replay of
//               a handle call pays nothing more but still names the id;
//   "sent":     "<code>|<recipient>" -> the server-clock UTC day the account last sent that code
//               to that recipient (one gift and one help request per friend per day).
// Narrow header: only the server's action and test route files include it.
#include "Server/Impl/Accounts/AccountStore.h"

#include <boost/json.hpp>

#include <cstdint>
#include <string_view>

namespace Server::Game {

// Puts a copy of `message` in the account's inbox under a new id, with "SendTime" `now`, the
// missing keys of a message filled with their defaults (texts null, flags 0). Answers the new id.
std::int64_t DeliverMessage(Accounts::Account& to, const boost::json::object& message, std::int64_t now);

// Whether `sender` has sent `code` to `recipient` on the UTC day of `now`.
bool SentToday(const Accounts::Account& sender, std::string_view code, std::string_view recipient,
               std::int64_t now);

// The inbox's messages (an empty object when there are none).
boost::json::object InboxMessages(const Accounts::Account& account);

}  // namespace Server::Game

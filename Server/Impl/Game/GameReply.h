#pragma once
// The reply envelopes of the game server, for the action files (Boost.JSON stays in here and in
// the .cpp files that include it). A good reply is one JSON object holding the call's keys at its
// top level; a refused call answers {"error":{"responseName","code","message","customMessage"}}
// with HTTP 200, which the client reads as a reply with an error code, not as a lost connection.
#include "Server/Impl/Game/GameAction.h"

#include <boost/json.hpp>

#include <string_view>

namespace Server::Game {

ActionReply SuccessReply(const boost::json::object& body);
ActionReply ErrorReply(std::string_view code, std::string_view message, std::string_view responseName = {},
                       std::string_view customMessage = {}, int status = 200);

// Error codes of the envelopes the router itself answers.
namespace ErrorCode {
inline constexpr const char* kBadForm = "BAD_FORM";
inline constexpr const char* kDuplicateParameter = "DUPLICATE_PARAMETER";
inline constexpr const char* kMissingParameter = "MISSING_PARAMETER";
inline constexpr const char* kUnknownAction = "UNKNOWN_ACTION";
inline constexpr const char* kUnknownScript = "UNKNOWN_SCRIPT";
inline constexpr const char* kMethodNotAllowed = "METHOD_NOT_ALLOWED";
inline constexpr const char* kInternalError = "INTERNAL_ERROR";
}  // namespace ErrorCode

}  // namespace Server::Game

/*
 * Turns JSON objects into action replies; an error is wrapped under a single "error" key and then
 * serialised the same way as a good body.
 */
#include "Server/Impl/Game/GameReply.h"

namespace Server::Game {

ActionReply SuccessReply(const boost::json::object& body) {
    ActionReply reply;
    reply.body = boost::json::serialize(body);
    return reply;
}

ActionReply ErrorReply(std::string_view code, std::string_view message, std::string_view responseName,
                       std::string_view customMessage, int status) {
    boost::json::object error;
    error["responseName"] = responseName;
    error["code"] = code;
    error["message"] = message;
    error["customMessage"] = customMessage;
    ActionReply reply = SuccessReply(boost::json::object{{"error", std::move(error)}});
    // Set afterwards, because SuccessReply leaves the status at its default.
    reply.status = status;
    return reply;
}

}  // namespace Server::Game

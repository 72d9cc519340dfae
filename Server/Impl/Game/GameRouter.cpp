/*
 * Takes a script call through form, action and parameter checks, then runs the handler found in
 * the registry that the constructor fills. The checks stop at the first failure and need no lock
 * on the state. Handlers share that state, so each runs under its mutex.
 */
#include "Server/Impl/Game/GameRouter.h"

#include "Server/Impl/Game/GameReply.h"

#include <iostream>
#include <set>
#include <stdexcept>

namespace Server::Game {

GameRouter::GameRouter(ServerState& state) : _state(state) {
    RegisterGameActions(_registry);
}

bool GameRouter::IsScript(std::string_view script) {
    return script == Script::kSetup || script == Script::kGame || script == Script::kBilling ||
           script == Script::kGeneral;
}

std::string_view GameRouter::LastField(std::string_view script) {
    return script == Script::kSetup ? "decode" : "ak";
}

ActionReply GameRouter::Handle(std::string_view script, const std::optional<FormFields>& fields) {
    if (!fields) return ErrorReply(ErrorCode::kBadForm, "The request body is not a well-formed form");

    ActionRequest request{std::string(script), {}, *fields};
    // Holds views into request.fields, which must stay unchanged while this set is in use.
    std::set<std::string_view> names;
    for (const auto& [name, value] : request.fields)
        if (!names.insert(name).second)
            return ErrorReply(ErrorCode::kDuplicateParameter, "Form field \"" + name + "\" is sent twice");
    // A missing "action" becomes empty text here and is refused in the common-field loop, before
    // the registry lookup.
    request.action = request.Field("action").value_or("");
    const auto missing = [&](std::string_view name) {
        return ErrorReply(ErrorCode::kMissingParameter, "Missing form field \"" + std::string(name) + "\"",
                          request.action);
    };

    for (const char* name : kCommonFields)
        if (!names.contains(name)) return missing(name);
    const ActionDefinition* definition = _registry.Find(script, request.action);
    if (!definition)
        return ErrorReply(ErrorCode::kUnknownAction,
                          "Unknown action \"" + request.action + "\" of " + std::string(script),
                          request.action);
    for (const auto& name : definition->parameters)
        if (!names.contains(name)) return missing(name);
    // Checked last: a setup call lacking both an action parameter and "decode" is told of the
    // parameter.
    if (!names.contains(LastField(script))) return missing(LastField(script));

    try {
        // Scoped to the try block, so a throw releases the mutex before the catch logs and builds
        // the reply.
        std::lock_guard lock(_state.mutex);
        return definition->handler(request, _state);
    } catch (const std::exception& e) {
        std::cerr << "heathmoor-server: action " << request.action << " failed: " << e.what() << std::endl;
        return ErrorReply(ErrorCode::kInternalError, e.what(), request.action, {}, 500);
    }
}

}  // namespace Server::Game

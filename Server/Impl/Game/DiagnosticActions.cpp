// A call of the game script that changes nothing and answers with what it received: the
// client's request layer is checked against it end to end (form order, envelopes, retries).
#include "Server/Impl/Game/GameReply.h"

namespace Server::Game {
namespace {

ActionReply Echo(const ActionRequest& request, ServerState&) {
    boost::json::array fields;
    for (const auto& [name, value] : request.fields) fields.push_back(boost::json::array{name, value});
    return SuccessReply({{"action", request.action}, {"fields", std::move(fields)}});
}

}  // namespace

void RegisterDiagnosticActions(GameActionRegistry& registry) {
    for (const char* script : {Script::kGame, Script::kGeneral, Script::kBilling})
        registry.Add({script, "echo", {}, &Echo});
}

}  // namespace Server::Game

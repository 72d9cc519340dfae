// Calls of the setup script that carry the client through start-up.
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/GameReply.h"

namespace Server::Game {
namespace {

// The same version bounds as the settings reply gives.
ActionReply GetClientVersions(const ActionRequest& request, ServerState& state) {
    return SuccessReply({{"VERSIONS_INFO", state.Part<GameContent>().Versions(request)}});
}

}  // namespace

void RegisterSetupActions(GameActionRegistry& registry) {
    registry.Add({Script::kSetup, "getClientVersions", {}, &GetClientVersions});
}

}  // namespace Server::Game

// The loading and funnel steps of a client's start ("lt"), signed with the loading log id and
// signature that the settings reply handed out.
#include "Server/Impl/Accounts/ServerSecrets.h"
#include "Server/Impl/Game/AccountCalls.h"

namespace Server::Game {
namespace {

constexpr std::size_t kMaxStep = 1024;

// The first steps are sent before the guest login, so an empty "ak" is taken; a key that is
// given must be a live session.
ActionReply LoadingStep(const ActionRequest& request, ServerState& state) {
    const auto& secrets = state.Part<Accounts::ServerSecrets>();
    if (request.Required("il") != secrets.loadingLogId ||
        !Accounts::SameSecret(request.Required("lsig"), secrets.loadingLogSignature))
        return ErrorReply(ErrorCode::kBadSignature, "The loading log id or signature is not valid",
                          request.action);
    const std::string& sessionKey = request.Required("ak");
    if (!sessionKey.empty() && !state.Part<Accounts::AccountStore>().FindBySession(sessionKey))
        return InvalidSession(request);
    if (request.Required("p").size() > kMaxStep) return BadParameter(request, "p", "is too long");
    return SuccessReply({{"result", true}});
}

}  // namespace

void RegisterLoadingStatisticActions(GameActionRegistry& registry) {
    registry.Add({Script::kGeneral, "lt", {"p", "eid", "gid", "il", "lsig"}, &LoadingStep});
}

}  // namespace Server::Game

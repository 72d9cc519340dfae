/*
 * Connects the small game calls to the framework by registering their service and binding their
 * commands to the notice keys of the config entries. Both steps are needed, because a request
 * command does nothing when it cannot get the service.
 */
#include "Project/GameApi/ProjectGameApiBindings.h"

#include "Framework/Patterns/Extension.h"

#include "Project/GameApi/API/ProjectGameApiCommands.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/GameApi/API/ProjectGameApiService.h"

namespace Project::GameApi {
namespace {

using Config = ProjectGameApiConfig;

}  // namespace

void ProjectGameApiBindings::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddService<ProjectGameApiService>();
}

void ProjectGameApiBindings::BindCommands(Quillon::Patterns::BindingTable& table) {
    // Request and response use separate keys of the same entry. A command's payload type has to
    // match the notice sent under its key, for example a std::int32_t for the CheckBrokerState
    // request.
    table.BindCommand<CollectEpisodeAwardRequestCommand>(Config::CollectEpisodeAward().RequestNoticeKey())
        .BindCommand<SetChatFontRequestCommand>(Config::SetChatFont().RequestNoticeKey())
        .BindCommand<CheckBrokerStateRequestCommand>(Config::CheckBrokerState().RequestNoticeKey())
        .BindCommand<GetFriendsInfoRequestCommand>(Config::GetFriendsInfo().RequestNoticeKey())
        .BindCommand<ChangeSoundLevelsRequestCommand>(Config::ChangeSoundLevel().RequestNoticeKey())
        .BindCommand<CollectEpisodeAwardResponseCommand>(Config::CollectEpisodeAward().ResponseNoticeKey())
        .BindCommand<CheckBrokerStateResponseCommand>(Config::CheckBrokerState().ResponseNoticeKey())
        .BindCommand<GetFriendsInfoResponseCommand>(Config::GetFriendsInfo().ResponseNoticeKey());
}

}  // namespace Project::GameApi

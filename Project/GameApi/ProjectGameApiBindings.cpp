#include "Project/GameApi/ProjectGameApiBindings.h"

#include "Framework/Patterns/Extension.h"

#include "Project/GameApi/Impl/Configs/ProjectGameApiConfig.h"
#include "Project/GameApi/Impl/Controller/ProjectGameApiCommands.h"
#include "Project/GameApi/Impl/Model/ProjectGameApiService.h"

namespace Project::GameApi {
namespace {

using Call = const ProjectGameApiConfig& (*)();
enum class Side { Request, Response };

// One row of the binding table: a command on the request or the response key of a call.
template <class TCommand, Call TCall, Side TSide>
struct Row {
    static Quillon::NoticeKey Key() {
        return TSide == Side::Request ? TCall().RequestNoticeKey() : TCall().ResponseNoticeKey();
    }
    static void Bind(Quillon::Patterns::Extension& extension) { extension.BindCommand<TCommand>(Key()); }
    static void Unbind(Quillon::Patterns::Extension& extension) { extension.UnbindCommand<TCommand>(Key()); }
};

template <class... TRows>
struct Table {
    static void Bind(Quillon::Patterns::Extension& extension) { (TRows::Bind(extension), ...); }
    static void Unbind(Quillon::Patterns::Extension& extension) { (TRows::Unbind(extension), ...); }
};

using Config = ProjectGameApiConfig;
using Bindings = Table<Row<CollectEpisodeAwardRequestCommand, &Config::CollectEpisodeAward, Side::Request>,
                       Row<SetChatFontRequestCommand, &Config::SetChatFont, Side::Request>,
                       Row<CheckBrokerStateRequestCommand, &Config::CheckBrokerState, Side::Request>,
                       Row<GetFriendsInfoRequestCommand, &Config::GetFriendsInfo, Side::Request>,
                       Row<ChangeSoundLevelsRequestCommand, &Config::ChangeSoundLevel, Side::Request>,
                       Row<CollectEpisodeAwardResponseCommand, &Config::CollectEpisodeAward, Side::Response>,
                       Row<CheckBrokerStateResponseCommand, &Config::CheckBrokerState, Side::Response>,
                       Row<GetFriendsInfoResponseCommand, &Config::GetFriendsInfo, Side::Response>>;

}  // namespace

void ProjectGameApiBindings::AddProxies(Quillon::Patterns::Extension& extension) {
    extension.AddProxy<ProjectGameApiService>();
}

void ProjectGameApiBindings::RemoveProxies(Quillon::Patterns::Extension& extension) {
    extension.RemoveProxy<ProjectGameApiService>();
}

void ProjectGameApiBindings::BindCommands(Quillon::Patterns::Extension& extension) { Bindings::Bind(extension); }

void ProjectGameApiBindings::UnbindCommands(Quillon::Patterns::Extension& extension) { Bindings::Unbind(extension); }

}  // namespace Project::GameApi

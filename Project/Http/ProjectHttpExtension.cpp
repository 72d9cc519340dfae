/*
 * Ties three HTTP notices to the engine's own commands, with no game command among them. The
 * override does not call the base version, so this chain is all that it binds.
 */
#include "Project/Http/ProjectHttpExtension.h"

#include "Engine/Http/API/HttpCommands.h"
#include "Engine/Http/API/HttpNoticeKey.h"

namespace Project::Http {

using Engine::Http::ClearBadRequestsCommand;
using Engine::Http::HttpNoticeKey;
using Engine::Http::RetryBadRequestCommand;
using Engine::Http::ShowInternetConnectionProblemCommand;

void ProjectHttpExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<ShowInternetConnectionProblemCommand>(HttpNoticeKey::InternetConnectionProblem)
        .BindCommand<RetryBadRequestCommand>(HttpNoticeKey::RetryBadRequest)
        .BindCommand<ClearBadRequestsCommand>(HttpNoticeKey::ClearBadRequests);
}

}  // namespace Project::Http

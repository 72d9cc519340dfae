/*
 * Ties the rank list to application start-up, with one command for stored data and one for game
 * data.
 */
#include "Project/Ranks/RanksExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Ranks/Impl/Controller/RankCommands.h"
#include "Project/Ranks/Impl/Model/RankListProxy.h"

namespace Project::Ranks {

using Engine::App::ApplicationNoticeKey;

void RanksExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    // Both commands work on RankListProxy, hence its registration here.
    table.AddProxy<RankListProxy>()
        .BindCommand<InitializeRankListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseRanksCommand>(ApplicationNoticeKey::ParseGameData);
}

}  // namespace Project::Ranks

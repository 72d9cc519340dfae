#include "Project/Ranks/RanksExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Ranks/Impl/Controller/RankCommands.h"
#include "Project/Ranks/Impl/Model/RankListProxy.h"

namespace Project::Ranks {

using Engine::App::ApplicationNoticeKey;

void RanksExtension::Extend() {
    Extension::Extend();
    AddProxy<RankListProxy>();
    BindCommand<InitializeRankListCommand>(ApplicationNoticeKey::Initialize);
    BindCommand<ParseRanksCommand>(ApplicationNoticeKey::ParseGameData);
}

void RanksExtension::CleanUp() {
    RemoveProxy<RankListProxy>();
    UnbindCommand<InitializeRankListCommand>(ApplicationNoticeKey::Initialize);
    UnbindCommand<ParseRanksCommand>(ApplicationNoticeKey::ParseGameData);
    Extension::CleanUp();
}

}  // namespace Project::Ranks

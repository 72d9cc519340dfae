/*
 * Binds the booster catalogue to application start-up: Initialize runs the command that prepares
 * the list, and ParseGameData the one that updates it through the proxy registered here.
 */
#include "Project/Boosters/BoostersExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Boosters/API/BoosterListProxy.h"
#include "Project/Boosters/Impl/Controller/BoosterCommands.h"

namespace Project::Boosters {

using Engine::App::ApplicationNoticeKey;

void BoostersExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<BoosterListProxy>()
        .BindCommand<InitializeBoosterListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseBoostersCommand>(ApplicationNoticeKey::ParseGameData);
}

}  // namespace Project::Boosters

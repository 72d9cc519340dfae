/*
 * Lists the proxy ahead of the two commands. ParseHallsCommand fetches that proxy when it runs,
 * and without it the game data's halls are passed over.
 */
#include "Project/Halls/HallsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Project/Halls/Impl/Controller/HallCommands.h"

namespace Project::Halls {

using Engine::App::ApplicationNoticeKey;

void HallsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<HallListProxy>()
        .BindCommand<InitializeHallListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseHallsCommand>(ApplicationNoticeKey::ParseGameData);
}

}  // namespace Project::Halls

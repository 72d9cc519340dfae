/*
 * Wires up engine classes alone: the proxy and both commands come from Engine::Items, so how items
 * are stored and parsed is decided there, not in this module.
 */
#include "Project/Items/ItemsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Items/API/ItemCommands.h"
#include "Engine/Items/API/ItemListProxy.h"

namespace Project::Items {

using Engine::App::ApplicationNoticeKey;
using namespace Engine::Items;

void ItemsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<ItemListProxy>()
        .BindCommand<InitializeItemListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseItemsCommand>(ApplicationNoticeKey::ParseGameData);
}

}  // namespace Project::Items

#include "Project/Items/ItemsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Items/Impl/Controller/ItemCommands.h"
#include "Engine/Items/Impl/Model/ItemListProxy.h"

namespace Project::Items {

using Engine::App::ApplicationNoticeKey;
using namespace Engine::Items;

void ItemsExtension::Extend() {
    Extension::Extend();
    AddProxy<ItemListProxy>();
    BindCommand<InitializeItemListCommand>(ApplicationNoticeKey::Initialize);
    BindCommand<ParseItemsCommand>(ApplicationNoticeKey::ParseGameData);
}

void ItemsExtension::CleanUp() {
    RemoveProxy<ItemListProxy>();
    UnbindCommand<InitializeItemListCommand>(ApplicationNoticeKey::Initialize);
    UnbindCommand<ParseItemsCommand>(ApplicationNoticeKey::ParseGameData);
    Extension::CleanUp();
}

}  // namespace Project::Items

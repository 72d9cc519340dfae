/*
 * Ties the room catalogue to start-up: the stored list is merged on Initialize and the game data's
 * rooms are parsed on ParseGameData, both into the same RoomListProxy.
 */
#include "Project/Rooms/RoomsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Rooms/API/RoomListProxy.h"
#include "Project/Rooms/Impl/Controller/RoomCommands.h"

namespace Project::Rooms {

using Engine::App::ApplicationNoticeKey;

void RoomsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<RoomListProxy>()
        .BindCommand<InitializeRoomListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseRoomsCommand>(ApplicationNoticeKey::ParseGameData);
}

}  // namespace Project::Rooms

#include "Project/Rooms/RoomsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Rooms/Impl/Controller/RoomCommands.h"
#include "Project/Rooms/Impl/Model/RoomListProxy.h"

namespace Project::Rooms {

using Engine::App::ApplicationNoticeKey;

void RoomsExtension::Extend() {
    Extension::Extend();
    AddProxy<RoomListProxy>();
    BindCommand<InitializeRoomListCommand>(ApplicationNoticeKey::Initialize);
    BindCommand<ParseRoomsCommand>(ApplicationNoticeKey::ParseGameData);
}

void RoomsExtension::CleanUp() {
    RemoveProxy<RoomListProxy>();
    UnbindCommand<InitializeRoomListCommand>(ApplicationNoticeKey::Initialize);
    UnbindCommand<ParseRoomsCommand>(ApplicationNoticeKey::ParseGameData);
    Extension::CleanUp();
}

}  // namespace Project::Rooms

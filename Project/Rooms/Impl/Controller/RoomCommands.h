#pragma once
// The room catalogue's start-up commands: InitializeRoomListCommand merges the stored
// "RoomList" (on Initialize), ParseRoomsCommand takes the "rooms" section of the game data (on
// ParseGameData). An entry without "id" is skipped; a value that cannot be taken ends the parse
// at that entry with one error line, and never reaches the sender.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Rooms/API/RoomListProxy.h"

namespace Project::Rooms {

class InitializeRoomListCommand final : public Engine::DataLists::InitializeListCommand<RoomListProxy> {};

class ParseRoomsCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& gameData) override;
    // The parse itself; a null game data logs "Raw data is null".
    static void Parse(const Engine::App::GameData* gameData, RoomListProxy& rooms);
    // One settings object (null: the error line and empty settings). Raises a RawDataError for
    // a value that cannot be taken.
    static RoomSettingsData ParseSettings(const boost::json::object* settings);
};

}  // namespace Project::Rooms

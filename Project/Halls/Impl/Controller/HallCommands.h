#pragma once
// The hall catalogue's start-up commands: InitializeHallListCommand merges the stored "HallList"
// (on Initialize), ParseHallsCommand takes the "halls" section of the game data (on
// ParseGameData). The parse stops at the first entry without a "code", unlike the other
// catalogues, which skip such an entry; a value that cannot be taken ends it at that entry with
// one error line, and never reaches the sender.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Halls/API/HallListProxy.h"

namespace Project::Halls {

class InitializeHallListCommand final : public Engine::DataLists::InitializeListCommand<HallListProxy> {};

class ParseHallsCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& gameData) override;
    // The parse itself; a null game data logs "Raw data is null".
    static void Parse(const Engine::App::GameData* gameData, HallListProxy& halls);
};

}  // namespace Project::Halls

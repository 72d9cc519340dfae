#pragma once
// The level catalogue's start-up commands: InitializeLevelListCommand merges the stored
// "LevelList" (on Initialize), ParseLevelsCommand takes the "levels" section of the game data
// (on ParseGameData). An entry without "idLevels" is skipped; a value that cannot be taken ends
// the parse at that entry with one error line, and never reaches the sender.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Levels {

class InitializeLevelListCommand final : public DataLists::InitializeListCommand<LevelListProxy> {};

class ParseLevelsCommand final : public Quillon::Patterns::CustomCommand<App::GameData> {
public:
    void Execute(const App::GameData& gameData) override;
    // The parse itself; a null game data logs "Raw data is null".
    static void Parse(const App::GameData* gameData, LevelListProxy& levels);
};

}  // namespace Engine::Levels

#pragma once
// The booster catalogue's start-up commands: InitializeBoosterListCommand merges the stored
// "BoosterList" (on Initialize), ParseBoostersCommand takes the "powerUps" section of the game
// data (on ParseGameData). An entry without "id" is skipped; a value that cannot be taken ends
// the parse at that entry with one error line naming the key, keeps the boosters set before it,
// and never reaches the sender, so the later parsers, the settings and the login still run.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Boosters/API/BoosterListProxy.h"

namespace Project::Boosters {

class InitializeBoosterListCommand final : public Engine::DataLists::InitializeListCommand<BoosterListProxy> {
};

class ParseBoostersCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& gameData) override;
    // The parse itself; a null game data logs "Raw data is null".
    static void Parse(const Engine::App::GameData* gameData, BoosterListProxy& boosters);
};

}  // namespace Project::Boosters

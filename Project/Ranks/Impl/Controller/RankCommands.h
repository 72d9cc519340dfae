#pragma once
// The rank catalogue's start-up commands: InitializeRankListCommand merges the stored "RankList"
// (on Initialize), ParseRanksCommand takes the "ranks" section of the game data (on
// ParseGameData). An entry without "code" is skipped; a value that cannot be taken ends the
// parse at that entry with one error line, and never reaches the sender.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Ranks/Impl/Model/RankListProxy.h"

namespace Project::Ranks {

class InitializeRankListCommand final : public Engine::DataLists::InitializeListCommand<RankListProxy> {};

class ParseRanksCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& gameData) override;
    // The parse itself; a null game data logs "Raw data is null".
    static void Parse(const Engine::App::GameData* gameData, RankListProxy& ranks);
};

}  // namespace Project::Ranks

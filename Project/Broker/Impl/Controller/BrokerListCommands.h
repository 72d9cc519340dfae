#pragma once
// The round-server list's start-up commands: InitializeBrokerListCommand merges the stored
// "BrokerList" (on Initialize, the packaged default on a first run), ParseBrokersCommand takes
// the "brokers" section of the game data (on ParseGameData). An entry that is not an object, has
// no "id" or holds a value that does not convert is skipped with one error line; the entries
// around it are still read.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Broker/API/BrokerListProxy.h"

namespace Project::Broker {

class InitializeBrokerListCommand final : public Engine::DataLists::InitializeListCommand<BrokerListProxy> {};

class ParseBrokersCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& gameData) override;
    // The parse itself; a null game data logs "Raw data is null".
    static void Parse(const Engine::App::GameData* gameData, BrokerListProxy& brokers);
};

}  // namespace Project::Broker

/*
 * Reads the round servers out of the game data into the list proxy. Execute finds the proxy, Parse
 * walks the section entry by entry, and ReadBroker turns one entry into a record. A record is
 * stored only when it was read whole, and a failed conversion is caught per entry.
 */
#include "Project/Broker/Impl/Controller/BrokerListCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/Utils/API/RawRead.h"

#include <fmt/format.h>
#include <boost/json.hpp>

namespace Project::Broker {
namespace {

using Engine::DataLists::GameDataSection;
namespace RawConvert = Engine::Utils::RawConvert;
namespace RawRead = Engine::Utils::RawRead;

const GameDataSection::Names kNames{"ParseBrokersCommand", "brokers", "id"};

// Only "id" goes through Require, because it is the key under which the record is stored.
BrokerData ReadBroker(const boost::json::object& raw) {
    BrokerData broker;
    broker.Id = RawRead::Require(raw, "id", RawConvert::Int);
    RawRead::Into(raw, "host", broker.Host, RawConvert::Text);
    RawRead::Into(raw, "path", broker.Path, RawConvert::Text);
    RawRead::Into(raw, "state", broker.State, RawConvert::Text);
    RawRead::Int(raw, "users_online", broker.UsersOnline);
    return broker;
}

}  // namespace

void ParseBrokersCommand::Execute(const Engine::App::GameData& gameData) {
    if (!HasProxy<BrokerListProxy>()) return;
    if (auto brokers = GetProxy<BrokerListProxy>()) Parse(&gameData, *brokers);
}

void ParseBrokersCommand::Parse(const Engine::App::GameData* gameData, BrokerListProxy& brokers) {
    GameDataSection::Parse(
        gameData, kNames, GameDataSection::OnMissingKey::Skip, [&](const boost::json::object& entry) {
            BrokerData broker;
            try {
                broker = ReadBroker(entry);
            } catch (const Engine::Utils::RawDataError& error) {
                // One bad entry costs that entry only: the round servers after it are still known.
                GameDataSection::Error(
                    kNames,
                    fmt::format("Value is null: the key \"{0}\" of a round server cannot be taken ({1})",
                                error.Key(), error.Reason()));
                // Leaves only the callback for this entry, so the walk goes on with the next one.
                return;
            }
            // Kept outside the try, so a failure while storing is not reported as a bad value of
            // the entry.
            brokers.SetData(broker.Id, broker);
        });
}

}  // namespace Project::Broker

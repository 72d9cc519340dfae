#pragma once
// The round servers the game knows ("BrokerList", keyed by id): filled from the stored list on
// Initialize, then from the game data's "brokers"; an entry with a known id replaces the old one,
// entries the game data does not name stay. Nothing writes the list back to its file.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Project/Broker/API/BrokerData.h"

#include <cstdint>

namespace Project::Broker {

class BrokerListProxy : public Engine::DataLists::ListProxyBase<std::int32_t, BrokerData> {
public:
    BrokerListProxy() : ListProxyBase("BrokerList") {}
};

}  // namespace Project::Broker

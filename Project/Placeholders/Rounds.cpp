#include "Project/Placeholders/Rounds.h"

#include "Engine/LocalStorage/API/DataConverter.h"

#include <boost/json.hpp>

namespace Project::Placeholders {

BrokerData BrokerListProxy::GetBroker(std::int32_t id) const {
    const auto entry = GetData(std::to_string(id));
    if (!entry.is_object()) return {};
    try {
        return Engine::LocalStorage::FromJson<BrokerData>(entry);
    } catch (const std::exception&) {
        return {};
    }
}

void BrokerListProxy::SetBroker(std::int32_t id, const BrokerData& broker) {
    SetData(std::to_string(id), Engine::LocalStorage::ToJson(broker));
}

}  // namespace Project::Placeholders

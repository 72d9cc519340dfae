#include "Project/Placeholders/Rounds.h"

#include "Engine/App/Impl/Tracking/NoticeTracking.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Project/Placeholders/Calls.h"
#include "Project/Placeholders/UI.h"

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

void ExitToLobbyCommand::Execute() {
    SendNotice(ProjectUINoticeKey::HideGame);
    SendNotice(PlaceholderCalls::LogOutRequest(), false);
}

// The round feature's catalogues first, then its own command.
void BingoGameExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.InstallExtension<BrokerExtension>()
        .InstallExtension<HallsExtension>()
        .InstallExtension<RoomsExtension>()
        .InstallExtension<RanksExtension>()
        .InstallExtension<BoostersExtension>()
        .InstallExtension<CollectionsExtension>()
        .InstallExtension<ItemsExtension>()
        .InstallExtension<LevelsExtension>()
        .BindCommand<ExitToLobbyCommand>(ProjectUINoticeKey::ExitToLobby);
}

}  // namespace Project::Placeholders

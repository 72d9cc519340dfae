#include "Project/Users/Impl/Controller/ProjectPlayerCommands.h"

#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"

namespace Project::Users {

using Engine::Users::UserData;

void InitializeProjectPlayerCommand::Execute() {
    const auto storage =
        GetProxy<Engine::LocalStorage::ILocalStorageProxy, Engine::LocalStorage::ILocalStorageProxy>();
    if (!storage) return;
    // The file holds a record's public members only, so the user comes back without components and
    // SetData starts the player from its components' defaults.
    const auto stored = storage->InitializeDataFile<std::shared_ptr<UserData>>(DataName);
    if (!stored || !*stored) return;
    const auto player = GetProxy<Engine::Users::IPlayerProxy, Engine::Users::IPlayerProxy>();
    if (player) player->SetData(*stored);
}

void ProjectUpdatePlayerCommand::Execute(const bool& setUdid) {
    SendNotice(Quillon::NoticeKey(Broker::BrokerApiConfig::UpdateUserData().RequestNoticeKey()), setUdid);
}

}  // namespace Project::Users

#include "Project/Setup/Impl/Controller/PlayerAuthorizedCommand.h"

#include "Engine/App/API/ApplicationData.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Placeholders/Keys.h"

namespace Project::Setup {

using Placeholders::FacebookNoticeKey;

void PlayerAuthorizedCommand::Execute() {
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    const bool guest = !player || player->GetNetwork() == std::string(Engine::App::NetworkName::Guest);
    if (guest || !player->GetSocialNetworkConnected()) {
        SendNotice(FacebookNoticeKey::ShowPreConnectToFacebook);
    } else {
        SendNotice(FacebookNoticeKey::ConnectToFacebook);
    }
}

}  // namespace Project::Setup

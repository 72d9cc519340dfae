/*
 * Picks between offering a social connection and logging in to it, from the player's network and
 * connected flag.
 */
#include "Project/Setup/Impl/Controller/PlayerAuthorizedCommand.h"

#include "Engine/App/API/ApplicationData.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"

namespace Project::Setup {

using Engine::Facebook::FacebookNoticeKey;

void PlayerAuthorizedCommand::Execute() {
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    // A missing player counts as a guest, which also keeps the next line from dereferencing null.
    const bool guest = !player || player->GetNetwork() == std::string(Engine::App::NetworkName::Guest);
    if (guest || !player->GetSocialNetworkConnected()) {
        SendNotice(FacebookNoticeKey::ShowPreConnectToFacebook);
    } else {
        SendNotice(FacebookNoticeKey::ConnectToFacebook);
    }
}

}  // namespace Project::Setup

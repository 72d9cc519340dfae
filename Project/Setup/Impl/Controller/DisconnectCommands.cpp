/*
 * Asks the server to return to the device's guest account, naming it by the device id alone, and
 * applies the identity in the reply. A reply without that identity changes nothing and sends no
 * notice.
 */
#include "Project/Setup/Impl/Controller/DisconnectCommands.h"

#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Setup/Impl/Controller/AccountIdentity.h"
#include "Project/Setup/Impl/Model/ProjectSetupApiService.h"

#include <boost/json.hpp>

namespace Project::Setup {

void DisconnectRequestCommand::Execute() {
    if (auto service = GetService<ProjectSetupApiService>()) {
        service->Disconnect(DeviceId(*this));
    } else {
        Engine::Utils::Log::Error(
            "The account switching service is not registered, so nothing is disconnected");
    }
}

void DisconnectResponseCommand::OnResponse(const boost::json::object& body,
                                           const Engine::Http::HttpResponse&) {
    const auto* authData = FindUserAuthData(body);
    if (!authData) return;
    ApplyUserAuthData(*this, *authData);
    // Set after the identity and before both notices, so their handlers find the guest's state in
    // the player.
    if (auto player = GetProxy<Engine::Users::IPlayerProxy>()) player->SetSocialNetworkConnected(false);
    // The log-out notice goes out before the player request.
    SendNotice(Broker::BrokerApiConfig::LogOut().RequestNoticeKey(), true);
    SendNotice(Engine::Setup::SetupApiConfig::Player().RequestNoticeKey());
}

}  // namespace Project::Setup

/*
 * Sends which side of an account merge the player keeps and applies the identity the server
 * returns. It finishes what the network change began when that reply held two balances and left
 * the identity alone.
 */
#include "Project/Setup/Impl/Controller/SetActiveBalanceCommands.h"

#include "Engine/Http/API/RawDataKey.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Setup/Impl/Controller/AccountIdentity.h"
#include "Project/Setup/Impl/Model/ProjectSetupApiService.h"

#include <boost/json.hpp>

namespace Project::Setup {

void SetActiveBalanceRequestCommand::Execute(const std::string& activeBalance) {
    auto service = GetService<ProjectSetupApiService>();
    if (!service) {
        Engine::Utils::Log::Error("The account switching service is not registered, so no balance is chosen");
        return;
    }
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    // The chosen side is passed on unchecked; the expected values are the names in
    // UserBalanceState, "guest" and "social".
    service->SetActiveBalance(player ? player->GetExternalId() : std::nullopt, DeviceId(*this),
                              activeBalance);
}

void SetActiveBalanceResponseCommand::OnResponse(const boost::json::object& body,
                                                 const Engine::Http::HttpResponse&) {
    const auto* authData = FindUserAuthData(body);
    if (!authData) return;
    ApplyUserAuthData(*this, *authData);
    // Here "connected" is read inside "userAuthData", while the network change reads it from the
    // top of the reply. When absent, the flag keeps its earlier value.
    if (const auto* connected = authData->if_contains(Engine::Http::RawDataKey::connected)) {
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>())
            player->SetSocialNetworkConnected(Engine::Utils::ConvertUtil::ToBoolean(*connected));
    }
    // Both notices wait until identity and flag are written; the log-out goes first, then the
    // player request.
    SendNotice(Broker::BrokerApiConfig::LogOut().RequestNoticeKey(), true);
    SendNotice(Engine::Setup::SetupApiConfig::Player().RequestNoticeKey());
}

}  // namespace Project::Setup

#pragma once
// PLACEHOLDERS (see Placeholder.h): the request keys the placeholders send. A call's request key
// is its name followed by "Request";
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Project/Broker/API/BrokerApiConfig.h"

#include <string>

namespace Project::Placeholders {

struct PlaceholderCalls {
    static std::string SettingsRequest() {
        return Engine::Setup::SetupApiConfig::Settings().RequestNoticeKey();
    }
    static std::string PlayerRequest() { return Engine::Setup::SetupApiConfig::Player().RequestNoticeKey(); }
    static std::string GetClientVersionRequest() {
        return Engine::Setup::SetupApiConfig::GetClientVersion().RequestNoticeKey();
    }
    // The round server's log-out (payload: force).
    static std::string LogOutRequest() { return Broker::BrokerApiConfig::LogOut().RequestNoticeKey(); }
    static std::string UpdateUserDataRequest() {
        return Broker::BrokerApiConfig::UpdateUserData().RequestNoticeKey();
    }
};

}  // namespace Project::Placeholders

#pragma once
// The round server's calls. Its script is the action itself, so the configuration derives from
// ApiConfigBase directly and every call is a GET of "<round server>/<action>".
//
//     SendNotice(BrokerApiConfig::UpdateUserData().RequestNoticeKey(), false);  // "UpdateUserDataRequest"
//
// Only the calls other features already start are declared here; the round feature adds the rest.
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

#include <optional>
#include <string>
#include <vector>

namespace Project::Broker {

class BrokerApiConfig final : public Engine::Http::ApiConfigBase {
public:
    using Self = BrokerApiConfig;

    BrokerApiConfig(std::string name, std::string action, std::optional<std::vector<std::string>> requestParams = {})
        : ApiConfigBase(std::move(name), action, std::move(requestParams), Engine::Http::ApiMethod::Get, action) {}

    // The player's data again, with "setUdid" "1" or "0" from the bool the request key carries.
    HEATHMOOR_API_CALL(UpdateUserData, "updateUserData", Engine::Http::RequestParameter::SetUdid)
};

}  // namespace Project::Broker

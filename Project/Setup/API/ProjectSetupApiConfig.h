#pragma once
// The setup script's account switching calls: connect the guest to a social account, go back to
// the device's guest, and keep one side's balance after a merge choice.
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

namespace Project::Setup {

class ProjectSetupApiConfig final
    : public Engine::Http::ApiConfigClass<ProjectSetupApiConfig, Engine::Http::ApiMethod::Post,
                                          Engine::Http::ApiFileName::Setup> {
public:
    using ApiConfigClass::ApiConfigClass;
    using P = Engine::Http::RequestParameter;
    HEATHMOOR_API_CALL(ChangeNetwork, "changeNetwork", P::ExternalId, P::AuthKey, P::DeviceId,
                       P::ExternalData)
    HEATHMOOR_API_CALL(Disconnect, "disconnect", P::DeviceId)
    HEATHMOOR_API_CALL(SetActiveBalance, "setActiveBalance", P::ExternalId, P::DeviceId, P::ActiveBalance)
};

}  // namespace Project::Setup

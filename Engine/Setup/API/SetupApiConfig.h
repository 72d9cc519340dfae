#pragma once
// The setup script's start-up calls: the settings and catalogues, the player's account, the
// guest authorisation and the client version bounds.
//
//     SendNotice(SetupApiConfig::Settings().RequestNoticeKey());  // "SettingsRequest"
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

namespace Engine::Setup {

class SetupApiConfig final
    : public Http::ApiConfigClass<SetupApiConfig, Http::ApiMethod::Post, Http::ApiFileName::Setup> {
public:
    using ApiConfigClass::ApiConfigClass;
    using P = Http::RequestParameter;
    HEATHMOOR_API_CALL(Settings, "getGameData", P::GameDataVersion, P::TokensVersion)
    HEATHMOOR_API_CALL(Player, "getUserData", P::ExternalId, P::AuthKey, P::DeviceId, P::ExternalData,
                       P::AdditionalData)
    HEATHMOOR_API_CALL(Auth, "loadUserAuthData", P::ExternalId, P::DeviceId)
    HEATHMOOR_API_CALL(GetClientVersion, "getClientVersions")
};

}  // namespace Engine::Setup

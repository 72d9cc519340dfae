/*
 * Turns each start-up call into a Request made of its SetupApiConfig entry and a list of values.
 */
#include "Engine/Setup/Impl/Model/SetupApiService.h"

namespace Engine::Setup {

void SetupApiService::LoadSettings(Text gameDataVersion, Text tokensVersion) {
    Request(SetupApiConfig::Settings(), {std::move(gameDataVersion), std::move(tokensVersion)});
}

void SetupApiService::LoadPlayer(Text externalId, Text authKey, Text deviceId, Text accessToken,
                                 Text additionalData) {
    // The values are matched to the call's parameters by position and share the type Text, so two
    // swapped ones would still compile.
    Request(SetupApiConfig::Player(), {std::move(externalId), std::move(authKey), std::move(deviceId),
                                       std::move(accessToken), std::move(additionalData)});
}

void SetupApiService::Auth(Text externalId, Text deviceId) {
    Request(SetupApiConfig::Auth(), {std::move(externalId), std::move(deviceId)});
}

void SetupApiService::GetClientVersion() {
    Request(SetupApiConfig::GetClientVersion(), {});
}

}  // namespace Engine::Setup

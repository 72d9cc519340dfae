/*
 * Turns each account switching call into a request, pairing its API description with the values to
 * send.
 */
#include "Project/Setup/Impl/Model/ProjectSetupApiService.h"

namespace Project::Setup {

void ProjectSetupApiService::ChangeNetwork(Text externalId, Text authKey, Text deviceId, Text accessToken) {
    // The values follow the parameter order declared in ProjectSetupApiConfig, so the access token
    // fills ExternalData; change both lists together.
    Request(ProjectSetupApiConfig::ChangeNetwork(),
            {std::move(externalId), std::move(authKey), std::move(deviceId), std::move(accessToken)});
}

void ProjectSetupApiService::Disconnect(Text deviceId) {
    Request(ProjectSetupApiConfig::Disconnect(), {std::move(deviceId)});
}

void ProjectSetupApiService::SetActiveBalance(Text externalId, Text deviceId, Text activeBalance) {
    Request(ProjectSetupApiConfig::SetActiveBalance(),
            {std::move(externalId), std::move(deviceId), std::move(activeBalance)});
}

}  // namespace Project::Setup

#pragma once
// The account switching calls: the common form plus "decode" = "true".
#include "Engine/Http/API/ApiServiceBase.h"
#include "Project/Setup/API/ProjectSetupApiConfig.h"

#include <optional>
#include <string>

namespace Project::Setup {

class ProjectSetupApiService final : public Engine::Http::DecodeApiServiceBase<ProjectSetupApiConfig> {
public:
    using Text = std::optional<std::string>;

    void ChangeNetwork(Text externalId, Text authKey, Text deviceId, Text accessToken);
    void Disconnect(Text deviceId);
    // activeBalance: "guest" or "social".
    void SetActiveBalance(Text externalId, Text deviceId, Text activeBalance);
};

}  // namespace Project::Setup

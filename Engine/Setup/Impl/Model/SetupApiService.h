#pragma once
// The start-up calls: the common form plus "decode" = "true". Each method passes its values in
// the call's parameter order.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/Setup/API/SetupApiConfig.h"

#include <optional>
#include <string>

namespace Engine::Setup {

class SetupApiService final : public Http::DecodeApiServiceBase<SetupApiConfig> {
public:
    using Text = std::optional<std::string>;

    // "getGameData": the versions of the catalogues and of the texts the client holds.
    void LoadSettings(Text gameDataVersion, Text tokensVersion);
    // "getUserData".
    void LoadPlayer(Text externalId, Text authKey, Text deviceId, Text accessToken, Text additionalData);
    // "loadUserAuthData": the guest login of the device.
    void Auth(Text externalId, Text deviceId);
    // "getClientVersions".
    void GetClientVersion();
};

}  // namespace Engine::Setup

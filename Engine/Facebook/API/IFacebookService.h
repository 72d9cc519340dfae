#pragma once
// PLACEHOLDER (stands in until the social network feature is built; README, "Not built yet"): the
// social network service as far as the start-up uses it: its initialisation and the access token.
#include "Engine/Facebook/API/FacebookData.h"

#include <optional>
#include <string>

namespace Engine::Facebook {

class IFacebookService {
public:
    virtual ~IFacebookService() = default;
    // The current access token, or none.
    virtual std::optional<FacebookAccessToken> AccessToken() const = 0;
    // Initialises the SDK (its defaults when the application id is empty); InitializeResponse
    // follows when it ends, successful or not.
    virtual void Initialize(const std::string& appId, const std::string& clientToken) = 0;
};

}  // namespace Engine::Facebook

#pragma once
// The game's only door to the social network. Fetch it under IFacebookService; every SDK answer
// comes back as a notice of FacebookNoticeKey (raw results in FacebookRawResult).
//
//     service->Authorize(service->DefaultPermissions());  // AuthorizeResponse or CannotAuthorize
//     service->GetFriends(std::nullopt);                    // GetFriendsResponse with the page
//
// The token in use is the long-lived token while one is held for the SDK's current user, else
// the SDK's current token. Without any token, HasPermission is false and the graph, app request
// and payment calls answer the network's error shape at once, without asking the network.
#include "Engine/Facebook/API/FacebookData.h"
#include "Framework/Patterns/Notice.h"
#include "Platform/Time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Products {
class ProductData;
}

namespace Engine::Facebook {

class IFacebookService {
public:
    virtual ~IFacebookService() = default;

    virtual std::vector<std::string> DefaultPermissions() const = 0;
    virtual std::optional<std::string> FriendsLoadedForUserId() const = 0;
    virtual void SetFriendsLoadedForUserId(std::optional<std::string> id) = 0;
    virtual std::optional<std::string> CurrentUserId() const = 0;
    virtual void SetCurrentUserId(std::optional<std::string> id) = 0;
    // FriendsLoadedForUserId equals CurrentUserId (two empty values are equal).
    virtual bool IsFriendsLoaded() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<FacebookAccessToken> AccessToken() const = 0;
    // With the SDK's own settings; InitializeResponse follows, successful or not.
    virtual void Initialize() = 0;
    virtual void Initialize(const std::string& appId, const std::string& clientToken) = 0;
    // Logs out and drops the long-lived token: it belongs to the user who leaves.
    virtual void LogOut() = 0;
    virtual void Authorize(const std::vector<std::string>& permissions) = 0;
    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermissions(const std::vector<std::string>& permissions,
                                    const std::optional<Quillon::Patterns::Notice>& pendingNotice) = 0;
    virtual void GetPlayerProfile() = 0;
    // The game server's long-lived token for the short token `exchanged` (read from the request the
    // reply answers). It is held for that token's user, and only while that token is the one in
    // use: a reply that arrives after its user left (or logged in again) is logged and dropped.
    // An empty token changes nothing.
    virtual void HandleLongLivedAccessTokenResponse(const std::optional<std::string>& exchanged,
                                                    const std::optional<std::string>& tokenString,
                                                    Platform::DateTime expirationTime) = 0;
    // Only an absolute URI is shared.
    virtual void ShareLink(const std::string& link) = 0;
    virtual void GetAnotherPlayerProfile(const std::string& id) = 0;
    virtual void GetFriends(const std::optional<std::string>& after) = 0;
    // Cuts every id at "|" in place (the caller's list holds the social ids afterwards).
    virtual void SendAppRequest(std::vector<std::string>& ids, const std::string& actionType,
                                const std::string& message, const std::string& title) = 0;
    virtual void Purchase(const Products::ProductData& product, std::int32_t quantity) = 0;
    // Nothing before the SDK is initialised.
    virtual void LogPurchase(float price, const std::string& currency, const FacebookEventParameters& parameters) = 0;
    virtual void LogEvent(const std::string& name, std::optional<float> valueToSum,
                          const std::optional<FacebookEventParameters>& parameters) = 0;
};

}  // namespace Engine::Facebook

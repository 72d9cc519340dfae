#pragma once
// The social network service over the platform SDK (Platform/Social): it parses nothing, and
// turns every SDK answer into a notice of FacebookNoticeKey, raw results in FacebookRawResult.
//
// The token in use is the long-lived token while one is held for the user of the SDK's current
// token, otherwise the SDK's current token: a long-lived token never outlives its user (LogOut
// drops it, and a login of another user does not use it).
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/IFacebookService.h"
#include "Framework/Patterns/Proxy.h"

#include <array>
#include <memory>

namespace Platform::Social {
struct LoginResult;
}

namespace Engine::Facebook {

class FacebookService : public Quillon::Patterns::Service, public IFacebookService {
public:
    static constexpr std::int32_t LoadFriendsLimit = 50;
    static constexpr std::array<const char*, 10> ProfileFields{
        "id", "first_name", "last_name", "birthday", "gender", "email", "location", "currency", "installed",
        "picture.type(normal)"};
    // The short token is handed to the game server with this request key (the token exchange).
    static constexpr const char* LongLivedTokenRequestKey = "GetLongLivedAccessTokenRequest";

    FacebookService();

    std::vector<std::string> DefaultPermissions() const override { return _defaultPermissions; }
    std::optional<std::string> FriendsLoadedForUserId() const override { return _friendsLoadedFor; }
    void SetFriendsLoadedForUserId(std::optional<std::string> id) override { _friendsLoadedFor = std::move(id); }
    std::optional<std::string> CurrentUserId() const override { return _currentUserId; }
    void SetCurrentUserId(std::optional<std::string> id) override { _currentUserId = std::move(id); }
    bool IsFriendsLoaded() const override;
    bool IsLoggedIn() const override;
    std::optional<FacebookAccessToken> AccessToken() const override;
    // Class only: replaces the long-lived token (none drops it).
    void SetAccessToken(std::optional<FacebookAccessToken> token) { _longLived = std::move(token); }
    void Initialize() override;
    void Initialize(const std::string& appId, const std::string& clientToken) override;
    void LogOut() override;
    void Authorize(const std::vector<std::string>& permissions) override;
    bool HasPermission(const std::string& permission) const override;
    void RequestPermissions(const std::vector<std::string>& permissions,
                            const std::optional<Quillon::Patterns::Notice>& pendingNotice) override;
    void GetPlayerProfile() override;
    void HandleLongLivedAccessTokenResponse(const std::optional<std::string>& exchanged,
                                            const std::optional<std::string>& tokenString,
                                            Platform::DateTime expirationTime) override;
    void ShareLink(const std::string& link) override;
    void GetAnotherPlayerProfile(const std::string& id) override;
    void GetFriends(const std::optional<std::string>& after) override;
    void SendAppRequest(std::vector<std::string>& ids, const std::string& actionType, const std::string& message,
                        const std::string& title) override;
    void Purchase(const Products::ProductData& product, std::int32_t quantity) override;
    void LogPurchase(float price, const std::string& currency, const FacebookEventParameters& parameters) override;
    void LogEvent(const std::string& name, std::optional<float> valueToSum,
                  const std::optional<FacebookEventParameters>& parameters) override;

    // The part of an id before the first "|" (an external id becomes the social id).
    static std::string SocialId(const std::string& id);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    bool SdkInitialized(bool warn) const;
    bool LoggedIn(bool warn) const;
    // The token string to send, or none after the warning and an error answer on `answerKey`.
    std::optional<std::string> TokenFor(const char* what, FacebookNoticeKey answerKey);
    void OnInitialized();
    void OnLogin();
    void OnPermissions(const Platform::Social::LoginResult& result,
                       const std::optional<Quillon::Patterns::Notice>& pendingNotice);
    void Graph(const std::string& path, std::vector<std::pair<std::string, std::string>> form,
               FacebookNoticeKey answerKey);
    // A completion that runs only while the service is registered.
    template <class F>
    auto WhileAlive(F action);

    std::vector<std::string> _defaultPermissions;
    std::optional<std::string> _friendsLoadedFor;
    std::optional<std::string> _currentUserId;
    std::optional<FacebookAccessToken> _longLived;
    std::shared_ptr<bool> _alive;
};

}  // namespace Engine::Facebook

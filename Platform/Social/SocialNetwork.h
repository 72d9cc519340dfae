#pragma once
// The social network SDK: initialisation, login with permissions, log-out, the current access
// token, graph requests and app requests (invitations, gift requests).
//
// StandInSocialNetworkSdk answers every call from what it was told to answer, on the caller's
// thread (at once, or when the test delivers the held answers), and keeps a record of the calls.
// The access token and the client token are secrets: the stand-in never prints them, and its call
// record writes them masked.
#include "Platform/Device/StandIn.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Social {

struct AccessToken {
    std::string tokenString;  // secret
    std::string userId;
    std::vector<std::string> permissions;
    std::chrono::system_clock::time_point expiration{};
    bool operator==(const AccessToken&) const = default;
};

struct InitializeResult {
    bool success = true;
    std::string error;  // why it failed; empty on success
    bool operator==(const InitializeResult&) const = default;
};

enum class LoginStatus { Success, Cancelled, Error };

struct LoginResult {
    LoginStatus status = LoginStatus::Success;
    std::optional<AccessToken> token;  // set on success
    std::string error;                 // set on error
    bool operator==(const LoginResult&) const = default;
};

struct GraphResult {
    bool success = true;
    std::string json;   // the reply's JSON text, on success
    std::string error;  // on failure
    bool operator==(const GraphResult&) const = default;
};

enum class GraphMethod { Get, Post, Delete };

struct GraphRequestData {
    std::string path;  // "me/friends"
    GraphMethod method = GraphMethod::Get;
    std::map<std::string, std::string> parameters;
    bool operator==(const GraphRequestData&) const = default;
};

struct AppRequestData {
    std::string message;
    std::vector<std::string> to;  // user ids; empty lets the player choose
    std::string data;
    std::string title;
    bool operator==(const AppRequestData&) const = default;
};

struct AppRequestResult {
    bool cancelled = false;
    std::string requestId;                // on success
    std::vector<std::string> recipients;  // on success
    std::string error;                    // on failure; empty otherwise
    bool operator==(const AppRequestResult&) const = default;
};

class ISocialNetworkSdk {
public:
    using InitializeHandler = std::function<void(const InitializeResult&)>;
    using LoginHandler = std::function<void(const LoginResult&)>;
    using GraphHandler = std::function<void(const GraphResult&)>;
    using AppRequestHandler = std::function<void(const AppRequestResult&)>;

    virtual ~ISocialNetworkSdk() = default;

    // An empty application id leaves the SDK's own default in place.
    virtual void Initialize(std::string_view appId, std::string_view clientToken, InitializeHandler done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LogIn(const std::vector<std::string>& permissions, LoginHandler done) = 0;
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    virtual void GraphRequest(const GraphRequestData& request, GraphHandler done) = 0;
    virtual void AppRequest(const AppRequestData& request, AppRequestHandler done) = 0;
};

class StandInSocialNetworkSdk final : public ISocialNetworkSdk {
public:
    // The login answer until told otherwise: success for this user, with the permissions asked.
    static constexpr std::string_view kDefaultUserId = "100000000000001";
    static constexpr std::string_view kDefaultTokenString = "local-access-token";

    StandInSocialNetworkSdk();

    void Initialize(std::string_view appId, std::string_view clientToken, InitializeHandler done) override;
    bool IsInitialized() const override { return _initialized; }
    // Before a successful initialisation every login answers an error.
    void LogIn(const std::vector<std::string>& permissions, LoginHandler done) override;
    void LogOut() override;
    bool IsLoggedIn() const override { return _token.has_value(); }
    std::optional<AccessToken> CurrentAccessToken() const override { return _token; }
    // Needs a login; a path with no configured answer answers an error.
    void GraphRequest(const GraphRequestData& request, GraphHandler done) override;
    // Needs a login.
    void AppRequest(const AppRequestData& request, AppRequestHandler done) override;

    // --- what to answer ---
    void SetInitializeResult(InitializeResult result) { _initializeResult = std::move(result); }
    // A success without token permissions gets the permissions asked.
    void SetLoginResult(LoginResult result) { _loginResult = std::move(result); }
    void SetGraphAnswer(std::string path, GraphResult result) {
        _graphAnswers[std::move(path)] = std::move(result);
    }
    // Unset: success, request id "1", recipients as asked.
    void SetAppRequestResult(std::optional<AppRequestResult> result) {
        _appRequestResult = std::move(result);
    }
    // A session that outlived the last run: logged in from the start.
    void SetRestoredToken(std::optional<AccessToken> token) { _token = std::move(token); }

    // --- what was asked ---
    const CallRecord& Record() const { return _record; }
    std::string LastAppId() const { return _appId; }
    std::string LastClientToken() const { return _clientToken; }
    std::vector<GraphRequestData> GraphRequests() const { return _graphRequests; }
    std::vector<AppRequestData> AppRequests() const { return _appRequests; }
    AnswerQueue& Answers() { return _answers; }

private:
    CallRecord _record;
    AnswerQueue _answers;
    bool _initialized = false;
    std::string _appId, _clientToken;
    std::optional<AccessToken> _token;
    InitializeResult _initializeResult;
    LoginResult _loginResult;
    std::map<std::string, GraphResult, std::less<>> _graphAnswers;
    std::optional<AppRequestResult> _appRequestResult;
    std::vector<GraphRequestData> _graphRequests;
    std::vector<AppRequestData> _appRequests;
};

using SocialNetworkSlot = PlatformSlot<ISocialNetworkSdk, StandInSocialNetworkSdk>;

}  // namespace Platform::Social

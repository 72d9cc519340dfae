#pragma once
// The social network SDK: initialisation (its own settings, or an application id and client
// token), the app activation event, login with read or with publish permissions, log-out, the
// current access token, graph requests, app requests and canvas payments (each answered with the
// SDK's raw result text), the share link dialog, app events and purchase events.
//
//     sdk->LogInWithReadPermissions({"public_profile"}, [](const LoginResult& r) { ... });
//     sdk->GraphRequest("/me", GraphMethod::Get, {{"fields", "id"}, {"access_token", t}},
//                       [](const std::optional<std::string>& raw) { ... });  // raw JSON text
//
// StandInSocialNetworkSdk answers every call from what it was told to answer, on the caller's
// thread (at once, or when the test delivers the held answers through Answers()), and keeps a
// record of the calls. Access tokens and the client token are secrets: the stand-in never
// prints them, and its call record writes them masked. Its failures have the network's error
// shape {"error": {"message", "type", "code", "fbtrace_id"}}.
#include "Platform/Device/StandIn.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Social {

using TimePoint = std::chrono::system_clock::time_point;
// Ordered name/value pairs: graph forms and event parameters keep the order they were given in.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct AccessToken {
    std::string tokenString;  // secret
    std::string userId;
    TimePoint expiration{};
    std::vector<std::string> permissions;
    std::optional<TimePoint> lastRefresh;
    bool operator==(const AccessToken&) const = default;
};

struct LoginResult {
    bool cancelled = false;
    std::optional<AccessToken> token;  // the result's token (none when nothing was granted)
    bool operator==(const LoginResult&) const = default;
};

struct InitializeOptions {
    std::string appId;
    std::string clientToken;  // secret
    bool cookie = true, logging = true, status = true, xfbml = true, frictionlessRequests = true;
    std::string javascriptSdkLocale = "en_US";
};

enum class GraphMethod { Get, Post, Delete };

struct AppRequestData {
    std::string message;
    std::vector<std::string> to;  // social ids; empty lets the player choose
    std::string data;
    std::string title;
    bool operator==(const AppRequestData&) const = default;
};

struct ShareLinkData {
    std::string contentUrl;  // an absolute URI
    std::string title;
    std::string description;
    std::optional<std::string> photoUrl;
    bool operator==(const ShareLinkData&) const = default;
};

struct CanvasPaymentData {
    std::string product;  // the product's URL
    std::string action = "purchaseitem";
    std::int32_t quantity = 1;
    bool operator==(const CanvasPaymentData&) const = default;
};

struct AppEvent {
    std::string name;
    std::optional<float> valueToSum;
    std::optional<FormFields> parameters;
    bool operator==(const AppEvent&) const = default;
};

struct PurchaseEvent {
    float amount = 0;
    std::string currency;
    FormFields parameters;
    bool operator==(const PurchaseEvent&) const = default;
};

class ISocialNetworkSdk {
public:
    using Done = std::function<void()>;
    using LoginHandler = std::function<void(const LoginResult&)>;
    // The raw result text; none when the SDK gave nothing.
    using RawHandler = std::function<void(const std::optional<std::string>&)>;

    virtual ~ISocialNetworkSdk() = default;

    virtual bool IsInitialized() const = 0;
    // With the SDK's own settings; the completion runs either way (ask IsInitialized).
    virtual void Initialize(Done done) = 0;
    virtual void Initialize(const InitializeOptions& options, Done done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginHandler done) = 0;
    virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginHandler done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    virtual void LogOut() = 0;
    virtual void GraphRequest(const std::string& path, GraphMethod method, const FormFields& form,
                              RawHandler done) = 0;
    virtual void AppRequest(const AppRequestData& request, RawHandler done) = 0;
    virtual void ShareLink(const ShareLinkData& link) = 0;
    virtual void CanvasPayment(const CanvasPaymentData& payment, RawHandler done) = 0;
    virtual void LogAppEvent(const AppEvent& event) = 0;
    virtual void LogPurchase(const PurchaseEvent& event) = 0;
};

// How the stand-in answers a call it was told about.
enum class AnswerKind { Success, Cancel, Failure };

class StandInSocialNetworkSdk final : public ISocialNetworkSdk {
public:
    // The login answer until told otherwise: success for this user, with the permissions asked.
    // These are the server's social test fixture, not a secret of the game.
    static constexpr std::string_view kDefaultUserId = "100000000000001";
    static constexpr std::string_view kDefaultTokenString = "local-access-token";
    // The packaged defaults of local play: the resource "StandIns/SocialNetwork".
    static constexpr std::string_view kPackagedResource = "StandIns/SocialNetwork";

    StandInSocialNetworkSdk();

    // A stand-in told what the packaged file says (login user and token, "/me", the friends);
    // without the file, or with a bad one (a console warning), the built-in defaults.
    static std::shared_ptr<StandInSocialNetworkSdk> FromPackaged();
    // Takes the defaults from such a file's text; false (and why) when it is not one.
    bool Configure(std::string_view json, std::string& why);

    bool IsInitialized() const override { return _initialized; }
    void Initialize(Done done) override;
    void Initialize(const InitializeOptions& options, Done done) override;
    void ActivateApp() override;
    // Before a successful initialisation every login answers as a failure (nothing granted).
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginHandler done) override;
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginHandler done) override;
    bool IsLoggedIn() const override { return _initialized && _token.has_value(); }
    std::optional<AccessToken> CurrentAccessToken() const override { return _token; }
    void LogOut() override;
    // Needs a non-empty "access_token" in the form. "/me/friends" pages
    // the friends by "limit" and "after" unless a graph answer was set for it.
    void GraphRequest(const std::string& path, GraphMethod method, const FormFields& form,
                      RawHandler done) override;
    void AppRequest(const AppRequestData& request, RawHandler done) override;
    void ShareLink(const ShareLinkData& link) override;
    void CanvasPayment(const CanvasPaymentData& payment, RawHandler done) override;
    void LogAppEvent(const AppEvent& event) override;
    void LogPurchase(const PurchaseEvent& event) override;

    // --- what to answer ---
    void SetInitializeSucceeds(bool succeeds) { _initializeSucceeds = succeeds; }
    // Success grants the permissions asked (plus those granted before); Cancel and Failure
    // leave the session as it was (Cancel marks the result cancelled).
    void SetLoginAnswer(AnswerKind kind) { _loginAnswer = kind; }
    void SetLoginUser(std::string userId, std::string tokenString);
    // A graph path's answer: Success answers `json` as it is, Failure the error shape with
    // `json` as its message, Cancel no text at all.
    void SetGraphAnswer(std::string path, AnswerKind kind, std::string json = {});
    void ClearGraphAnswer(const std::string& path) { _graphAnswers.erase(path); }
    // "/me/friends": these profiles (JSON objects), paged.
    void SetFriends(std::vector<std::string> profiles) { _friends = std::move(profiles); }
    // Generated friends "100000000000101".. with first names "Friend N".
    void SetGeneratedFriends(std::size_t count);
    // App requests: Success gives {"callback_id", "request", "to": "id1,id2"} (without "to" when
    // `withRecipients` is false or none were given), Cancel no text, Failure the error shape.
    void SetAppRequestAnswer(AnswerKind kind, bool withRecipients = true) {
        _appAnswer = kind;
        _appWithRecipients = withRecipients;
    }
    // Payments: Success answers `status` ("completed" with a locally signed request), Cancel
    // {"cancelled": true}, Failure the error shape.
    void SetPaymentAnswer(AnswerKind kind, std::string status = "completed") {
        _paymentAnswer = kind;
        _paymentStatus = std::move(status);
    }

    // --- what was asked ---
    const CallRecord& Record() const { return _record; }
    const InitializeOptions& LastInitializeOptions() const { return _options; }
    struct GraphCall {
        std::string path;
        GraphMethod method = GraphMethod::Get;
        FormFields form;  // as sent (the access token in the clear: the caller's own)
    };
    const std::vector<GraphCall>& GraphCalls() const { return _graphCalls; }
    const std::vector<AppRequestData>& AppRequests() const { return _appRequests; }
    const std::vector<ShareLinkData>& SharedLinks() const { return _shared; }
    const std::vector<CanvasPaymentData>& Payments() const { return _payments; }
    const std::vector<AppEvent>& AppEvents() const { return _events; }
    const std::vector<PurchaseEvent>& PurchaseEvents() const { return _purchases; }
    std::size_t ActivateAppCount() const { return _activations; }
    AnswerQueue& Answers() { return _answers; }

    // The signed request a completed payment carries: "<signature>.<payload>" in Base64, the
    // signature an HMAC-free local digest the server's fixture accepts.
    static std::string LocalSignedRequest(std::string_view paymentId, std::int32_t quantity);
    // The error shape.
    static std::string ErrorText(std::string_view message, std::string_view type, std::int32_t code);

private:
    void LogIn(std::string_view operation, const std::vector<std::string>& permissions, LoginHandler done);
    std::string FriendsPage(const FormFields& form) const;
    bool KnowsToken(const FormFields& form) const;

    CallRecord _record;
    AnswerQueue _answers;
    bool _initialized = false;
    bool _initializeSucceeds = true;
    InitializeOptions _options;
    std::optional<AccessToken> _token;
    std::vector<std::string> _granted;
    AnswerKind _loginAnswer = AnswerKind::Success;
    std::string _userId, _tokenString;
    struct GraphAnswer {
        AnswerKind kind = AnswerKind::Success;
        std::string json;
    };
    std::map<std::string, GraphAnswer, std::less<>> _graphAnswers;
    std::vector<std::string> _friends;
    AnswerKind _appAnswer = AnswerKind::Success;
    bool _appWithRecipients = true;
    AnswerKind _paymentAnswer = AnswerKind::Success;
    std::string _paymentStatus = "completed";
    std::int32_t _nextRequest = 1;
    std::vector<GraphCall> _graphCalls;
    std::vector<AppRequestData> _appRequests;
    std::vector<ShareLinkData> _shared;
    std::vector<CanvasPaymentData> _payments;
    std::vector<AppEvent> _events;
    std::vector<PurchaseEvent> _purchases;
    std::size_t _activations = 0;
};

using SocialNetworkSlot = PlatformSlot<ISocialNetworkSdk, StandInSocialNetworkSdk>;

}  // namespace Platform::Social

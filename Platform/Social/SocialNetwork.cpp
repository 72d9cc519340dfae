#include "Platform/Social/SocialNetwork.h"

#include "Platform/Engine/Clock.h"

#include <utility>

namespace Platform::Social {
namespace {

constexpr auto kTokenLifetime = std::chrono::hours(24 * 60);

std::string_view MethodName(GraphMethod method) {
    switch (method) {
        case GraphMethod::Get:
            return "GET";
        case GraphMethod::Post:
            return "POST";
        case GraphMethod::Delete:
            return "DELETE";
    }
    return "GET";
}

}  // namespace

StandInSocialNetworkSdk::StandInSocialNetworkSdk() {
    _loginResult.status = LoginStatus::Success;
    _loginResult.token = AccessToken{std::string(kDefaultTokenString), std::string(kDefaultUserId), {}, {}};
}

void StandInSocialNetworkSdk::Initialize(std::string_view appId, std::string_view clientToken,
                                         InitializeHandler done) {
    _record.Add("Initialize", {std::string(appId), std::string(kMaskedSecret)});
    _appId = appId;
    _clientToken = clientToken;
    _answers.Post([this, result = _initializeResult, done = std::move(done)] {
        _initialized = _initialized || result.success;
        if (done) done(result);
    });
}

void StandInSocialNetworkSdk::LogIn(const std::vector<std::string>& permissions, LoginHandler done) {
    _record.Add("LogIn", permissions);
    LoginResult result = _loginResult;
    if (!_initialized) {
        result = {LoginStatus::Error, std::nullopt, "The social network SDK is not initialised"};
    } else if (result.status == LoginStatus::Success) {
        AccessToken token = result.token.value_or(AccessToken{});
        if (token.permissions.empty()) token.permissions = permissions;
        if (token.expiration == std::chrono::system_clock::time_point{})
            token.expiration = Clock::UtcNow() + kTokenLifetime;
        result.token = std::move(token);
        result.error.clear();
    } else {
        result.token.reset();
    }
    _answers.Post([this, result = std::move(result), done = std::move(done)] {
        // A login that did not succeed leaves the session as it was.
        if (result.status == LoginStatus::Success) _token = result.token;
        if (done) done(result);
    });
}

void StandInSocialNetworkSdk::LogOut() {
    _record.Add("LogOut");
    _token.reset();
}

void StandInSocialNetworkSdk::GraphRequest(const GraphRequestData& request, GraphHandler done) {
    _record.Add("GraphRequest", {std::string(MethodName(request.method)), request.path});
    _graphRequests.push_back(request);
    GraphResult result;
    if (!_token) {
        result = {false, "", "No access token: log in first"};
    } else if (auto found = _graphAnswers.find(request.path); found != _graphAnswers.end()) {
        result = found->second;
    } else {
        result = {false, "", "No answer for the graph path \"" + request.path + "\""};
    }
    _answers.Post([result = std::move(result), done = std::move(done)] {
        if (done) done(result);
    });
}

void StandInSocialNetworkSdk::AppRequest(const AppRequestData& request, AppRequestHandler done) {
    std::vector<std::string> arguments{request.message};
    arguments.insert(arguments.end(), request.to.begin(), request.to.end());
    _record.Add("AppRequest", std::move(arguments));
    _appRequests.push_back(request);
    AppRequestResult result;
    if (!_token) {
        result.error = "No access token: log in first";
    } else if (_appRequestResult) {
        result = *_appRequestResult;
    } else {
        result.requestId = "1";
        result.recipients = request.to;
    }
    _answers.Post([result = std::move(result), done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace Platform::Social

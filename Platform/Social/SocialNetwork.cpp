#include "Platform/Social/SocialNetwork.h"

#include "Platform/Engine/Clock.h"

#include <utility>

namespace Platform::Social {
namespace {

constexpr auto kTokenLifetime = std::chrono::hours(24 * 60);

std::string_view MethodName(GraphMethod method) {
    switch (method) {
        case GraphMethod::Get: return "GET";
        case GraphMethod::Post: return "POST";
        case GraphMethod::Delete: return "DELETE";
    }
    return "GET";
}

}  // namespace

StandInSocialNetworkSdk::StandInSocialNetworkSdk() {
    loginResult_.status = LoginStatus::Success;
    loginResult_.token = AccessToken{std::string(kDefaultTokenString), std::string(kDefaultUserId), {}, {}};
}

void StandInSocialNetworkSdk::Initialize(std::string_view appId, std::string_view clientToken,
                                         InitializeHandler done) {
    record_.Add("Initialize", {std::string(appId), std::string(kMaskedSecret)});
    appId_ = appId;
    clientToken_ = clientToken;
    answers_.Post([this, result = initializeResult_, done = std::move(done)] {
        initialized_ = initialized_ || result.success;
        if (done) done(result);
    });
}

void StandInSocialNetworkSdk::LogIn(const std::vector<std::string>& permissions, LoginHandler done) {
    record_.Add("LogIn", permissions);
    LoginResult result = loginResult_;
    if (!initialized_) {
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
    answers_.Post([this, result = std::move(result), done = std::move(done)] {
        // A login that did not succeed leaves the session as it was.
        if (result.status == LoginStatus::Success) token_ = result.token;
        if (done) done(result);
    });
}

void StandInSocialNetworkSdk::LogOut() {
    record_.Add("LogOut");
    token_.reset();
}

void StandInSocialNetworkSdk::GraphRequest(const GraphRequestData& request, GraphHandler done) {
    record_.Add("GraphRequest", {std::string(MethodName(request.method)), request.path});
    graphRequests_.push_back(request);
    GraphResult result;
    if (!token_) {
        result = {false, "", "No access token: log in first"};
    } else if (auto found = graphAnswers_.find(request.path); found != graphAnswers_.end()) {
        result = found->second;
    } else {
        result = {false, "", "No answer for the graph path \"" + request.path + "\""};
    }
    answers_.Post([result = std::move(result), done = std::move(done)] {
        if (done) done(result);
    });
}

void StandInSocialNetworkSdk::AppRequest(const AppRequestData& request, AppRequestHandler done) {
    std::vector<std::string> arguments{request.message};
    arguments.insert(arguments.end(), request.to.begin(), request.to.end());
    record_.Add("AppRequest", std::move(arguments));
    appRequests_.push_back(request);
    AppRequestResult result;
    if (!token_) {
        result.error = "No access token: log in first";
    } else if (appRequestResult_) {
        result = *appRequestResult_;
    } else {
        result.requestId = "1";
        result.recipients = request.to;
    }
    answers_.Post([result = std::move(result), done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace Platform::Social

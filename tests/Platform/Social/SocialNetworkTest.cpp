#include "Platform/Social/SocialNetwork.h"

#include "Platform/Console/Console.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::Social;
using Platform::StandInCall;

class SocialNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Console::Reset(); }
    void Initialize() {
        _sdk.Initialize("app-1", "client-secret", [](const InitializeResult&) {});
    }
    std::optional<LoginResult> LogIn(std::vector<std::string> permissions = {"public_profile"}) {
        std::optional<LoginResult> result;
        _sdk.LogIn(permissions, [&](const LoginResult& r) { result = r; });
        return result;
    }
    StandInSocialNetworkSdk _sdk;
};

TEST_F(SocialNetworkTest, InitialisationAnswersAtOnceAndCanBeToldToFail) {
    std::optional<InitializeResult> result;
    _sdk.Initialize("app-1", "client-secret", [&](const InitializeResult& r) { result = r; });
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->success);
    EXPECT_TRUE(_sdk.IsInitialized());
    EXPECT_EQ(_sdk.LastAppId(), "app-1");
    EXPECT_EQ(_sdk.LastClientToken(), "client-secret");
    EXPECT_EQ(_sdk.Record().Calls().front(), (StandInCall{"Initialize", {"app-1", "***"}}));

    StandInSocialNetworkSdk failing;
    failing.SetInitializeResult({false, "no network"});
    failing.Initialize("", "", [&](const InitializeResult& r) { result = r; });
    EXPECT_FALSE(result->success);
    EXPECT_EQ(result->error, "no network");
    EXPECT_FALSE(failing.IsInitialized());
}

TEST_F(SocialNetworkTest, LoginGivesTheConfiguredSessionAndLogOutEndsIt) {
    auto before = LogIn();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->status, LoginStatus::Error);  // not initialised yet
    EXPECT_FALSE(_sdk.IsLoggedIn());

    Initialize();
    auto result = LogIn({"public_profile", "user_friends"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, LoginStatus::Success);
    ASSERT_TRUE(result->token);
    EXPECT_EQ(result->token->userId, StandInSocialNetworkSdk::kDefaultUserId);
    EXPECT_EQ(result->token->permissions, (std::vector<std::string>{"public_profile", "user_friends"}));
    EXPECT_TRUE(_sdk.IsLoggedIn());
    EXPECT_EQ(_sdk.CurrentAccessToken(), result->token);

    _sdk.SetLoginResult({LoginStatus::Cancelled, std::nullopt, ""});
    EXPECT_EQ(LogIn()->status, LoginStatus::Cancelled);
    EXPECT_TRUE(_sdk.IsLoggedIn());  // a cancelled login leaves the session as it was

    _sdk.LogOut();
    EXPECT_FALSE(_sdk.IsLoggedIn());
    EXPECT_FALSE(_sdk.CurrentAccessToken());
}

TEST_F(SocialNetworkTest, AHeldLoginAnswerChangesNothingUntilDelivered) {
    Initialize();
    AccessToken token{"token-xyz", "42", {"email"}, {}};
    _sdk.SetLoginResult({LoginStatus::Success, token, ""});
    _sdk.Answers().SetHoldAnswers(true);
    auto result = LogIn();
    EXPECT_FALSE(result);
    EXPECT_FALSE(_sdk.IsLoggedIn());
    std::optional<LoginResult> delivered;
    _sdk.LogIn({"email"}, [&](const LoginResult& r) { delivered = r; });
    _sdk.Answers().DeliverPending();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(_sdk.CurrentAccessToken()->tokenString, "token-xyz");
}

TEST_F(SocialNetworkTest, GraphAndAppRequestsNeedASessionAndAnswerWhatTheyWereTold) {
    std::optional<GraphResult> graph;
    auto ask = [&](std::string path) {
        _sdk.GraphRequest({path, GraphMethod::Get, {}}, [&](const GraphResult& r) { graph = r; });
    };
    ask("me");
    EXPECT_FALSE(graph->success);

    Initialize();
    LogIn();
    _sdk.SetGraphAnswer("me/friends", {true, R"({"data":[{"id":"7"}]})", ""});
    ask("me/friends");
    EXPECT_TRUE(graph->success);
    EXPECT_EQ(graph->json, R"({"data":[{"id":"7"}]})");
    ask("me/unknown");
    EXPECT_FALSE(graph->success);
    EXPECT_EQ(_sdk.GraphRequests().size(), 3u);

    std::optional<AppRequestResult> request;
    _sdk.AppRequest({"Play with me", {"7", "8"}, "gift", "Gift"},
                    [&](const AppRequestResult& r) { request = r; });
    EXPECT_EQ(request->recipients, (std::vector<std::string>{"7", "8"}));
    EXPECT_FALSE(request->requestId.empty());
    _sdk.SetAppRequestResult(AppRequestResult{true, "", {}, ""});
    _sdk.AppRequest({"Play with me", {}, "", ""}, [&](const AppRequestResult& r) { request = r; });
    EXPECT_TRUE(request->cancelled);
}

TEST_F(SocialNetworkTest, SecretsNeverReachTheConsoleOrTheRecord) {
    Initialize();
    _sdk.SetLoginResult({LoginStatus::Success, AccessToken{"token-secret", "42", {}, {}}, ""});
    LogIn();
    _sdk.GraphRequest({"me", GraphMethod::Get, {}}, nullptr);
    _sdk.LogOut();
    for (const auto& line : Platform::Console::Recorded()) {
        EXPECT_EQ(line.text.find("client-secret"), std::string::npos);
        EXPECT_EQ(line.text.find("token-secret"), std::string::npos);
    }
    for (const auto& call : _sdk.Record().Calls())
        for (const auto& argument : call.arguments) {
            EXPECT_NE(argument, "client-secret");
            EXPECT_NE(argument, "token-secret");
        }
}

}  // namespace

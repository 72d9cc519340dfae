#include "Platform/Social/SocialNetwork.h"

#include "Platform/Console/Console.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace Platform::Social;
using Platform::StandInCall;

using Raw = std::optional<std::string>;

class SocialNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Console::Reset(); }
    void Initialize() {
        InitializeOptions options;
        options.appId = "app-1";
        options.clientToken = "client-secret";
        _sdk.Initialize(options, [] {});
    }
    // The callback writes into a local by reference, so this works only while the SDK answers
    // before the call returns. With held answers it would return an empty optional and leave the
    // callback pointing at a dead local, which is why the held-answer test makes its own call.
    std::optional<LoginResult> LogIn(std::vector<std::string> permissions = {"public_profile"}) {
        std::optional<LoginResult> result;
        _sdk.LogInWithReadPermissions(permissions, [&](const LoginResult& r) { result = r; });
        return result;
    }
    Raw Graph(const std::string& path, FormFields form) {
        Raw raw;
        // An empty reply is a valid answer (a cancel), so a separate flag is needed to tell it
        // from a callback that did not run.
        bool answered = false;
        _sdk.GraphRequest(path, GraphMethod::Get, form, [&](const Raw& r) {
            raw = r;
            answered = true;
        });
        EXPECT_TRUE(answered);
        return raw;
    }
    static boost::json::object Json(const Raw& raw) {
        EXPECT_TRUE(raw.has_value());
        // EXPECT_TRUE does not stop the test, so an absent reply gives an empty object here
        // instead of dereferencing an empty optional.
        return raw ? boost::json::parse(*raw).as_object() : boost::json::object{};
    }
    StandInSocialNetworkSdk _sdk;
};

TEST_F(SocialNetworkTest, InitialisationKeepsItsOptionsAndMasksTheClientToken) {
    Initialize();
    EXPECT_TRUE(_sdk.IsInitialized());
    EXPECT_EQ(_sdk.LastInitializeOptions().clientToken, "client-secret");
    // The secret reaches the options unchanged but is masked in the record. The helper sets no
    // locale, so "en_US" is a default.
    EXPECT_EQ(_sdk.Record().CallsOf("Initialize"),
              (std::vector<StandInCall>{{"Initialize", {"app-1", "***", "en_US"}}}));

    StandInSocialNetworkSdk failing;
    failing.SetInitializeSucceeds(false);
    bool done = false;
    // The callback runs on failure too, so being called back does not mean success;
    // IsInitialized() tells the two apart.
    failing.Initialize([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(failing.IsInitialized());
}

TEST_F(SocialNetworkTest, LoginsGrantWhatIsAskedAndCancelOrFailureKeepTheSession) {
    // Before initialisation nothing is granted.
    auto early = LogIn();
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->token);
    EXPECT_FALSE(_sdk.IsLoggedIn());

    Initialize();
    auto login = LogIn();
    ASSERT_TRUE(login && login->token);
    EXPECT_FALSE(login->cancelled);
    EXPECT_EQ(login->token->userId, StandInSocialNetworkSdk::kDefaultUserId);
    EXPECT_EQ(login->token->tokenString, StandInSocialNetworkSdk::kDefaultTokenString);
    EXPECT_EQ(login->token->permissions, std::vector<std::string>{"public_profile"});

    std::optional<LoginResult> publish;
    // Permissions add up across logins: "public_profile" is held already, so asking for
    // "user_friends" gives a token with both, in that order.
    _sdk.LogInWithPublishPermissions({"user_friends"}, [&](const LoginResult& r) { publish = r; });
    ASSERT_TRUE(publish && publish->token);
    EXPECT_EQ(publish->token->permissions, (std::vector<std::string>{"public_profile", "user_friends"}));
    EXPECT_EQ(_sdk.Record().Count("LogInWithPublishPermissions"), 1u);

    _sdk.SetLoginAnswer(AnswerKind::Cancel);
    // The cancelled login asks for "email", which must not show up in the permissions of the token
    // still held.
    auto cancelled = LogIn({"email"});
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->cancelled);
    EXPECT_EQ(_sdk.CurrentAccessToken()->permissions, (std::vector<std::string>{"public_profile", "user_friends"}));

    _sdk.LogOut();
    EXPECT_FALSE(_sdk.IsLoggedIn());
    EXPECT_FALSE(_sdk.CurrentAccessToken());
}

TEST_F(SocialNetworkTest, AHeldAnswerWaitsForDelivery) {
    Initialize();
    _sdk.Answers().SetHoldAnswers(true);
    std::optional<LoginResult> result;
    // While answers are held, the login state waits along with the callback: both change only in
    // DeliverPending(), which returns how many answers it delivered.
    _sdk.LogInWithReadPermissions({"public_profile"}, [&](const LoginResult& r) { result = r; });
    EXPECT_FALSE(result);
    EXPECT_FALSE(_sdk.IsLoggedIn());
    EXPECT_EQ(_sdk.Answers().DeliverPending(), 1u);
    EXPECT_TRUE(result && _sdk.IsLoggedIn());
}

TEST_F(SocialNetworkTest, FriendsComeInPagesOfTheAskedLimitWithAfterCursors) {
    Initialize();
    LogIn();
    // With 120 friends and a limit of 50 the pages hold 50, 50 and 20. The last page carries no
    // "after" cursor and ends the loop; the bound of five pages stops a cursor that would never
    // run out.
    _sdk.SetGeneratedFriends(120);
    std::vector<std::size_t> sizes;
    std::optional<std::string> after;
    for (int page = 0; page < 5; ++page) {
        FormFields form{{"limit", "50"}, {"access_token", "local-access-token"}};
        if (after) form.emplace_back("after", *after);
        const auto reply = Json(Graph("/me/friends", form));
        sizes.push_back(reply.at("data").as_array().size());
        const auto& cursors = reply.at("paging").at("cursors").as_object();
        if (!cursors.contains("after")) break;
        after = std::string(cursors.at("after").as_string());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{50, 50, 20}));
    // The token is the caller's; the record writes it masked.
    EXPECT_EQ(_sdk.Record().CallsOf("GraphRequest").front(),
              (StandInCall{"GraphRequest", {"GET", "/me/friends", "limit=50", "access_token=***"}}));
}

TEST_F(SocialNetworkTest, GraphAnswersAreTheNetworksTextsOrItsErrorShape) {
    Initialize();
    LogIn();
    const FormFields token{{"access_token", "t"}};
    _sdk.SetGraphAnswer("/me", AnswerKind::Success, R"({"id":"1"})");
    EXPECT_EQ(Graph("/me", token), Raw(R"({"id":"1"})"));
    _sdk.SetGraphAnswer("/me", AnswerKind::Cancel);
    EXPECT_EQ(Graph("/me", token), std::nullopt);
    _sdk.SetGraphAnswer("/me", AnswerKind::Failure, "Broken");
    // Plain auto gives this test its own object, since the parsed reply is a temporary that ends
    // with the statement.
    const auto error = Json(Graph("/me", token)).at("error").as_object();
    EXPECT_EQ(error.at("message"), "Broken");
    for (const char* member : {"type", "code", "fbtrace_id"}) EXPECT_TRUE(error.contains(member)) << member;
    // No token: the network refuses, whatever it was told to answer.
    _sdk.SetGraphAnswer("/me", AnswerKind::Success, R"({"id":"1"})");
    EXPECT_TRUE(Json(Graph("/me", {})).contains("error"));
}

TEST_F(SocialNetworkTest, AppRequestsAnswerWithOrWithoutRecipients) {
    Initialize();
    LogIn();
    const auto send = [&](std::vector<std::string> to) {
        Raw raw;
        _sdk.AppRequest({"Hello", to, "", "Gift"}, [&](const Raw& r) { raw = r; });
        return raw;
    };
    const auto sent = Json(send({"2", "3"}));
    EXPECT_EQ(sent.at("to"), "2,3");
    EXPECT_TRUE(sent.contains("callback_id") && sent.contains("request"));
    // The second argument drops the recipients from a successful answer, so callers must cope with
    // a reply that has no "to".
    _sdk.SetAppRequestAnswer(AnswerKind::Success, false);
    EXPECT_FALSE(Json(send({"2"})).contains("to"));
    _sdk.SetAppRequestAnswer(AnswerKind::Cancel);
    EXPECT_EQ(send({"2"}), std::nullopt);
    _sdk.SetAppRequestAnswer(AnswerKind::Failure);
    EXPECT_TRUE(Json(send({"2"})).contains("error"));
}

TEST_F(SocialNetworkTest, PaymentsCompleteWithASignedRequestOrAreCancelled) {
    Initialize();
    LogIn();
    // A cancelled payment still answers with JSON, holding "cancelled": true, so this helper can
    // parse every reply, unlike the app request one.
    const auto pay = [&] {
        Raw raw;
        _sdk.CanvasPayment({"https://example.org/p/1", "purchaseitem", 2}, [&](const Raw& r) { raw = r; });
        return Json(raw);
    };
    const auto completed = pay().at("response").as_object();
    EXPECT_EQ(completed.at("status"), "completed");
    // The quantity goes in as the number 2 and comes back as text.
    EXPECT_EQ(completed.at("quantity"), "2");
    EXPECT_NE(std::string(completed.at("signed_request").as_string()).find('.'), std::string::npos);
    _sdk.SetPaymentAnswer(AnswerKind::Success, "initiated");
    EXPECT_EQ(pay().at("response").at("status"), "initiated");
    EXPECT_FALSE(pay().at("response").as_object().contains("signed_request"));
    _sdk.SetPaymentAnswer(AnswerKind::Cancel);
    EXPECT_EQ(pay().at("cancelled"), true);
}

TEST_F(SocialNetworkTest, ConfigureTakesTheLoginGraphAndFriendsOrRefusesABadFile) {
    std::string why;
    ASSERT_TRUE(_sdk.Configure(R"({"login": {"userId": "7", "token": "tok"},
                                   "graph": {"/me": {"id": "7"}},
                                   "friends": [{"id": "8"}]})",
                               why))
        << why;
    Initialize();
    EXPECT_EQ(LogIn()->token->userId, "7");
    EXPECT_EQ(Json(Graph("/me", {{"access_token", "tok"}})).at("id"), "7");
    EXPECT_EQ(Json(Graph("/me/friends", {{"access_token", "tok"}})).at("data").as_array().size(), 1u);

    // The cases are a root that is not an object, a user id that is a number, a friend that is not
    // an object, and text that is not JSON. Each gets a new SDK so that no earlier settings take
    // part.
    for (const char* bad : {"[]", R"({"login": {"userId": 7}})", R"({"friends": [1]})", "not json"}) {
        StandInSocialNetworkSdk other;
        EXPECT_FALSE(other.Configure(bad, why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace

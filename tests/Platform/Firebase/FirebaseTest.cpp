#include "Platform/Firebase/Firebase.h"

#include "Platform/Console/Console.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::Firebase;

// Polls a task the way the game does, until it completes or `limit` polls have passed.
int PollsToComplete(DependencyCheckTask& task, int limit = 10) {
    for (int poll = 1; poll <= limit; ++poll)
        if (task.IsCompleted()) return poll;
    return -1;
}

TEST(DependencyCheckTest, CompletesOnTheConfiguredPollWithTheConfiguredStatus) {
    StandInFirebaseSdk sdk;
    auto first = sdk.CheckAndFixDependencies();
    EXPECT_FALSE(first->IsCompletedNoPoll());
    EXPECT_EQ(PollsToComplete(*first), 1);
    EXPECT_EQ(first->Status(), DependencyStatus::Available);

    sdk.SetDependencyStatus(DependencyStatus::UnavailableMissing);
    sdk.SetDependencyCheckPolls(3);
    auto later = sdk.CheckAndFixDependencies();
    EXPECT_EQ(PollsToComplete(*later), 3);
    EXPECT_EQ(DependencyStatusName(later->Status()), "UnavailableMissing");
    EXPECT_EQ(sdk.LastDependencyCheck(), later);

    sdk.SetDependencyCheckPolls(std::nullopt);
    auto held = sdk.CheckAndFixDependencies();
    EXPECT_EQ(PollsToComplete(*held), -1);
    held->Complete(DependencyStatus::UnavailableUpdating);
    EXPECT_TRUE(held->IsCompleted());
    held->Complete(DependencyStatus::Available);  // a finished check keeps its outcome
    EXPECT_EQ(held->Status(), DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(sdk.Record().Count("CheckAndFixDependencies"), 3u);
}

TEST(AnalyticsTest, RecordsEventsWithTheirParameters) {
    StandInAnalytics analytics;
    analytics.LogEvent("app_loaded");
    analytics.LogEvent("purchase",
                       {{"value", 1.5}, {"count", std::int64_t{2}}, {"item", std::string("tickets")}});
    analytics.SetUserId("u1");
    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events()[1].name, "purchase");
    EXPECT_EQ(std::get<std::string>(analytics.Events()[1].parameters[2].second), "tickets");
    EXPECT_EQ(analytics.Record().CallsOf("LogEvent")[1].arguments,
              (std::vector<std::string>{"purchase", "value=1.5", "count=2", "item=tickets"}));
    EXPECT_EQ(analytics.UserId(), "u1");
}

TEST(MessagingTest, ATokenWaitsForItsHandlerAndEveryLaterTokenIsHandedOn) {
    StandInMessaging messaging;
    std::vector<std::string> tokens;
    messaging.DeliverToken("early");
    messaging.DeliverToken("newer");
    messaging.SetTokenReceivedHandler([&](const std::string& token) { tokens.push_back(token); });
    messaging.DeliverToken("refreshed");
    EXPECT_EQ(tokens, (std::vector<std::string>{"newer", "refreshed"}));
    EXPECT_EQ(messaging.LastToken(), "refreshed");
}

TEST(DynamicLinksTest, ALinkThatOpenedTheGameWaitsForTheHandler) {
    StandInDynamicLinks links;
    std::vector<std::string> received;
    links.DeliverLink("https://heathmoor.page.link/?bonus=5");
    EXPECT_EQ(links.WaitingLinks(), 1u);
    links.SetLinkReceivedHandler([&](const DynamicLink& link) { received.push_back(link.url); });
    links.DeliverLink("https://heathmoor.page.link/?bonus=6");
    EXPECT_EQ(received, (std::vector<std::string>{"https://heathmoor.page.link/?bonus=5",
                                                  "https://heathmoor.page.link/?bonus=6"}));
    EXPECT_EQ(links.WaitingLinks(), 0u);
}

TEST(DynamicLinksTest, QueryParametersAreDecoded) {
    Platform::Console::Reset();
    const DynamicLink link{"https://heathmoor.page.link/invite?from=Ann%20B&bonus=5&flag&bonus=6"};
    const std::map<std::string, std::string> expected{{"from", "Ann B"}, {"bonus", "6"}, {"flag", ""}};
    EXPECT_EQ(link.QueryParameters(), expected);
    EXPECT_TRUE(DynamicLink{"https://heathmoor.page.link/"}.QueryParameters().empty());
    EXPECT_TRUE(DynamicLink{"http://bad host/?a=1"}.QueryParameters().empty());
    EXPECT_FALSE(Platform::Console::Recorded().empty());
    Platform::Console::Reset();
}

TEST(RemoteConfigTest, DefaultsHoldUntilAFetchedValueIsActivated) {
    StandInRemoteConfig config;
    config.SetDefaults({{"predict_spend_android", "false"}, {"predict_not_spend_android", "false"}});
    EXPECT_EQ(config.GetValue("predict_spend_android"), (RemoteConfigValue{"false", ValueSource::Default}));
    EXPECT_EQ(config.GetValue("unknown"), (RemoteConfigValue{"", ValueSource::Static}));

    config.SetServerValues({{"predict_spend_android", "true"}});
    config.Answers().SetHoldAnswers(true);
    std::optional<FetchResult> fetched;
    config.Fetch([&](const FetchResult& r) { fetched = r; });
    EXPECT_FALSE(config.Activate());  // nothing fetched yet
    config.Answers().DeliverPending();
    ASSERT_TRUE(fetched && fetched->success);
    EXPECT_EQ(config.GetValue("predict_spend_android").text, "false");  // fetched, not active
    EXPECT_TRUE(config.Activate());
    EXPECT_EQ(config.GetValue("predict_spend_android"), (RemoteConfigValue{"true", ValueSource::Remote}));
    EXPECT_EQ(config.GetValue("predict_not_spend_android").source, ValueSource::Default);
    EXPECT_FALSE(config.Activate());  // no change

    config.Answers().SetHoldAnswers(false);
    config.SetFetchError("offline");
    config.SetServerValues({});
    config.Fetch([&](const FetchResult& r) { fetched = r; });
    EXPECT_FALSE(fetched->success);
    EXPECT_FALSE(config.Activate());
    EXPECT_EQ(config.GetValue("predict_spend_android").text, "true");  // a failed fetch keeps what was there
}

TEST(FirebaseSdkTest, ServesItsStandInsThroughTheInterface) {
    auto sdk = std::make_shared<StandInFirebaseSdk>();
    FirebaseSlot::Set(sdk);
    FirebaseSlot::Get()->Analytics().LogEvent("af");
    EXPECT_EQ(sdk->Analytics().Events().size(), 1u);
    FirebaseSlot::Reset();
}

}  // namespace

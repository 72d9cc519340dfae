#include "Platform/Firebase/Firebase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace Platform::Firebase;
using Platform::StandInCall;

TEST(DependencyCheckTest, CompletesAtOnceOnAWorkerHeldOrNeverWithTheGivenStatus) {
    StandInFirebaseSdk sdk;
    std::optional<DependencyStatus> status;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    EXPECT_EQ(status, DependencyStatus::Available);  // at once, on the caller's thread

    // The outcome and the thread are both read by the next call, so they are set before it.
    sdk.SetDependencyStatus(DependencyStatus::UnavailableUpdating);
    sdk.DependencyCompletions().SetThread(CompletionThread::Worker);
    // Only this flag is atomic. The thread id and the status are plain variables written by the
    // worker, and the join below is what makes reading them here well defined.
    std::atomic<bool> done{false};
    std::thread::id thread;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        thread = std::this_thread::get_id();
        status = s;
        done.store(true);
    });
    sdk.JoinWorkers();
    EXPECT_TRUE(done.load());
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(status, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(DependencyStatusName(*status), "UnavailableUpdating");

    // Clearing the status first matters: it still holds UnavailableUpdating from the worker run,
    // which would hide whether this callback ran.
    sdk.DependencyCompletions().SetThread(CompletionThread::Never);
    status.reset();
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    sdk.JoinWorkers();
    EXPECT_FALSE(status);
    // The call that never completed is recorded too, so the count is three although two callbacks
    // ran.
    EXPECT_EQ(sdk.Record().Count("CheckAndFixDependenciesAsync"), 3u);
}

TEST(MessagingTest, TheLocalTokenComesAtSubscriptionAndTokensAreMaskedInTheRecord) {
    StandInMessaging messaging;
    // Set before subscribing, because the token is handed over during the subscription; that is
    // why tok-local precedes tok-2 in the list.
    messaging.SetLocalToken("tok-local");
    std::vector<std::string> tokens, senders;
    const auto id = messaging.SubscribeTokenReceived([&](const std::string& t) { tokens.push_back(t); });
    const auto messages =
        messaging.SubscribeMessageReceived([&](const PushMessage& m) { senders.push_back(m.from); });
    messaging.DeliverToken("tok-2");
    messaging.DeliverMessage({"sender-1", {}});
    EXPECT_EQ(tokens, (std::vector<std::string>{"tok-local", "tok-2"}));
    EXPECT_EQ(senders, std::vector<std::string>{"sender-1"});
    // The subscriber sees the real token while the record holds the mask, so a token cannot be
    // read back from the record.
    EXPECT_EQ(messaging.Record().CallsOf("DeliverToken"), (std::vector<StandInCall>{{"DeliverToken", {"***"}}}));
    messaging.UnsubscribeTokenReceived(id);
    messaging.UnsubscribeMessageReceived(messages);
    // With both handlers removed this delivery reaches nobody, and the list stays at the two
    // earlier tokens.
    messaging.DeliverToken("tok-3");
    EXPECT_EQ(tokens.size(), 2u);
    EXPECT_EQ(messaging.Subscribers(), 0u);
}

TEST(DynamicLinksTest, TheOpeningLinkGoesToTheFirstSubscriberAndEventsMayCarryNoLink) {
    StandInDynamicLinks links;
    // The link is held until somebody subscribes. The same handler is then subscribed twice, so a
    // second hand-over would show up as a duplicate entry.
    links.SetOpeningLink("heathmoor://open?ref=abc");
    std::vector<std::optional<std::string>> seen;
    auto handler = [&](const ReceivedDynamicLink& link) { seen.push_back(link.url); };
    links.SubscribeLinkReceived(handler);
    const auto second = links.SubscribeLinkReceived(handler);
    links.UnsubscribeLinkReceived(second);
    // One handler is left by now, so this adds a single empty entry: two entries in all, not
    // three.
    links.DeliverLink(std::nullopt);
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{"heathmoor://open?ref=abc", std::nullopt}));
}

TEST(InvitesTest, SendAndConvertEndAsToldAndTheEventsReachTheirSubscribers) {
    StandInInvites invites;
    std::vector<std::string> outcomes;
    // The callback reads the first invitation id with at(0), which throws on an empty list, so the
    // result needs at least one id.
    invites.SetSendResult({TaskOutcome::Completed, "", {"id-1"}});
    invites.SendInvite({"T", "M", std::nullopt, "https://x.example/"}, [&](const SendInviteResult& r) {
        outcomes.push_back("sent " + r.invitationIds.at(0));
    });
    invites.SetConvertResult({TaskOutcome::Failed, "gone"});
    invites.ConvertInvitation("id-1", [&](const ConvertInvitationResult& r) { outcomes.push_back("convert " + r.error); });
    invites.SubscribeInviteReceived([&](const std::string& id, const std::optional<std::string>& link) {
        outcomes.push_back("received " + id + " " + link.value_or("-"));
    });
    invites.SubscribeInviteNotReceived([&] { outcomes.push_back("none"); });
    invites.SubscribeInviteError([&](const std::string& m) { outcomes.push_back("error " + m); });
    invites.DeliverInviteReceived("id-2", std::nullopt);
    invites.DeliverInviteNotReceived();
    invites.DeliverInviteError("bad");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"sent id-1", "convert gone", "received id-2 -", "none", "error bad"}));
    // The absent third field is recorded as the text "(none)", which keeps the argument positions
    // fixed.
    EXPECT_EQ(invites.Record().Calls().front(),
              (StandInCall{"SendInvite", {"T", "M", "(none)", "https://x.example/"}}));
    // One subscription for each of the three events; the completion callbacks of the send and the
    // conversion are not counted.
    EXPECT_EQ(invites.Subscribers(), 3u);
}

TEST(RemoteConfigTest, DefaultsHoldUntilAFetchedValueIsActivatedAndBooleansReadAsText) {
    StandInRemoteConfig config;
    // Typed defaults are read back as text: false gives "false", 3 gives "3", and an unknown key
    // gives an empty string rather than an error.
    config.SetDefaults({{"flag", false}, {"count", std::int64_t{3}}, {"name", std::string("x")}});
    EXPECT_EQ(config.GetValue("flag"), "false");
    EXPECT_EQ(config.GetValue("count"), "3");
    EXPECT_EQ(config.GetValue("missing"), "");
    config.SetServerValues({{"flag", "true"}});
    bool done = false;
    config.FetchAsync(0, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(config.Info().fetchTime, 0u);
    EXPECT_EQ(config.GetValue("flag"), "false");  // not active yet
    EXPECT_TRUE(config.ActivateFetched());
    // The first activation used up the fetched values, so a repeat has nothing to apply and
    // returns false.
    EXPECT_FALSE(config.ActivateFetched());
    EXPECT_EQ(config.GetValue("flag"), "true");
    // Activation overlays the defaults: the server sent no "name", so its default still shows.
    EXPECT_EQ(config.GetValue("name"), "x");
    EXPECT_EQ(config.Record().CallsOf("FetchAsync"), (std::vector<StandInCall>{{"FetchAsync", {"0"}}}));

    // A throttled fetch brings nothing; the state is the one it was told.
    config.SetServerValues({{"flag", "false"}});
    // The server value now differs from the active "true", so a failed fetch that let it through
    // would change the last check.
    config.SetFetchOutcome({LastFetchStatus::Failure, FetchFailureReason::Throttled, 99, 0});
    // A fetch accepts an empty completion.
    config.FetchAsync(0, nullptr);
    EXPECT_EQ(config.Info(), (ConfigInfo{LastFetchStatus::Failure, FetchFailureReason::Throttled, 99, 0}));
    EXPECT_FALSE(config.ActivateFetched());
    EXPECT_EQ(config.GetValue("flag"), "true");
}

TEST(RemoteConfigTest, TheLocalValuesComeFromAJsonFileOrNotAtAll) {
    // Built from the source directory given at compile time, so the test does not depend on the
    // working directory.
    const auto path = std::string(HEATHMOOR_SOURCE_DIR) + "/data/StandIns/RemoteConfig.json";
    auto sdk = StandInFirebaseSdk::LocalDefaults(path);
    sdk->RemoteConfig().FetchAsync(0, nullptr);
    sdk->RemoteConfig().ActivateFetched();
    // A missing key would read as an empty string, so "false" shows that the file was loaded.
    EXPECT_EQ(sdk->RemoteConfig().GetValue("predict_spend_android"), "false");
    EXPECT_EQ(sdk->RemoteConfig().GetValue("predict_not_spend_android"), "false");
    StandInRemoteConfig config;
    EXPECT_FALSE(config.LoadServerValues(path + ".missing"));
}

}  // namespace

// The Firebase features over their stand-ins: the dynamic link's parameters, the push token and
// messages, the invitations and the remote configuration's fetch.
#include "Engine/Firebase/FirebaseTestSupport.h"

#include "Engine/FirebaseCloudMessaging/FirebaseCloudMessagingExtension.h"
#include "Engine/FirebaseDynamicLink/API/FirebaseDynamicLinkProxy.h"
#include "Engine/FirebaseDynamicLink/FirebaseDynamicLinkExtension.h"
#include "Engine/FirebaseInvite/API/InviteNotice.h"
#include "Engine/FirebaseInvite/FirebaseInviteExtension.h"
#include "Engine/FirebaseRemoteConfig/API/FirebaseRemoteConfigProxy.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/TimerUtil.h"

#include <gmock/gmock.h>

namespace {

using namespace FirebaseTesting;
using Engine::FirebaseDynamicLink::DynamicLinkNoticeKey;
using Engine::FirebaseDynamicLink::DynamicLinkParameters;
using Engine::FirebaseRemoteConfig::FirebaseRemoteConfigNoticeKey;
using Engine::FirebaseRemoteConfig::FirebaseRemoteConfigProxy;
using Platform::Firebase::CompletionThread;
using Platform::Firebase::ConfigInfo;
using Platform::Firebase::FetchFailureReason;
using Platform::Firebase::LastFetchStatus;
using Platform::Firebase::TaskOutcome;

class FirebaseFeaturesTest : public FirebaseFixture {
protected:
    template <class TProxy>
    std::shared_ptr<TProxy> Get() {
        // The template argument is both the registration key and the result type, so a caller
        // can't ask for one proxy and receive it as another.
        return facade->RetrieveProxy<TProxy>(Quillon::TypeKey::Of<TProxy>());
    }
};

// ---- dynamic links ----

TEST_F(FirebaseFeaturesTest, ALinksQueryBecomesTheMapAndIsAnnouncedOrIgnoredWhole) {
    Spy<DynamicLinkParameters>(DynamicLinkNoticeKey::DynamicLinkReceived);
    Install<Engine::FirebaseDynamicLink::FirebaseDynamicLinkExtension>();
    auto links = Get<Engine::FirebaseDynamicLink::FirebaseDynamicLinkProxy>();
    struct Case {
        std::string url;
        // Nothing and an empty map are different results. A link without a query stores an empty
        // map and is announced, while a repeated key leaves the proxy at nothing and sends no
        // notice.
        std::optional<DynamicLinkParameters> stored;  // nothing: ignored, no notice
    };
    // In the first row "%20y" is decoded to " y", but in the third "a+b" stays as it is, so "+" is
    // not read as a space. The part "flag" has no value and is dropped, while its neighbour "k=v"
    // is still taken.
    const std::vector<Case> cases{
        {"heathmoor://open?ref=abc&x=%20y", DynamicLinkParameters{{"ref", "abc"}, {"x", " y"}}},
        {"https://l.example/p?b=2&a=1", DynamicLinkParameters{{"b", "2"}, {"a", "1"}}},  // link order
        {"https://l.example/p?q=a+b", DynamicLinkParameters{{"q", "a+b"}}},              // "+" kept
        {"https://l.example/p?flag&k=v", DynamicLinkParameters{{"k", "v"}}},             // no "="
        {"https://l.example/p?k=v#frag=1", DynamicLinkParameters{{"k", "v"}}},           // fragment
        {"https://l.example/p", DynamicLinkParameters{}},                                // no query
        {"https://l.example/p?k=1&k=2", std::nullopt},                                   // repeated key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The reset keeps one case from passing on the data of the one before. The repeated-key
        // case expects nothing, and would otherwise still find the empty map left by the link
        // without a query.
        links->SetData(std::nullopt);
        // The spy is not cleared between cases, so its record keeps growing. The count is taken
        // after the reset, which leaves only what DeliverLink causes to be measured.
        const auto before = SpiedOn<DynamicLinkParameters>(DynamicLinkNoticeKey::DynamicLinkReceived).size();
        firebase->DynamicLinks().DeliverLink(c.url);
        EXPECT_EQ(links->GetData(), c.stored);
        const auto notices = SpiedOn<DynamicLinkParameters>(DynamicLinkNoticeKey::DynamicLinkReceived);
        // An assertion that ends the test, since back() below needs at least one notice. For an
        // announced link the size is before + 1, so it can't be empty there.
        ASSERT_EQ(notices.size(), before + (c.stored ? 1 : 0));
        if (c.stored) {
            EXPECT_EQ(notices.back(), *c.stored);
        }
    }
    // Only the last row repeats a key, so one warning over all the cases also shows that the other
    // links are accepted without it.
    EXPECT_EQ(CountLogged("W", "names the parameter \"k\" twice"), 1);
    // An event without a link changes nothing.
    links->SetData(DynamicLinkParameters{{"kept", "1"}});
    firebase->DynamicLinks().DeliverLink(std::nullopt);
    EXPECT_EQ(links->GetData(), (DynamicLinkParameters{{"kept", "1"}}));
    facade->RemoveExtension(
        Quillon::TypeKey::Of<Engine::FirebaseDynamicLink::FirebaseDynamicLinkExtension>());
    EXPECT_EQ(firebase->Subscribers(), 0u);
}

TEST_F(FirebaseFeaturesTest, TheLinkThatOpenedTheGameArrivesWhenTheProxySubscribes) {
    // The link must be set before the installation, because subscribing is what hands it over. No
    // DeliverLink follows, so the map found afterwards can only come from that moment.
    firebase->DynamicLinks().SetOpeningLink("heathmoor://open?ref=abc");
    Install<Engine::FirebaseDynamicLink::FirebaseDynamicLinkExtension>();
    EXPECT_EQ(Get<Engine::FirebaseDynamicLink::FirebaseDynamicLinkProxy>()->GetData(),
              (DynamicLinkParameters{{"ref", "abc"}}));
}

// ---- push messaging ----

TEST_F(FirebaseFeaturesTest, TheLastTokenIsTheDevicesAndIsNeverLoggedAMessageLogsItsSender) {
    // This token exists before the extension does and is not delivered by a call here. The device
    // must hold it as soon as Install returns.
    firebase->Messaging().SetLocalToken("token-first");
    Install<Engine::FirebaseCloudMessaging::FirebaseCloudMessagingExtension>();
    EXPECT_EQ(device->PushTokenId(), std::optional<std::string>("token-first"));
    firebase->Messaging().DeliverToken("token-second");
    EXPECT_EQ(device->PushTokenId(), std::optional<std::string>("token-second"));
    firebase->Messaging().DeliverMessage({"sender-42", {{"k", "v"}}});
    EXPECT_TRUE(Logged("Received new message from: sender-42"));
    // Both tokens share the prefix "token-", so one search per line finds either of them. The line
    // is printed when the check fails.
    for (const auto& line : LogLines()) EXPECT_EQ(line.find("token-"), std::string::npos) << line;
    for (const auto& call : firebase->Messaging().Record().Calls())
        EXPECT_EQ(ToString(call).find("token-"), std::string::npos) << ToString(call);
    facade->RemoveExtension(
        Quillon::TypeKey::Of<Engine::FirebaseCloudMessaging::FirebaseCloudMessagingExtension>());
    EXPECT_EQ(firebase->Subscribers(), 0u);
    // With no subscriber left this delivery reaches nobody, and the device keeps the second token
    // instead of losing or replacing it.
    firebase->Messaging().DeliverToken("token-late");
    EXPECT_EQ(device->PushTokenId(), std::optional<std::string>("token-second"));
}

// ---- invitations ----

class InviteTest : public FirebaseFeaturesTest {
protected:
    // Goes through the notice, so the extension must be installed first. The first two texts are
    // fixed, which leaves the action and the deep link as the only differences between
    // invitations.
    void SendInvite(std::string action, std::string deeplink) {
        facade->SendNotice(Engine::FirebaseInvite::InviteNoticeKey::SendInvite,
                           Engine::FirebaseInvite::InviteNotice("INVITE", "Come and play", std::move(action),
                                                                std::move(deeplink)));
    }
};

TEST_F(InviteTest, TheCallToActionAndTheDeepLinkGoOnlyWhenGivenAndWellFormed) {
    Install<Engine::FirebaseInvite::FirebaseInviteExtension>();
    SendInvite("", "");
    SendInvite("Play now", "https://heathmoor.example/invite?from=me");
    // A malformed link does not stop the invitation. It is still sent as the third one, only
    // without its deep link.
    SendInvite("", "not a link");
    const auto sent = firebase->Invites().Sent();
    ASSERT_EQ(sent.size(), 3u);
    // Empty strings in the notice become absent values, so the SDK is not given an empty action or
    // an empty address.
    EXPECT_EQ(sent[0], (Platform::Firebase::Invite{"INVITE", "Come and play", std::nullopt, std::nullopt}));
    EXPECT_EQ(sent[1], (Platform::Firebase::Invite{"INVITE", "Come and play", "Play now",
                                                   "https://heathmoor.example/invite?from=me"}));
    EXPECT_EQ(sent[2].deepLinkUrl, std::nullopt);
    // One warning for three invitations: the empty deep link of the first counts as not given and
    // is dropped silently, and only "not a link" is reported.
    EXPECT_EQ(CountLogged("W", "deep link is not a well-formed absolute address"), 1);
    EXPECT_EQ(CountLogged("I", "Sending an invitation..."), 3);
}

TEST_F(InviteTest, ResultsAndReceivedInvitationsAreLoggedFromAnyThread) {
    Install<Engine::FirebaseInvite::FirebaseInviteExtension>();
    auto& invites = firebase->Invites();
    // Completions now come from a worker thread, so the log lines of the first two invitations are
    // written outside the test's own thread.
    invites.Completions().SetThread(CompletionThread::Worker);
    invites.SetSendResult({TaskOutcome::Completed, "", {"id-1", "id-2"}});
    SendInvite("", "");
    // The result is changed before any worker has been joined, yet the first invitation must still
    // log its two ids. Each one therefore answers with the result that was set when it was sent.
    invites.SetSendResult({TaskOutcome::Failed, "quota", {}});
    SendInvite("", "");
    // Must come before the log is read, or lines from a worker still running could be missing.
    invites.Completions().JoinWorkers();
    // From here the completions run inside the call that starts them, so the cancelled invitation
    // and the conversions below need no join.
    invites.Completions().SetThread(CompletionThread::Caller);
    invites.SetSendResult({TaskOutcome::Canceled, "", {}});
    SendInvite("", "");
    EXPECT_TRUE(Logged("SendInvite: 2 invites sent successfully."));
    EXPECT_TRUE(Logged("SendInvite: Invite code: id-1"));
    EXPECT_TRUE(Logged("SendInvite: Invite code: id-2"));
    EXPECT_EQ(CountLogged("E", "Invitation encountered an error: quota"), 1);
    EXPECT_TRUE(Logged("Invitation canceled"));

    // Set before the delivery, because receiving an invitation with an id starts its conversion at
    // once.
    invites.SetConvertResult({TaskOutcome::Completed, ""});
    invites.DeliverInviteReceived("inv-9", "https://heathmoor.example/deep");
    EXPECT_EQ(invites.Record().CallsOf("ConvertInvitation"),
              (std::vector<Platform::StandInCall>{{"ConvertInvitation", {"inv-9"}}}));
    EXPECT_TRUE(Logged("Invite received: Invitation ID: inv-9"));
    EXPECT_TRUE(Logged("Invite received: Deep Link: https://heathmoor.example/deep"));
    EXPECT_TRUE(Logged("Conversion completed successfully!"));
    EXPECT_TRUE(Logged("ConvertInvitation: Successfully converted invitation"));
    // This result is never used. The next delivery has an empty id, so the number of conversions
    // stays at 1; an attempt would make it 2.
    invites.SetConvertResult({TaskOutcome::Failed, "gone"});
    invites.DeliverInviteReceived("", std::nullopt);  // no id: no conversion
    EXPECT_EQ(invites.Record().CallsOf("ConvertInvitation").size(), 1u);
    invites.DeliverInviteNotReceived();
    invites.DeliverInviteError("broken");
    EXPECT_TRUE(Logged("No Invite or Deep Link received on start up"));
    EXPECT_EQ(CountLogged("E", "Error occurred received the invite: broken"), 1);
    facade->RemoveExtension(Quillon::TypeKey::Of<Engine::FirebaseInvite::FirebaseInviteExtension>());
    EXPECT_EQ(firebase->Subscribers(), 0u);
}

// ---- remote configuration ----

class RemoteConfigTest : public FirebaseFeaturesTest {
protected:
    // The base must run first, since the spy binds to its facade. Both notices are bound before
    // any proxy is registered, because a failure at the start is announced during the registration
    // itself.
    void SetUp() override {
        FirebaseFeaturesTest::SetUp();
        spy.BindSimple(*facade, FirebaseRemoteConfigNoticeKey::Ready);
        spy.BindSimple(*facade, FirebaseRemoteConfigNoticeKey::Failed);
    }
    std::shared_ptr<FirebaseRemoteConfigProxy> Register() {
        auto proxy =
            std::make_shared<FirebaseRemoteConfigProxy>(Engine::FirebaseRemoteConfig::RemoteConfigDefaults{
                {"predict_spend_android", false}, {"predict_not_spend_android", false}});
        facade->RegisterProxy(Quillon::TypeKey::Of<FirebaseRemoteConfigProxy>(), proxy);
        return proxy;
    }
};

TEST_F(RemoteConfigTest, DefaultsHoldUntilTheFetchedValuesAreActivated) {
    auto& sdk = firebase->RemoteConfig();
    // The server gives only one of the two keys. The other must keep its default of "false" after
    // the activation, which is checked near the end.
    sdk.SetServerValues({{"predict_not_spend_android", "true"}});
    sdk.Completions().SetThread(CompletionThread::Worker);
    auto proxy = Register();
    // The defaults come first in the record, ahead of the fetch, so a value can be read whatever
    // becomes of the fetch.
    EXPECT_EQ(sdk.Record().Calls().front(),
              (Platform::StandInCall{"SetDefaults",
                                     {"predict_spend_android=false", "predict_not_spend_android=false"}}));
    EXPECT_EQ(sdk.Record().CallsOf("FetchAsync"),
              (std::vector<Platform::StandInCall>{{"FetchAsync", {"0"}}}));
    EXPECT_TRUE(Logged("RemoteConfig configured and ready!"));
    // Still the default, even if the worker has already finished fetching. No frame has run since
    // the registration, and the fetched values are activated from a timer tick, not from the
    // worker.
    EXPECT_EQ(proxy->GetValue("predict_not_spend_android"), std::optional<std::string>("false"));
    // Joined before the frames, so that the fetch is certain to be complete when the first tick
    // looks at it.
    firebase->JoinWorkers();
    Frames(11);  // 0.11 s: the first tick
    EXPECT_TRUE(proxy->Ready());
    EXPECT_EQ(spy.Keys(), std::vector<std::string>{"FirebaseRemoteConfigNoticeKey.Ready"});
    EXPECT_EQ(proxy->GetValue("predict_not_spend_android"), std::optional<std::string>("true"));
    EXPECT_TRUE(Engine::Utils::ConvertUtil::ToBoolean(proxy->GetValue("predict_not_spend_android")));
    EXPECT_FALSE(Engine::Utils::ConvertUtil::ToBoolean(proxy->GetValue("predict_spend_android")));
    EXPECT_TRUE(Logged("RemoteConfig data loaded and ready (last fetch time"));
    // The polling timer ends itself once the outcome has been handled, while the proxy is still
    // registered.
    EXPECT_EQ(Engine::Utils::TimerUtil::Count(), 0u);
}

TEST_F(RemoteConfigTest, EachFetchStateIsActedOnOnce) {
    struct Case {
        std::string name;
        ConfigInfo info;
        std::vector<std::string> notices;
        std::string level, line;  // the one line it logs ("" for none)
        // Whether the fetched values are activated. Only the success row expects it, and then
        // exactly one call.
        bool activated;
    };
    // A pending status sends no notice but still ends the polling. The failure that is neither
    // throttled nor an error sends Failed without logging a line.
    const std::vector<Case> cases{
        {"success",
         {LastFetchStatus::Success, FetchFailureReason::Invalid, 0, 1'700'000'000'000},
         {"FirebaseRemoteConfigNoticeKey.Ready"},
         "I",
         "RemoteConfig data loaded and ready",
         true},
        {"throttled",
         {LastFetchStatus::Failure, FetchFailureReason::Throttled, 1'700'000'600'000, 0},
         {"FirebaseRemoteConfigNoticeKey.Failed"},
         "E",
         "RemoteConfig fetch throttled until",
         false},
        {"error",
         {LastFetchStatus::Failure, FetchFailureReason::Error, 0, 0},
         {"FirebaseRemoteConfigNoticeKey.Failed"},
         "E",
         "RemoteConfig fetch failed for unknown reason",
         false},
        {"other failure",
         {LastFetchStatus::Failure, FetchFailureReason::Invalid, 0, 0},
         {"FirebaseRemoteConfigNoticeKey.Failed"},
         "",
         "",
         false},
        {"pending",
         {LastFetchStatus::Pending, FetchFailureReason::Invalid, 0, 0},
         {},
         "W",
         "RemoteConfig latest fetch call still pending.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        firebase->RemoteConfig().SetFetchOutcome(c.info);
        auto proxy = Register();
        // Counted after the registration, which logs lines of its own, so that only those written
        // by the ticks are compared.
        const auto linesBefore = LogLines().size();
        // The 35 frames make 0.35 s. A state handled again at a later tick would show up as a
        // second notice, line or activation.
        Frames(35);  // three ticks: acted on at the first only
        EXPECT_EQ(spy.Keys(), c.notices);
        const auto lines = LogLines();
        const std::vector<std::string> added(lines.begin() + linesBefore, lines.end());
        if (c.line.empty()) {
            // The message is built only when the check fails, and then there is a first line to
            // show, so front() is not reached on an empty vector.
            EXPECT_TRUE(added.empty()) << added.front();
        } else {
            EXPECT_EQ(TestSupport::CountLines(added, c.line, c.level), 1u);
        }
        EXPECT_EQ(firebase->RemoteConfig().Record().CallsOf("ActivateFetched").size(), c.activated ? 1u : 0u);
        EXPECT_EQ(Engine::Utils::TimerUtil::Count(), 0u);
        facade->RemoveProxy(Quillon::TypeKey::Of<FirebaseRemoteConfigProxy>());
        firebase->RemoteConfig().SetServerValues({});
        firebase = std::make_shared<Platform::Firebase::StandInFirebaseSdk>();
        Platform::Firebase::FirebaseSlot::Set(firebase);
    }
}

TEST_F(RemoteConfigTest, AnErrorWhileStartingSetsFailedWithoutPollingAndALateCompletionTouchesNothing) {
    // The error strikes while the defaults are being set, inside Register. Hence the failed state
    // and its notice are expected without running a frame.
    firebase->RemoteConfig().SetDefaultsError("no library");
    auto proxy = Register();
    EXPECT_EQ(CountLogged("E", "Could not initialize FirebaseRemoteConfig: no library"), 1);
    EXPECT_TRUE(proxy->Failed());
    EXPECT_EQ(spy.Keys(), std::vector<std::string>{"FirebaseRemoteConfigNoticeKey.Failed"});
    // No timer was started, so nothing can poll for a fetch and announce a second outcome.
    EXPECT_EQ(Engine::Utils::TimerUtil::Count(), 0u);
    facade->RemoveProxy(Quillon::TypeKey::Of<FirebaseRemoteConfigProxy>());

    // A fetch whose completion comes after the proxy went.
    firebase->RemoteConfig().SetDefaultsError(std::nullopt);
    // Holds the fetch's completion back until DeliverPending, which lets the proxy be removed in
    // between.
    firebase->RemoteConfig().Completions().Answers().SetHoldAnswers(true);
    // The returned pointer is dropped on purpose of the case: the test keeps no reference, so the
    // late completion can't rely on it to keep the proxy alive.
    Register();
    facade->RemoveProxy(Quillon::TypeKey::Of<FirebaseRemoteConfigProxy>());
    // Exactly one answer was waiting, so the completion did run after the removal and the checks
    // below are not empty.
    EXPECT_EQ(firebase->RemoteConfig().Completions().Answers().DeliverPending(), 1u);
    Frames(20);
    // The spy was not cleared, so this single Failed is the one from the first half. The 20 frames
    // are more than a first tick needs, and nothing was added.
    EXPECT_EQ(spy.Keys(), std::vector<std::string>{"FirebaseRemoteConfigNoticeKey.Failed"});
}

}  // namespace

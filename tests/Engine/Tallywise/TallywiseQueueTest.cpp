// The statistics queue: one event in flight, the 200 ms loop, the 5000 ms guard, and releases
// paid against hand-overs, so no event leaves the queue unsent.
#include "Engine/Tallywise/TallywiseTestSupport.h"

#include "Engine/LoadingStatistic/Impl/Configs/LoadingStatisticApiConfig.h"
#include "Support/CensusMatchers.h"

namespace {

using namespace TallywiseTesting;
using ::testing::ElementsAre;

class TallywiseQueueTest : public TallywiseFixture {};

TEST_F(TallywiseQueueTest, TheFirstEventGoesAtOnceAndTheNextOneAtThePassAfterTheReply) {
    Add(Ping());
    Add(Loading("65"));
    EXPECT_THAT(SentEvents(), ElementsAre("send:user.ping"));  // no frame has run yet
    Milliseconds(400);
    EXPECT_EQ(transport->Sent().size(), 1u);  // waits for the reply

    ReplyTo(0);
    EXPECT_EQ(transport->Sent().size(), 1u);  // not inside the reply
    Milliseconds(200);
    EXPECT_THAT(SentEvents(), ElementsAre("send:user.ping", "lt:65"));
    ReplyTo(1);
    EXPECT_TRUE(queue->Data.empty());
}

TEST_F(TallywiseQueueTest, AReleaseWithNothingOwedIsIgnoredWithAnInfoLine) {
    queue->ResponseReceived();  // empty queue, nothing in flight
    EXPECT_TRUE(Logged("A statistic event release came with no event in flight; ignored"));
    EXPECT_FALSE(queue->IsSendingNow());

    Add(Ping());
    EXPECT_EQ(transport->Sent().size(), 1u);
    ReplyTo(0);
    EXPECT_TRUE(queue->Data.empty());
    EXPECT_EQ(queue->OwedReleases(), 0u);
}

TEST_F(TallywiseQueueTest, PlayersWhoAreNotDefaultAreNeverReported) {
    for (auto role : {Engine::Users::UserRole::Admin, Engine::Users::UserRole::Tester,
                      Engine::Users::UserRole::Blocked}) {
        player->SetUserRole(role);
        Add(Ping());
        Add(Loading("65"));
    }
    Milliseconds(400);
    EXPECT_TRUE(queue->Data.empty());
    EXPECT_FALSE(queue->IsInitialized());
    EXPECT_TRUE(transport->Sent().empty());
}

// The guard resends the head; both answers then arrive. The first takes the head off, the second
// is owed by the resend and must not take off the next event, which was never sent.
TEST_F(TallywiseQueueTest, AfterAGuardResendBothAnswersLeaveTheNextEventToBeSentOnce) {
    Add(Ping("first"));
    Add(Ping("second"));
    Milliseconds(5000);
    Milliseconds(200);
    ASSERT_EQ(transport->Sent().size(), 2u);
    EXPECT_EQ(FieldOf(0, "cmpd"), FieldOf(1, "cmpd"));  // the same event again

    ReplyTo(0);
    ReplyTo(1);
    ASSERT_EQ(queue->Data.size(), 1u);
    Milliseconds(200);
    ASSERT_EQ(transport->Sent().size(), 3u);
    EXPECT_NE(CompressedJson(2).find(R"("eid":"second")"), std::string::npos);
    ReplyTo(2);
    Milliseconds(6000);
    EXPECT_EQ(transport->Sent().size(), 3u);  // sent once
    EXPECT_TRUE(queue->Data.empty());
}

// The loading call's failure releases its event; the replay's good reply later is a second
// answer of the same hand-over and must not take off the next event.
TEST_F(TallywiseQueueTest, AFailedCallWhoseReplaySucceedsRemovesOneEventNotTwo) {
    Add(Loading("65"));
    Add(Loading("75"));
    ReplyTo(0, "<html>500</html>", 500);  // kept on the bad-request list
    facade->SendNotice(HttpNoticeKey::RetryBadRequest);
    ReplyTo(transport->Sent().size() - 1);
    EXPECT_EQ(transport->Sent().size(), 2u);
    EXPECT_EQ(FieldOf(1, "p"), "65");  // the replay
    ASSERT_EQ(queue->Data.size(), 1u);
    EXPECT_TRUE(Logged("A statistic event release came with no event in flight; ignored"));

    Milliseconds(200);
    ASSERT_EQ(transport->Sent().size(), 3u);
    EXPECT_EQ(FieldOf(2, "p"), "75");
}

TEST_F(TallywiseQueueTest, EventsThatCannotBeSentAreDroppedInsideTheirSendAndTheQueueGoesOn) {
    struct Case {
        TallywiseEventData event;
        std::string line;
    };
    const Case cases[] = {
        {{"weird", std::string("65"), std::nullopt}, R"(The type "weird" of statistic event is not supported)"},
        {{TallywiseEventType::Send, std::string("not a map"), std::string("user.ping")},
         R"(Can't send statistic event. The "data" is null or not Dictionary<string, object>)"},
        {{TallywiseEventType::Send, std::any(), std::string("user.ping")},
         R"(Can't send statistic event. The "data" is null or not Dictionary<string, object>)"},
    };
    for (const auto& c : cases) {
        Add(c.event);
        Milliseconds(200);
        EXPECT_EQ(CountLogged("W", c.line), 1 + (&c == &cases[2] ? 1 : 0)) << c.line;
        EXPECT_TRUE(queue->Data.empty());
        EXPECT_FALSE(queue->IsSendingNow());
        EXPECT_EQ(queue->OwedReleases(), 0u);
    }
    tally->SetLoadingLogId(std::nullopt);  // the loading call refuses without its id
    Add(Loading("65"));
    Milliseconds(200);
    EXPECT_TRUE(queue->Data.empty());
    EXPECT_TRUE(transport->Sent().empty());

    Add(Ping());
    Milliseconds(200);
    EXPECT_THAT(SentEvents(), ElementsAre("send:user.ping"));
}

TEST_F(TallywiseQueueTest, ARefusedCallReleasesItsEventAtOnce) {
    tally->SetStatisticServerApi("http://");  // an address naming no server: the call answers 502 locally
    Add(Ping());
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_TRUE(queue->Data.empty());
    EXPECT_FALSE(queue->IsSendingNow());
}

TEST_F(TallywiseQueueTest, InstallThenRemovalLeavesTheFacadeAsItWasAndStopsTheTimers) {
    facade->RemoveExtension(Quillon::TypeKey::Of<TallywiseExtension>());
    const auto before = facade->TakeCensus();
    const auto timers = Engine::Utils::TimerUtil::Count();

    facade->InstallExtension(std::make_shared<TallywiseExtension>());
    auto proxy = std::dynamic_pointer_cast<TallywiseProxy>(TestSupport::Retrieve<ITallywiseProxy>(*facade));
    SettingsAnswer();  // the new queue waits for its own answer
    proxy->AddEventDataToQueue(Ping());  // the loop and the guard are armed
    EXPECT_EQ(Engine::Utils::TimerUtil::Count(), timers + 2);
    facade->RemoveExtension(Quillon::TypeKey::Of<TallywiseExtension>());

    EXPECT_THAT(facade->TakeCensus(), CensusSupport::CensusEquals(before));
    EXPECT_EQ(Engine::Utils::TimerUtil::Count(), timers);
    EXPECT_FALSE(proxy->IsInitialized());
    Milliseconds(6000);  // nothing fires on the removed queue
    EXPECT_EQ(transport->Sent().size(), 1u);
}

TEST(TallywiseLoadingKeyTest, TheQueueSendsLoadingStepsOnTheLoadingCallsRequestKey) {
    EXPECT_EQ(Engine::LoadingStatistic::LoadingStatisticApiConfig::StatisticLoadingAndFunnel().RequestNoticeKey(),
              "StatisticLoadingAndFunnelRequest");
}


class TallywiseQueueBeforeSettingsTest : public TallywiseFixture {
protected:
    void SetUp() override {
        answerSettings = false;
        TallywiseFixture::SetUp();
    }
};

// The stored settings may be the previous run's (another server): nothing goes before this run's
// answer, and what waited goes in order from the pass after it.
TEST_F(TallywiseQueueBeforeSettingsTest, EventsWaitForThisRunsSettingsAnswerThenGoInOrder) {
    Add(Ping());
    Add(Loading("65"));
    Milliseconds(1000);
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_EQ(queue->Data.size(), 2u);

    SettingsAnswer();
    EXPECT_TRUE(transport->Sent().empty());  // the settings' parsers may not have run yet
    Milliseconds(200);
    EXPECT_THAT(SentEvents(), ElementsAre("send:user.ping"));
    ReplyTo(0);
    Milliseconds(200);
    EXPECT_THAT(SentEvents(), ElementsAre("send:user.ping", "lt:65"));
}

TEST_F(TallywiseQueueBeforeSettingsTest, AnAnswerWithoutAddressClientIdOrSaltStillHoldsTheEvents) {
    using Setter = void (Engine::Settings::TallywiseSettingsProxy::*)(std::optional<std::string>);
    struct Setting {
        const char* name;
        Setter set;
        const char* value;  // the fixture's, put back once the wait is seen
    };
    const Setting settings[] = {
        {"address", &Engine::Settings::TallywiseSettingsProxy::SetStatisticServerApi, "http://stats.example/stats/"},
        {"client id", &Engine::Settings::TallywiseSettingsProxy::SetStatisticCid, "cid-1"},
        {"salt", &Engine::Settings::TallywiseSettingsProxy::SetStatisticSalt, "salt-2"},
    };
    SettingsAnswer();
    for (const auto& [name, set, value] : settings) {
        SCOPED_TRACE(name);
        const auto before = transport->Sent().size();
        ((*tally).*set)(std::string());
        Add(Ping(name));
        Milliseconds(600);
        EXPECT_EQ(transport->Sent().size(), before);
        ((*tally).*set)(std::string(value));
        Milliseconds(200);
        ASSERT_EQ(transport->Sent().size(), before + 1);
        ReplyTo(before);
    }
}

}  // namespace

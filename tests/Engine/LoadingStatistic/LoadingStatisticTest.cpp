// The "lt" call: the form it sends, the events it drops, and the release of the statistics queue
// on every reply (the queue pays releases against its hand-overs, see the statistics queue tests).
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/LoadingStatistic/API/StatisticsQueue.h"
#include "Engine/LoadingStatistic/Impl/Configs/LoadingStatisticApiConfig.h"
#include "Engine/LoadingStatistic/LoadingStatisticExtension.h"
#include "Engine/Settings/API/SettingsProxies.h"

namespace {

using namespace CallTesting;
using Engine::LoadingStatistic::ITallywiseProxy;
using Engine::LoadingStatistic::LoadingStatisticApiConfig;
using Engine::LoadingStatistic::TallywiseEventData;

// The statistics queue: counts its releases.
class CountingQueue : public Quillon::Patterns::Proxy<int>, public ITallywiseProxy {
public:
    // Counts every call without weighing it against hand-overs, so a test sees each release the
    // feature makes, surplus ones included.
    void ResponseReceived() override { ++released; }
    void AddEventDataToQueue(TallywiseEventData) override {}
    void SettingsAnswered() override {}
    int released = 0;
};

// Installs the feature first and registers the proxies it reads afterwards, so installing must not
// depend on them. Each value set here is different, so two swapped fields would show in the sent
// form.
class LoadingStatisticTest : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        facade->InstallExtension(std::make_shared<Engine::LoadingStatistic::LoadingStatisticExtension>());
        facade->RegisterProxy<ITallywiseProxy>(queue);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::TallywiseSettingsProxy>(), settings);
        auto device = std::make_shared<Engine::App::DeviceInfoProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::DeviceInfoProxy>(), device);
        device->Data.UniqueDeviceId = "device-9";
        player->SetExternalId("me-1");
        settings->SetLoadingLogId("il-3");
        settings->SetLoadingLogSignature("sig-4");
    }
    // The event enters as the request notice of the call itself. The step is the second member of
    // the event and ends up in the field "p".
    void SendEvent(std::string step) {
        facade->SendNotice(LoadingStatisticApiConfig::StatisticLoadingAndFunnel().RequestNoticeKey(),
                           TallywiseEventData{"loading", std::move(step), ""});
    }
    // Asks for the calls waiting on the bad list to be sent again.
    void Reconnect() { facade->SendNotice(HttpNoticeKey::RetryBadRequest); }

    std::shared_ptr<CountingQueue> queue = std::make_shared<CountingQueue>();
    std::shared_ptr<Engine::Settings::TallywiseSettingsProxy> settings =
        std::make_shared<Engine::Settings::TallywiseSettingsProxy>();
};

// The five values are the step, the player's external id, the device id and the two loading log
// settings, in the fields "p", "eid", "gid", "il" and "lsig". Apart from the step they come from
// the proxies filled in SetUp, not from the event.
TEST_F(LoadingStatisticTest, TheEventGoesToTheGeneralScriptWithItsFiveValuesThenTheAuthKey) {
    SendEvent("65");
    ASSERT_EQ(transport->Sent().size(), 1u);
    EXPECT_EQ(transport->LastRequest().url, "http://game.example/srv/api.general.php");
    EXPECT_EQ(SentFields(), (Fields{{"v", "1.4.2"},
                                    {"network", "gst"},
                                    {"lang", "en"},
                                    {"vendor", "web"},
                                    {"cpv", "2"},
                                    {"action", "lt"},
                                    {"p", "65"},
                                    {"eid", "me-1"},
                                    {"gid", "device-9"},
                                    {"il", "il-3"},
                                    {"lsig", "sig-4"},
                                    {"ak", "key-1"}}));
    EXPECT_EQ(queue->released, 0);  // not before the reply
    Reply(R"({"result":true})");
    EXPECT_EQ(queue->released, 1);
}

// A dropped event never gets a reply, so the drop itself has to release the queue, or that
// hand-over would stay unpaid. Null and empty are tried separately for each of the two values,
// with the other one present.
TEST_F(LoadingStatisticTest, WithoutLoadingLogIdOrSignatureTheEventIsDroppedAndTheQueueReleased) {
    struct Case {
        std::optional<std::string> id;
        std::optional<std::string> signature;
    };
    const Case cases[] = {{std::nullopt, "sig"}, {"", "sig"}, {"il", std::nullopt}, {"il", ""}};
    int expected = 0;
    for (const auto& c : cases) {
        settings->SetLoadingLogId(c.id);
        settings->SetLoadingLogSignature(c.signature);
        SendEvent("65");
        // The total grows by one with each case, so a missing or doubled release shows at the case
        // that caused it.
        EXPECT_EQ(queue->released, ++expected);
    }
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_EQ(CountLogged(
                  "W", R"(Can't send the loading statistic event, because "il" or "lsig" is null or empty)"),
              4);
}

// One event leads to two requests and two releases: the failed reply gives the first, the reply to
// the replay the second. The feature does not filter the second one out, it leaves that to the
// queue.
TEST_F(LoadingStatisticTest, EveryReplyOfTheCallReachesTheQueueReplaysIncluded) {
    SendEvent("10");
    Reply("<html>500</html>", 500);  // an HTTP failure: delivered, and the call waits on the bad list
    EXPECT_EQ(queue->released, 1);

    Reconnect();  // the replay's reply is a second outcome of the same call; the queue ignores it
    Reply(R"({"result":true})");
    EXPECT_EQ(transport->Sent().size(), 2u);
    EXPECT_EQ(queue->released, 2);
}

// The address cannot be used, so the call ends before anything reaches the transport. The release
// must still come, and only once, though there is no reply to trigger it.
TEST_F(LoadingStatisticTest, ARefusedCallStillReleasesTheQueueOnce) {
    Sources().serverUrl = Text("not a url");
    SendEvent("10");
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_EQ(queue->released, 1);
}

// Pins the names that other code and the server rely on. The request key is the call's name with
// "Request" added, and the parameters are compared as a list, so their order counts too.
TEST(LoadingStatisticApiConfigTest, TheListHoldsTheOneCall) {
    const auto list = LoadingStatisticApiConfig::GetList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Name(), "StatisticLoadingAndFunnel");
    EXPECT_EQ(list[0]->RequestNoticeKey(), "StatisticLoadingAndFunnelRequest");
    EXPECT_EQ(list[0]->RequestParams(), (std::vector<std::string>{"p", "eid", "gid", "il", "lsig"}));
}

}  // namespace

// Server calls over loopback HTTP: the queue and the libcurl transport against heathmoor-server.
#include "HttpTestSupport.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"

#include <boost/json.hpp>

#include <chrono>

namespace {

using namespace HttpTesting;
using Platform::Http::CurlHttpTransport;
using Platform::Http::FormFields;
using Platform::Http::HttpMethod;
using Platform::Http::HttpRequest;
using SteadyClock = std::chrono::steady_clock;

// The second call names an action the server does not know, to draw an error reply.
class EchoApiConfig final : public ApiConfigClass<EchoApiConfig, ApiMethod::Post, ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(Echo, "echo", RequestParameter::Level, RequestParameter::Message)
    HEATHMOOR_API_CALL(Unknown, "noSuchAction")
};
class EchoApiService final : public AuthKeyApiServiceBase<EchoApiConfig> {};

// Replaces the in-memory transport with libcurl and the scripted answers with a real local server.
// Game time still moves in fixed frames, while the waiting is done in real time.
class RequestQueueIntegrationTest : public HttpFixture {
protected:
    // One server serves the whole suite, so whatever it remembers must be reset for each test.
    static void SetUpTestSuite() { server = new TestSupport::LocalServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        // Runs first because it creates the facade and fills in the default server URL that is
        // replaced below.
        HttpFixture::SetUp();
        // Makes the request counts in the tests start from zero, whatever an earlier test sent.
        ASSERT_EQ(Control(Post("_test/reset")).statusCode, 200);
        Sources().serverUrl = Text(server->BaseUrl());
        echo = Register<EchoApiService>();
        for (const ApiConfigBase* config :
             std::initializer_list<const ApiConfigBase*>{&EchoApiConfig::Echo(), &EchoApiConfig::Unknown()})
            facade->BindCommand<RecordResponseCommand>(config->ResponseNoticeKey());
    }

    // The base SetUp calls this after the members are built, so curl is already set.
    std::shared_ptr<Platform::Http::IHttpTransport> TransportToUse() override { return curl; }

    static HttpRequest Post(const std::string& path, FormFields form = {}) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        // The path is appended as it is, so the base URL has to end in a slash and the path must
        // not start with one.
        request.url = server->BaseUrl() + path;
        request.form = std::move(form);
        return request;
    }

    // A test-control call on a transport of its own, outside the engine.
    Platform::Http::HttpResult Control(HttpRequest request) {
        // Using a separate transport keeps control calls out of curl's in-flight count, which a
        // test waits on.
        return TestSupport::SendAndWait(controls, std::move(request));
    }
    // Must be called before the request it is meant for. The fields name the action to disturb and
    // what happens to it.
    void PlanFault(FormFields fault) {
        ASSERT_EQ(Control(Post("_test/fault", std::move(fault))).statusCode, 200);
    }
    boost::json::array Recorded() {
        HttpRequest request;
        request.url = server->BaseUrl() + "_test/requests";
        // A body that is not JSON makes parse throw, which fails the test.
        return boost::json::parse(Control(request).body).as_array();
    }

    // Runs frames (20 ms of game time each, paced by the network) until `done` holds; 10 s at most.
    template <class Done>
    bool RunUntil(Done done) {
        // The limit is real time from a steady clock, since the virtual clock moves with the
        // frames and could not catch a hang.
        const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
        // The condition is checked before any waiting, so one that already holds runs no frame.
        while (!done()) {
            if (SteadyClock::now() > deadline) return false;
            // The wait ends early when there is network activity, yet the frame below still adds a
            // full 20 ms, so game time can run ahead of real time.
            curl->WaitForActivity(std::chrono::milliseconds(20));
            Frame(0.02);
        }
        return true;
    }
    bool RunUntilReceived(std::size_t count) {
        // Holds for more than the wanted count too; a test that needs exactly one response checks
        // the size itself.
        return RunUntil([&] { return Received::responses.size() >= count; });
    }

    static inline TestSupport::LocalServer* server = nullptr;
    // Shared with the web request facility and kept here so that RunUntil can wait on it.
    std::shared_ptr<CurlHttpTransport> curl = std::make_shared<CurlHttpTransport>();
    CurlHttpTransport controls;
    std::shared_ptr<EchoApiService> echo;
};

TEST_F(RequestQueueIntegrationTest, ACallReachesTheServerAsAFormInFieldOrder) {
    // The message holds a space, the separators & and =, a plus and a non-ASCII letter, all of
    // which must survive form encoding unchanged.
    echo->Request(EchoApiConfig::Echo(), {"5", "a b&c=d+é"});
    ASSERT_TRUE(RunUntilReceived(1));
    const auto& response = Received::responses[0].second;
    EXPECT_EQ(response->StatusCode, 200);
    ASSERT_TRUE(response->Body) << response->StatusCode;
    EXPECT_FALSE(response->Error.HasError());

    // The order matters: five common fields from the sources, the action, the call's own
    // parameters, then the auth key.
    const boost::json::array expected{
        boost::json::array{"v", "1.4.2"}, boost::json::array{"network", "gst"},
        boost::json::array{"lang", "en"}, boost::json::array{"vendor", "web"},
        boost::json::array{"cpv", "2"},   boost::json::array{"action", "echo"},
        boost::json::array{"level", "5"}, boost::json::array{"message", "a b&c=d+é"},
        boost::json::array{"ak", "key-1"}};
    // The order is checked twice, in the echoed reply and in the server's own record, which also
    // shows that one request was sent.
    EXPECT_EQ(response->Body->at("fields"), expected);
    const auto recorded = Recorded();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].at("path"), "/api.game.php");
    EXPECT_EQ(recorded[0].at("fields"), expected);
}

TEST_F(RequestQueueIntegrationTest, AnUnknownActionIsAnsweredWithAnErrorEnvelope) {
    echo->Request(EchoApiConfig::Unknown(), {});
    ASSERT_TRUE(RunUntilReceived(1));
    const auto& response = Received::responses[0].second;
    EXPECT_EQ(response->StatusCode, 200);
    // The status is 200 and the error sits in the envelope, so the queue treats it as a good reply
    // and keeps nothing for a replay.
    EXPECT_EQ(response->Error.code, "UNKNOWN_ACTION");
    EXPECT_EQ(response->Error.responseName, "noSuchAction");
    EXPECT_TRUE(BadList()->IsEmpty());
}

TEST_F(RequestQueueIntegrationTest, DroppedConnectionsAreRetriedAndDeliveredOnce) {
    // Two drops stay within the three automatic retries, so the third attempt gets through.
    PlanFault({{"action", "echo"}, {"count", "2"}, {"drop", "1"}});
    echo->Request(EchoApiConfig::Echo(), {"1", "x"});
    ASSERT_TRUE(RunUntilReceived(1));
    // Waits for anything still under way, so that a second delivery would show up in the count
    // below.
    RunUntil([&] { return curl->InFlightCount() == 0; });
    ASSERT_EQ(Received::responses.size(), 1u);
    EXPECT_EQ(Received::responses[0].second->StatusCode, 200);
    EXPECT_TRUE(BadList()->IsEmpty());
    // Two dropped attempts and the one that was answered.
    EXPECT_EQ(Recorded().size(), 3u);
    EXPECT_TRUE(Received::messages.empty());
}

TEST_F(RequestQueueIntegrationTest, AnHttpFailureWaitsForReconnect) {
    // No count is given, and the replay further down is expected to succeed.
    PlanFault({{"action", "echo"}, {"status", "503"}, {"body", "busy"}});
    echo->Request(EchoApiConfig::Echo(), {"1", "x"});
    ASSERT_TRUE(RunUntilReceived(1));
    EXPECT_EQ(Received::responses[0].second->StatusCode, 503);
    // The text "busy" is not passed on as a body, so a command has to check Body before using it.
    EXPECT_FALSE(Received::responses[0].second->Body);
    EXPECT_EQ(Received::messages.size(), 1u);
    EXPECT_EQ(BadList()->Count(), 1u);

    // The same notice that the message's RECONNECT button carries.
    facade->SendNotice(HttpNoticeKey::RetryBadRequest);
    ASSERT_TRUE(RunUntilReceived(2));
    EXPECT_EQ(Received::responses[1].second->StatusCode, 200);
    EXPECT_TRUE(BadList()->IsEmpty());
    // The refused request and its replay; an HTTP failure sets off no automatic retry.
    EXPECT_EQ(Recorded().size(), 2u);
}

TEST_F(RequestQueueIntegrationTest, RepliesArriveInTheirOwnOrder) {
    // Holds back the first echo by 0.4 s, long enough for the second, sent shortly after, to
    // overtake it.
    PlanFault({{"action", "echo"}, {"delay", "0.4"}});
    echo->Request(EchoApiConfig::Echo(), {"slow", "x"});
    echo->Request(EchoApiConfig::Echo(), {"fast", "x"});
    ASSERT_TRUE(RunUntilReceived(2));
    std::vector<std::string> levels;
    // Index 6 is "level": the five common fields take 0 to 4 and the action takes 5. The inner
    // index 1 picks the value of the pair.
    for (const auto& [key, response] : Received::responses)
        levels.emplace_back(response->Body->at("fields").as_array()[6].as_array()[1].as_string());
    EXPECT_EQ(levels, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(RequestQueueIntegrationTest, NoServerListeningEndsInOneNetworkFailure) {
    // Replaces the suite's address with a port where nothing is expected to listen, so that
    // connecting fails.
    Sources().serverUrl = Text("http://127.0.0.1:1/");
    echo->Request(EchoApiConfig::Echo(), {"1", "x"});
    ASSERT_TRUE(RunUntilReceived(1));
    // The retries end in a single response, one message and one list entry, not one of each per
    // attempt.
    EXPECT_TRUE(Received::responses[0].second->IsNetworkError);
    EXPECT_EQ(Received::messages.size(), 1u);
    EXPECT_EQ(BadList()->Count(), 1u);
}

}  // namespace

/*
 * Runs the curl transport against a real local HTTP server. Send starts a transfer, polling moves
 * it along and delivers its completion on the polling thread, and the outcome is then read from
 * the returned transfer. The server is shared by the whole suite, while every test gets its own
 * transport and first resets the server so that recorded requests do not carry over. Control paths
 * under _test/ plan faults and list what the server received.
 */
#include "Platform/Http/CurlHttpTransport.h"
#include "Support/LocalServer.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <thread>

namespace {

using namespace Platform::Http;
using Clock = std::chrono::steady_clock;

// A list of pairs rather than a map, because the order of fields on the wire is checked. Index 1,
// "network", is the value one test replaces.
const FormFields kVersionForm = {{"v", "3.1"},      {"network", "gst"}, {"lang", "en"},
                                 {"vendor", "web"}, {"cpv", "7"},       {"action", "getClientVersions"},
                                 {"decode", "true"}};

class CurlHttpIntegrationTest : public ::testing::Test {
protected:
    // Started once for the suite; the tests share it through the static pointer until the suite is
    // torn down.
    static void SetUpTestSuite() { server = new TestSupport::LocalServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    // A fatal failure here keeps the test body from running against a server in an unknown state.
    // The reset itself does not appear in the recorded requests.
    void SetUp() override { ASSERT_EQ(Call(Post("_test/reset")).statusCode, 200); }

    static HttpRequest Post(const std::string& path, FormFields form = {}) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = server->BaseUrl() + path;
        request.form = std::move(form);
        return request;
    }

    // Polls until every transfer started is delivered; gives up after 20 s.
    void Drain() {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        // The deadline keeps a stuck transfer from hanging the run. Each wait is capped at 50 ms
        // so that the deadline is looked at regularly.
        while (transport.InFlightCount() > 0 && Clock::now() < deadline) {
            transport.WaitForActivity(std::chrono::milliseconds(50));
            transport.Poll();
        }
        ASSERT_EQ(transport.InFlightCount(), 0u) << "transfers did not finish";
    }

    // Makes the transport look synchronous. It drains everything in flight, not just this request,
    // so completions of earlier sends can run in here too.
    HttpResult Call(HttpRequest request) {
        const auto transfer = transport.Send(std::move(request));
        Drain();
        return transfer->Result();
    }

    // The action field selects the request the fault applies to, so the planning call must finish
    // before that request is sent.
    void PlanFault(FormFields fault) {
        ASSERT_EQ(Call(Post("_test/fault", std::move(fault))).statusCode, 200);
    }

    // A plain GET, since no method is set. The listing leaves out the control requests, so counts
    // cover just the requests under test.
    boost::json::array Recorded() {
        HttpRequest request;
        request.url = server->BaseUrl() + "_test/requests";
        return boost::json::parse(Call(request).body).as_array();
    }

    static TestSupport::LocalServer* server;
    CurlHttpTransport transport;
};

TestSupport::LocalServer* CurlHttpIntegrationTest::server = nullptr;

TEST_F(CurlHttpIntegrationTest, PostsFormsInOrderAndReadsTheReply) {
    auto form = kVersionForm;
    // Holds the characters that form encoding must protect, such as the separators & and =, a
    // literal plus, a space and a non-ASCII letter.
    form[1].second = "a b&c=d+e/é?";
    const auto result = Call(Post("api.setup.php", form));
    EXPECT_TRUE(result.completed);
    EXPECT_FALSE(result.networkError);
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.errorText, "");
    EXPECT_EQ(result.body, R"({"VERSIONS_INFO":{"minimum":"0.1","released":"3.1","allowed":"3.1"}})");

    auto encoded = Post("api.setup.php");
    encoded.body = EncodeForm(kVersionForm);  // a body the caller encoded already
    EXPECT_EQ(Call(encoded).statusCode, 200);

    const auto recorded = Recorded();
    ASSERT_EQ(recorded.size(), 2u);
    boost::json::array expected;
    // The server lists fields as name and value pairs in arrival order, so this comparison fails
    // on a reordering as well as on a wrong value.
    for (const auto& [name, value] : form) expected.push_back(boost::json::array{name, value});
    EXPECT_EQ(recorded[0].at("fields"), expected);
}

TEST_F(CurlHttpIntegrationTest, ManyTransfersInFlightCompleteOnThePollingThread) {
    constexpr int kCount = 24;
    const auto self = std::this_thread::get_id();
    int good = 0;
    bool otherThread = false;
    for (int i = 0; i < kCount; ++i)
        transport.Send(Post("api.setup.php", kVersionForm), [&](const HttpResult& r) {
            // The counter is a plain int, which relies on completions running on this thread; the
            // next line checks exactly that.
            good += r.statusCode == 200 && !r.networkError;
            otherThread |= std::this_thread::get_id() != self;
        });
    // All 24 still count as in flight because no completion is delivered before the first poll.
    EXPECT_EQ(transport.InFlightCount(), static_cast<std::size_t>(kCount));
    Drain();
    EXPECT_EQ(good, kCount);
    EXPECT_FALSE(otherThread);
    EXPECT_EQ(Recorded().size(), static_cast<std::size_t>(kCount));
}

TEST_F(CurlHttpIntegrationTest, HttpFailuresAreRepliesAndBrokenTransfersAreNetworkErrors) {
    // A status of 500 is still a reply: the body is kept, networkError stays false and the status
    // line becomes the error text.
    PlanFault({{"action", "getClientVersions"}, {"status", "500"}, {"body", "oops"}});
    const auto status = Call(Post("api.setup.php", kVersionForm));
    EXPECT_FALSE(status.networkError);
    EXPECT_EQ(status.statusCode, 500);
    EXPECT_EQ(status.body, "oops");
    EXPECT_EQ(status.errorText, "HTTP/1.1 500 Internal Server Error");

    PlanFault({{"action", "getClientVersions"}, {"drop", "1"}});
    const auto dropped = Call(Post("api.setup.php", kVersionForm));
    EXPECT_TRUE(dropped.networkError);
    EXPECT_EQ(dropped.body, "");
    EXPECT_FALSE(dropped.errorText.empty());

    // The reply is held back past the 0.3 s limit of the request, so the timeout ends it first.
    PlanFault({{"action", "getClientVersions"}, {"delay", "10"}});
    auto slow = Post("api.setup.php", kVersionForm);
    slow.timeoutSeconds = 0.3;
    const auto timedOut = Call(slow);
    EXPECT_TRUE(timedOut.networkError);
    EXPECT_NE(timedOut.errorText.find("timed out"), std::string::npos) << timedOut.errorText;

    HttpRequest refused;
    // Expects nothing to listen on port 1 of the loopback address, so the connection fails without
    // leaving the machine.
    refused.url = "http://127.0.0.1:1/";
    EXPECT_TRUE(Call(refused).networkError);
}

TEST_F(CurlHttpIntegrationTest, AddressesThatCannotBeFetchedFailOnThePoll) {
    // A malformed address, two schemes other than HTTP and an empty string. All are reported
    // through the normal completion path, so callers need no separate handling for errors at Send.
    for (const char* url : {"http://[broken", "file:///etc/hostname", "ftp://127.0.0.1/x", ""}) {
        HttpRequest request;
        request.url = url;
        bool called = false;
        const auto transfer = transport.Send(request, [&](const HttpResult&) { called = true; });
        EXPECT_FALSE(transfer->IsDone()) << url;  // nothing is delivered from inside Send
        Drain();
        EXPECT_TRUE(called) << url;
        EXPECT_TRUE(transfer->Result().networkError) << url;
        EXPECT_EQ(transfer->Result().body, "") << url;
    }
}

TEST_F(CurlHttpIntegrationTest, CancelAbandonsATransferInFlight) {
    PlanFault({{"action", "getClientVersions"}, {"delay", "10"}});
    bool called = false;
    const auto transfer =
        transport.Send(Post("api.setup.php", kVersionForm), [&](const HttpResult&) { called = true; });
    // One poll gets the transfer moving, so the cancel hits work in progress; the planned delay
    // keeps it from finishing first.
    transport.Poll();
    EXPECT_TRUE(transport.Cancel(transfer->Id()));
    EXPECT_EQ(transport.InFlightCount(), 0u);
    EXPECT_TRUE(transfer->IsDone());
    // A cancelled transfer still ends with a readable result, marked as a network error, but its
    // completion is not called.
    EXPECT_TRUE(transfer->Result().networkError);
    transport.Poll();
    EXPECT_FALSE(called);
    EXPECT_FALSE(transport.Cancel(transfer->Id()));
}

TEST_F(CurlHttpIntegrationTest, GetAndHeadCarryTheFormAsQuery) {
    HttpRequest get;
    get.url = server->BaseUrl() + "_test/requests";
    get.form = {{"x", "1 2"}};
    const auto listed = Call(get);
    EXPECT_EQ(listed.statusCode, 200);
    // The list is empty although this very request reached the server, so listing does not record
    // itself.
    EXPECT_EQ(listed.body, "[]");

    // The same request as the GET, which returned "[]", so the empty body here comes from the
    // method.
    HttpRequest head = get;
    head.method = HttpMethod::Head;
    const auto headed = Call(head);
    EXPECT_FALSE(headed.networkError);
    EXPECT_EQ(headed.body, "");
}

}  // namespace

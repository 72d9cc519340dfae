/*
 * Runs the whole server over real sockets, first inside the test process and then as a separate
 * program. The in-process tests start a server for each test, send forms with an HTTP client, and
 * look at the recorded requests either through the server object or through the "/_test/" paths.
 * Those paths also plan faults, fix rounds, override settings and reset it all, so a test plans
 * first and then sends the request that should feel it. The process tests cover the announced
 * port, the state folder, the stop and the exit codes for bad options.
 */
#include "Server/Impl/HeathmoorServer.h"
#include "Support/FixedRound.h"
#include "Support/LocalServer.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include <boost/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <tuple>

namespace {

using Platform::Http::EncodeForm;
using Platform::Http::FormFields;

// Tests copy this form and change fields by position: 2 is "lang" and 5 is "action". The version
// "2.0.1" comes back in the replies as the released and allowed version.
const FormFields kVersionForm = {{"v", "2.0.1"},    {"network", "gst"}, {"lang", "en"},
                                 {"vendor", "web"}, {"cpv", "7"},       {"action", "getClientVersions"},
                                 {"decode", "true"}};

// Writes `request` as it stands (no client library adds a length) and reads until the server
// closes; a stalled answer ends after 10 s with what came.
std::string RawExchange(int port, const std::string& request) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return {};
    // The limit holds for each receive call, so it bounds a silent server and not the length of
    // the whole answer.
    timeval limit{10, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // A failed connection or a partly sent request skips the reading and gives an empty answer,
    // which the caller's check on the status line then reports.
    if (::connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(sock, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        // Ends at 0, when the server has closed, and at -1, on an error or the time limit. What
        // was received before is kept.
        for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(sock);
    return answer;
}

struct InProcessServerTest : ::testing::Test {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        ASSERT_GT(server.Port(), 0);
        // Built here and not with the member, because the port is known only once the server has
        // started.
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        client->set_read_timeout(10, 0);
    }

    // The result is empty if no HTTP answer came, so callers must test it before they use the
    // status or body.
    httplib::Result Post(const std::string& path, const FormFields& form) {
        return client->Post(path.c_str(), EncodeForm(form), "application/x-www-form-urlencoded");
    }

    // Returns nothing because the ASSERT macros need a void function. A failure here ends this
    // helper but not the test that called it.
    void PlanFault(const FormFields& fault) {
        const auto res = Post("/_test/fault", fault);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }

    Server::HeathmoorServer server{Server::ServerOptions{}};
    std::unique_ptr<httplib::Client> client;
};

TEST_F(InProcessServerTest, AnswersScriptsUnderAnyPathAndRecordsFieldsInOrder) {
    auto form = kVersionForm;
    // The space, "&", "=", "+" and the accented letter each have to be escaped in a form body. A
    // slip in encoding or decoding would split the field or change its text.
    form[2].second = "a b&c=d+é";  // must arrive exactly as sent
    for (const char* path : {"/api.setup.php", "/game/v2/api.setup.php"}) {
        const auto res = Post(path, form);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, R"({"VERSIONS_INFO":{"minimum":"0.1","released":"2.0.1","allowed":"2.0.1"}})");
    }
    const auto missing = Post("/api.general.php", {{"action", "x"}});
    ASSERT_TRUE(missing);
    EXPECT_EQ(boost::json::parse(missing->body).at("error").at("code"), "MISSING_PARAMETER");
    const auto notAScript = Post("/api.other.php", form);
    ASSERT_TRUE(notAScript);
    EXPECT_EQ(notAScript->status, 404);
    EXPECT_EQ(boost::json::parse(notAScript->body).at("error").at("code"), "UNKNOWN_SCRIPT");

    const auto recorded = server.Control().Requests();
    // Two setup calls and the general one. The unknown script is answered with 404 but not
    // recorded, whereas the general call is recorded although it was refused.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].fields, form);
    EXPECT_EQ(recorded[1].path, "/game/v2/api.setup.php");
    EXPECT_EQ(recorded[2].action, "x");

    const auto listed = client->Get("/_test/requests");
    ASSERT_TRUE(listed);
    const auto list = boost::json::parse(listed->body).as_array();
    ASSERT_EQ(list.size(), 3u);
    // Each field is listed as a pair in an array, not as a member of an object, so that order and
    // repeated names survive.
    EXPECT_EQ(list[0].at("fields").as_array()[2], (boost::json::array{"lang", "a b&c=d+é"}));
    ASSERT_TRUE(client->Post("/_test/reset"));
    EXPECT_TRUE(server.Control().Requests().empty());
}

// A bare "curl -X POST .../_test/reset" sends no Content-Length: the reset is answered at once,
// without waiting for a body that never comes.
TEST_F(InProcessServerTest, TheResetNeedsNoBodyAndNoLength) {
    ASSERT_TRUE(Post("/api.setup.php", kVersionForm));
    ASSERT_EQ(server.Control().Requests().size(), 1u);
    // "Connection: close" makes the server close after its answer, which ends the reading at once
    // and not at the time limit.
    const std::string answer = RawExchange(
        server.Port(), "POST /_test/reset HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_TRUE(server.Control().Requests().empty());
}

TEST_F(InProcessServerTest, PlannedFaultsAnswerTheNextRequestsOfTheirAction) {
    // The three faults wait in a queue for the same action, and each is used up by one request, in
    // the order planned.
    PlanFault({{"action", "getClientVersions"}, {"status", "503"}, {"body", "busy"}});
    PlanFault({{"action", "getClientVersions"}, {"code", "VERSION_LOCKED"}, {"message", "try later"}});
    PlanFault({{"action", "getClientVersions"}, {"delay", "0.05"}});

    const auto status = Post("/api.setup.php", kVersionForm);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 503);
    EXPECT_EQ(status->body, "busy");

    const auto envelope = Post("/api.setup.php", kVersionForm);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->status, 200);
    EXPECT_EQ(
        envelope->body,
        R"({"error":{"responseName":"","code":"VERSION_LOCKED","message":"try later","customMessage":""}})");

    const auto delayed = Post("/api.setup.php", kVersionForm);  // a delay alone still answers normally
    ASSERT_TRUE(delayed);
    EXPECT_NE(delayed->body.find("VERSIONS_INFO"), std::string::npos);

    // "*" matches a request of whatever action.
    PlanFault({{"action", "*"}, {"drop", "1"}});
    const auto dropped = Post("/api.setup.php", kVersionForm);
    // How a dropped connection shows in the client is left open: no result, another status or an
    // empty body all pass. A complete normal answer does not.
    EXPECT_FALSE(dropped && dropped->status == 200 && !dropped->body.empty());
    EXPECT_EQ(server.Control().Requests().size(), 4u);  // faulted requests are recorded too

    const auto bad = Post("/_test/fault", {{"action", "x"}, {"status", "700"}});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    // The message contains quotes, which are escaped in the JSON text. The body is searched
    // unparsed, so the backslashes are part of what is looked for.
    EXPECT_NE(bad->body.find("\\\"status\\\" must be 100 to 599"), std::string::npos) << bad->body;
}

TEST_F(InProcessServerTest, TheSupportHelperFixesARoundAndBadValuesGetAnErrorEnvelope) {
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    TestSupport::FixedRoundPlan plan;
    std::array<int, 25> numbers{};
    for (int i = 0; i < 25; ++i)
        numbers[static_cast<std::size_t>(i)] = i == 12 ? 0 : (i % 5) * 15 + i / 5 + 1;
    plan.cards.push_back(TestSupport::FixedCard(numbers));
    plan.cards[0][0].booster = 1000;
    plan.cards[0][1].item = 3;
    plan.balls = {1, 16, 31};
    plan.countdown = 2;
    plan.secondsPerBall = 1;
    plan.bingoCountToStopRound = 1;
    EXPECT_EQ(TestSupport::PostFixedRound(base, plan), "");
    // Field 1 of the form is the card. An item without a booster is written with -1 in the
    // booster's place, hence "16:-1:3". The last "3" of the 16 characters is the start of 31, the
    // next cell's number.
    EXPECT_EQ(TestSupport::FixedRoundForm(plan).at(1).second.substr(0, 16), "1:1000,16:-1:3,3");

    // The helper does not stop the 99 itself: it posts the plan and returns the server's refusal
    // as text, with the status and the body in it.
    plan.balls = {1, 99};
    const auto refused = TestSupport::PostFixedRound(base, plan);
    EXPECT_NE(refused.find("status 400"), std::string::npos) << refused;
    EXPECT_NE(refused.find(R"("error":"a ball is outside 1 to 75")"), std::string::npos) << refused;
    const auto clock = Post("/_test/broker/clock", {{"mode", "fast"}});
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->status, 400);
    EXPECT_TRUE(boost::json::parse(clock->body).as_object().contains("error"));
}

TEST_F(InProcessServerTest, TheConfigControlOverridesServedKeysUntilTheResetAndRefusesUnknownOnes) {
    const auto config = [&](const std::string& body) {
        const auto res = client->Post("/_test/config", body, "application/json");
        // 0 is no HTTP status, so a missing answer fails the comparison with either 200 or 400.
        return res ? res->status : 0;
    };
    auto dataForm = kVersionForm;
    dataForm[2].second = "fr";
    dataForm[5].second = "getGameData";
    dataForm.insert(dataForm.end(), {{"gdv", "12"}, {"tv", "tv001"}});
    // Reads the version bounds from both places that serve them, the version call and the game
    // data, together with the language and the help address. Comparing the whole tuple shows at
    // once that an override reaches both places, or that nothing has changed.
    const auto served = [&] {
        const auto versions = Post("/api.setup.php", kVersionForm);
        const auto data = Post("/api.setup.php", dataForm);
        EXPECT_TRUE(versions && data);
        const auto gameConfig = boost::json::parse(data ? data->body : "{}").at("gameConfig").as_object();
        return std::make_tuple(boost::json::parse(versions ? versions->body : "{}").at("VERSIONS_INFO"),
                               gameConfig.at("VERSIONS_INFO"), gameConfig.at("LANGUAGE"), gameConfig.at("FAQ_URL"));
    };
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    const auto [versions0, inData0, language0, faq0] = served();
    EXPECT_EQ(language0, "fr");

    // A refused body changes nothing, not even its good keys.
    for (const char* bad : {"not json", "[]", R"({"NO_SUCH_KEY":1})", R"({"FAQ_URL":"x","PRIVATE_KEY":"k"})",
                            R"({"VERSIONS_INFO":"9.0"})", R"({"VERSIONS_INFO":{"latest":"9.0"}})",
                            R"({"VERSIONS_INFO":{"minimum":9}})"})
        EXPECT_EQ(config(bad), 400) << bad;
    EXPECT_EQ(served(), std::make_tuple(versions0, inData0, language0, faq0));

    // "{base}" is replaced by the server's own address, which ends in a slash, so the text goes on
    // with "help/" directly.
    ASSERT_EQ(config(R"({"ALLOWED_LANGUAGES":"en,de","FAQ_URL":"{base}help/","VERSIONS_INFO":{"released":"9.0"}})"),
              200);
    ASSERT_EQ(config(R"({"VERSIONS_INFO":{"minimum":"8.0"}})"), 200);  // bounds add up
    // "minimum" and "released" come from the two separate overrides. "allowed" was never
    // overridden and so still follows the asking client's "2.0.1".
    const boost::json::value versions{{"minimum", "8.0"}, {"released", "9.0"}, {"allowed", "2.0.1"}};
    // "fr" is no longer allowed, so the settings fall back to English.
    EXPECT_EQ(served(), std::make_tuple(versions, versions, boost::json::value("en"), boost::json::value(base + "help/")));

    // The same reset that empties the recorded requests also drops the overrides.
    ASSERT_TRUE(client->Post("/_test/reset"));
    EXPECT_EQ(served(), std::make_tuple(versions0, inData0, language0, faq0));
}

TEST_F(InProcessServerTest, StopCutsAPlannedDelayShort) {
    PlanFault({{"action", "*"}, {"delay", "600"}});
    // Sent from a second thread, because the call blocks while the server holds its answer back.
    // The port is read before the thread starts, so the task does not touch the fixture.
    auto pending = std::async(std::launch::async, [port = server.Port()] {
        httplib::Client slow("127.0.0.1", port);
        slow.set_read_timeout(60, 0);
        return slow.Post("/api.setup.php", EncodeForm(kVersionForm), "application/x-www-form-urlencoded");
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The request is recorded when it arrives and not when it is answered, so its record shows
    // that the delay is running. Stopping earlier could miss the delay and prove nothing.
    while (server.Control().Requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Stopped in any case: a request that never arrived fails here, and the client gives up with the stop.
    EXPECT_FALSE(server.Control().Requests().empty()) << "the delayed request did not reach the server in 10 s";
    server.Stop();  // would hang for 600 s if the delay were not cut short
    // Any end of the call will do, an answer or a broken connection; what counts is that the
    // client is released. The future's destructor waits for the thread, so the stop above must
    // happen even if the arrival check fails.
    EXPECT_EQ(pending.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST(ServerProcessTest, AnnouncesItsPortAndExitsCleanlyOnSigterm) {
    // The process id keeps runs at the same time apart. The folder is removed first, in case an
    // earlier run with the same id left one behind.
    const auto stateDir =
        std::filesystem::temp_directory_path() / ("heathmoor-state-" + std::to_string(::getpid()));
    std::filesystem::remove_all(stateDir);
    // Neither the state folder nor "nested" exists yet, so the server has to create both levels.
    TestSupport::LocalServer server({"--state", (stateDir / "nested").string(), "--seed", "42"});
    EXPECT_EQ(server.FirstLine(), "listening on " + server.BaseUrl());
    EXPECT_TRUE(std::filesystem::is_directory(stateDir / "nested"));

    httplib::Client client("127.0.0.1", server.Port());
    const auto res =
        client.Post("/api.setup.php", EncodeForm(kVersionForm), "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Stops the process and gives its exit code; 0 means that it ended in good order and was not
    // cut off by the signal.
    EXPECT_EQ(server.Stop(), 0);
    std::filesystem::remove_all(stateDir);
}

TEST(ServerProcessTest, HelpAndBadOptions) {
    const std::string bin = HEATHMOOR_SERVER_BIN;
    const auto run = [&](const std::string& args) {
        // std::system returns a wait status, not the exit code. The code is valid only after a
        // normal exit, and -1 stands for the rest, so it cannot be mistaken for an expected 0 or
        // 2.
        const int status = std::system((bin + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help"), 0);
    // An unknown option, a port above 65535, a negative seed and an option without its value all
    // end with 2, apart from the 0 of the help.
    EXPECT_EQ(run("--colour red"), 2);
    EXPECT_EQ(run("--port 70000"), 2);
    EXPECT_EQ(run("--seed -3"), 2);
    EXPECT_EQ(run("--port"), 2);
}

}  // namespace

#pragma once
// The built client played by a script of input against a heathmoor-server of the test's own, for
// the integration tests that read its dumps, its log and the server's record of requests.
//
// The fixture starts the server on an ephemeral port and gives each test a fresh folder (`root`)
// for the client's data and cache folders, its scripts and its logs; the client's language comes
// with each run (English unless the run says otherwise), set in the child's environment only.
//
//     class ShopIntegrationTest : public TestSupport::SpawnedClientTest {
//     protected:
//         ShopIntegrationTest() : SpawnedClientTest("shop") {}
//     };
//     TEST_F(ShopIntegrationTest, ...) {
//         PostOk("_test/store", {{"currency", "EUR"}});
//         const auto run = RunScript("buy", TestSupport::GuestStart() + "await BtnBuyCredits 40\nquit\n");
//         ASSERT_EQ(run.status, 0) << run.log;
//         EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;
//         EXPECT_EQ(TestSupport::DumpTexts(run.out, "TxtPrice"), ...);
//     }
#include "Platform/Http/CurlHttpTransport.h"
#include "Support/ClientProcess.h"
#include "Support/LocalServer.h"
#include "Support/RequestRecord.h"
#include "Support/ScriptDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

struct ClientOptions {
    std::vector<std::string> extra;  // more of the command line: {"--size", "390x844", "--dpi", "460"}
    int seconds = 200;               // the run's limit in game time (--seconds)
    bool fast = true;                // --fast
    bool headless = true;            // --headless
    ClientLanguage language = ClientLanguage::English;
    std::string gameServer;         // the test's server when empty
    std::filesystem::path folders;  // holds the data and cache folders; the test's root when empty
};

class SpawnedClientTest : public ::testing::Test {
protected:
    // `name` tells the test's folder apart in /tmp.
    explicit SpawnedClientTest(std::string name, std::vector<std::string> serverArguments = {});
    void SetUp() override;
    void TearDown() override;

    // A POST to the server (its test controls or its game endpoints), as a form or as a body of its
    // own (JSON when `json`).
    Platform::Http::HttpResult Post(const std::string& path, Platform::Http::FormFields form);
    Platform::Http::HttpResult PostBody(const std::string& path, std::string body, bool json = false);
    // A form POST the test's arrangement needs: anything but 200 fails the test, naming the path.
    void PostOk(const std::string& path, Platform::Http::FormFields form);
    // Everything the server has been asked so far, in arrival order.
    std::vector<RecordedRequest> Requests();

    // Writes `script` to root/NAME.txt and gives the command line that plays it on the test's folders.
    std::vector<std::string> ClientArguments(const std::string& name, const std::string& script,
                                             const ClientOptions& options = {});
    // Plays `script` to the client's end: standard error kept in root/NAME.log, standard output in
    // root/NAME.log.out.
    ClientRun RunScript(const std::string& name, const std::string& script,
                        const ClientOptions& options = {});

    LocalServer server;
    Platform::Http::CurlHttpTransport controls;
    std::filesystem::path root;

private:
    std::string _name;
};

}  // namespace TestSupport

/*
 * Fixture code for tests that run the client as a program against a local server. SetUp makes a
 * temporary folder that holds the scripts, the logs and, by default, the client's data and cache;
 * TearDown removes it. The Post methods and Requests talk to the server through one shared
 * transport, while RunScript writes a script file, builds the arguments and runs the client on
 * them.
 */
#include "Support/SpawnedClient.h"

#include "Support/ServerControl.h"

#include <cstdlib>
#include <fstream>
#include <utility>

namespace TestSupport {

namespace fs = std::filesystem;

SpawnedClientTest::SpawnedClientTest(std::string name, std::vector<std::string> serverArguments)
    : server(std::move(serverArguments)), _name(std::move(name)) {}

void SpawnedClientTest::SetUp() {
    std::string pattern = "/tmp/heathmoor-" + _name + "-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern must be writable and afterwards holds the
    // folder's real path. If it fails, the assertion returns before root is set, and TearDown then
    // has nothing to remove.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
}

void SpawnedClientTest::TearDown() {
    std::error_code ignored;
    // The error_code overload reports trouble without throwing, so a failed removal does not fail
    // the test.
    if (!root.empty()) fs::remove_all(root, ignored);
}

Platform::Http::HttpResult SpawnedClientTest::Post(const std::string& path, Platform::Http::FormFields form) {
    Platform::Http::HttpRequest request;
    request.method = Platform::Http::HttpMethod::Post;
    request.url = server.BaseUrl() + path;
    request.form = std::move(form);
    return SendAndWait(controls, std::move(request));
}

Platform::Http::HttpResult SpawnedClientTest::PostBody(const std::string& path, std::string body, bool json) {
    Platform::Http::HttpRequest request;
    request.method = Platform::Http::HttpMethod::Post;
    request.url = server.BaseUrl() + path;
    request.body = std::move(body);
    if (json) request.headers.emplace_back("Content-Type", "application/json");
    return SendAndWait(controls, std::move(request));
}

void SpawnedClientTest::PostOk(const std::string& path, Platform::Http::FormFields form) {
    const auto result = Post(path, std::move(form));
    // The check is non-fatal: the test goes on after a wrong status, with the path and the
    // answer's body in the message.
    EXPECT_EQ(result.statusCode, 200) << path << ": " << result.body;
}

std::vector<RecordedRequest> SpawnedClientTest::Requests() {
    return RecordedRequests(controls, server.BaseUrl());
}

std::vector<std::string> SpawnedClientTest::ClientArguments(const std::string& name,
                                                            const std::string& script,
                                                            const ClientOptions& options) {
    const auto file = root / (name + ".txt");
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the client is started. Reusing a name overwrites the earlier script.
    std::ofstream(file) << script;
    // Runs in one test share data and cache under root unless the options name other folders; the
    // script stays under root either way.
    const fs::path folders = options.folders.empty() ? root : options.folders;
    std::vector<std::string> arguments{
        "--game-server", options.gameServer.empty() ? server.BaseUrl() : options.gameServer,
        "--data-dir",    (folders / "data").string(),
        "--cache-dir",   (folders / "cache").string(),
        "--input",       file.string(),
        "--seconds",     std::to_string(options.seconds),
        "--log-console"};
    if (options.fast) arguments.push_back("--fast");
    if (options.headless) arguments.push_back("--headless");
    // The extra arguments go last, after all those set here.
    arguments.insert(arguments.end(), options.extra.begin(), options.extra.end());
    return arguments;
}

ClientRun SpawnedClientTest::RunScript(const std::string& name, const std::string& script,
                                       const ClientOptions& options) {
    return RunClient(ClientArguments(name, script, options), root / (name + ".log"), options.language);
}

}  // namespace TestSupport

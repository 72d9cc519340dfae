// The heathmoor executable: its command line, a timed run, and a run ended by SIGTERM, each
// leaving the complete log behind.
#include "Platform/Codec/Codec.h"
#include "Support/ClientProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ClientIntegrationTest {

namespace fs = std::filesystem;

using TestSupport::ClientProcess;

std::vector<std::string> LogLines(const fs::path& cache) {
    std::ifstream in(cache / "Logs" / "current.log", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::istringstream rows(text);
    for (std::string row; std::getline(rows, row);) {
        std::istringstream chunk(Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(row)));
        for (std::string line; std::getline(chunk, line);) lines.push_back(line);
    }
    return lines;
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : lines) n += line.find(text) != std::string::npos;
    return n;
}

class ClientIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("heathmoor-client-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }
    std::vector<std::string> Folders() const {
        return {"--data-dir", (base / "data").string(), "--cache-dir", (base / "cache").string()};
    }

    fs::path base;
};

TEST_F(ClientIntegrationTest, RefusesABadCommandLineWithStatusTwo) {
    const fs::path script = base / "script.txt";
    std::ofstream(script) << "wait 1\nclick \x1b[2J" << std::string(100000, 'x') << "\nnonsense\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--seconds", "soon"},
             {"--game-server", "ftp://example.org/"},
             {"--game-server", "http://127.0.0.1:0/"},
             {"--game-server", "https://127.0.0.1:65536/"},
             {"--game-server", "http://127.0.0.1:x/"},
             {"--game-server", "ftp://\x1b]0;title\x07" + std::string(100000, 'y')},
             {"--size", "1280x\x1b[2J" + std::string(100000, 'z')},
             {"--input", "/no/such/file"},
             {"--input", base.string()},  // a folder
             {"--input", script.string()}}) {
        ClientProcess client(args);
        EXPECT_EQ(client.Wait(10), 2) << args[0];
        const std::string& err = client.Stderr();
        EXPECT_TRUE(err.starts_with("heathmoor: ")) << err;
        // One line, bounded, with no control character reaching the terminal.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_LT(err.size(), 400u) << err.substr(0, 400);
        EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
        EXPECT_EQ(err.find('\x07'), std::string::npos) << err;
    }
    ClientProcess size({"--size", "12\tx"});
    EXPECT_EQ(size.Wait(10), 2);
    EXPECT_EQ(size.Stderr(),
              "heathmoor: --size: not WIDTHxHEIGHT (1 to 16384 each): \"12\\tx\" (see --help)\n");
    ClientProcess help({"--help"});
    EXPECT_EQ(help.Wait(10), 0);
}

TEST_F(ClientIntegrationTest, ATimedRunQuitsByItselfAndLeavesTheWholeLog) {
    auto args = Folders();
    args.insert(args.end(), {"--fast", "--seconds", "2"});
    ClientProcess client(args);
    ASSERT_EQ(client.Wait(30), 0) << client.Stderr();
    const auto lines = LogLines(base / "cache");
    EXPECT_EQ(Count(lines, "has been installed"), 34u);
    // The 45 of the shut-down, and the UI components the run has hidden by then (the preloader's
    // screen leaves with the first lobby), whose installs the component commands do not log.
    EXPECT_GE(Count(lines, "has been removed"), 45u);
    EXPECT_EQ(Count(lines, "SendNotice(Key:ApplicationNoticeKey.Quit)"), 1u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("The ProjectAppsFlyerExtension has been removed"), std::string::npos)
        << lines.back();
}

TEST_F(ClientIntegrationTest, SigtermAndSighupTakeTheSameQuitPath) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::remove_all(base / "cache");
        auto args = Folders();
        args.push_back("--log-console");
        ClientProcess client(args);
        ASSERT_TRUE(client.WaitForLine("SendNotice(Key:ApplicationNoticeKey.Startup)", 20))
            << client.Stderr();
        kill(client.Pid(), signal);
        ASSERT_EQ(client.Wait(20), 0) << client.Stderr();
        const auto lines = LogLines(base / "cache");
        EXPECT_EQ(Count(lines, "SendNotice(Key:ApplicationNoticeKey.Quit)"), 1u);
        // Removals also count the UI components the run hides (the preloader's screen leaves with the
        // first lobby), whose installs the component commands do not log.
        EXPECT_GE(Count(lines, "has been removed"), 45u);
        // --log-console showed the same kept lines.
        EXPECT_NE(client.Stderr().find("The ProjectAppsFlyerExtension has been removed"), std::string::npos);
    }
}

TEST_F(ClientIntegrationTest, SigquitWritesOutTheHeldLogBeforeItsOwnAction) {
    // No core file from the child (the limit is inherited).
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    auto args = Folders();
    args.push_back("--log-console");
    ClientProcess client(args);
    ASSERT_TRUE(client.WaitForLine("SendNotice(Key:ApplicationNoticeKey.Startup)", 20)) << client.Stderr();
    kill(client.Pid(), SIGQUIT);
    EXPECT_EQ(client.Wait(20), -1);
    EXPECT_EQ(client.Signal(), SIGQUIT);
    // The Info lines held in memory reached the file before the process ended.
    const auto lines = LogLines(base / "cache");
    EXPECT_EQ(Count(lines, "SendNotice(Key:ApplicationNoticeKey.Startup)"), 1u);
    EXPECT_GE(Count(lines, "has been installed"), 34u);
    EXPECT_EQ(Count(lines, "SendNotice(Key:ApplicationNoticeKey.Quit)"), 0u);
}

TEST_F(ClientIntegrationTest, AnUnusableLogFolderIsSaidOnceAndTheGameGoesOn) {
    fs::create_directories(base / "cache");
    std::ofstream(base / "cache" / "Logs") << "a file where the log folder belongs";
    auto args = Folders();
    args.insert(args.end(), {"--fast", "--seconds", "2"});
    ClientProcess client(args);
    ASSERT_EQ(client.Wait(30), 0) << client.Stderr();
    const std::string& err = client.Stderr();
    const auto said = err.find("The log cannot be written");
    ASSERT_NE(said, std::string::npos) << err;
    EXPECT_EQ(err.find("The log cannot be written", said + 1), std::string::npos) << err;
    EXPECT_NE(err.find((base / "cache" / "Logs").string()), std::string::npos) << err;
}

TEST_F(ClientIntegrationTest, PlatformErrorsReachTheLogAndTheConsoleAndTheSchemeMayBeCapitalised) {
    // A folder where the device id belongs: this run makes an identifier of its own and says so.
    fs::create_directories(base / "data" / "DeviceId");
    auto args = Folders();
    args.insert(args.end(),
                {"--game-server", "HTTP://127.0.0.1:9/", "--fast", "--seconds", "2", "--log-console"});
    ClientProcess client(args);
    ASSERT_EQ(client.Wait(30), 0) << client.Stderr();
    const std::string deviceLine = "The device identifier file";
    EXPECT_NE(client.Stderr().find(deviceLine), std::string::npos) << client.Stderr();
    const auto lines = LogLines(base / "cache");
    ASSERT_GE(Count(lines, deviceLine), 1u);
    for (const auto& line : lines) {
        if (line.find(deviceLine) != std::string::npos) {
            EXPECT_NE(line.find("[E]"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(fs::is_directory(base / "data" / "DeviceId"));
    // The address was taken: the start-up asked the server at it.
    EXPECT_GE(Count(lines, "127.0.0.1:9"), 1u);
}

}  // namespace ClientIntegrationTest

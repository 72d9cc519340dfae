// The heathmoor executable: its command line, a timed run, and a run ended by SIGTERM, each
// leaving the complete log behind.
#include "Platform/Codec/Codec.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace ClientIntegrationTest {

namespace fs = std::filesystem;

// A client process with its standard error read through a pipe.
class ClientProcess {
public:
    explicit ClientProcess(std::vector<std::string> args) {
        args.insert(args.begin(), HEATHMOOR_CLIENT_BIN);
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        _err = fds[0];
    }
    ~ClientProcess() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_err >= 0) close(_err);
    }

    // Reads standard error until a line holds `text` (true) or `seconds` have passed (false).
    bool WaitForLine(const std::string& text, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (_stderr.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{_err, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[4096];
            const auto n = read(_err, buffer, sizeof buffer);
            if (n <= 0) return _stderr.find(text) != std::string::npos;
            _stderr.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Waits for the exit (killing the process after `seconds`); the exit status, or -1.
    int Wait(double seconds) {
        WaitForLine("\x01never\x01", 0);  // drain what is there
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (waitpid(_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(_pid, SIGKILL);
                waitpid(_pid, &status, 0);
                _pid = -1;
                return -1;
            }
            WaitForLine("\x01never\x01", 0.05);
        }
        _pid = -1;
        _signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t Pid() const { return _pid; }
    // The signal that ended the process (after Wait), or 0.
    int Signal() const { return _signal; }
    const std::string& Stderr() const { return _stderr; }

private:
    pid_t _pid = -1;
    int _signal = 0;
    int _err = -1;
    std::string _stderr;
};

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

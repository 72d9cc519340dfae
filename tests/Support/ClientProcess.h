#pragma once
// The built heathmoor client as a separate process, for the tests that drive it by its command line.
//
// RunClient runs it to its end (it quits by itself, through --seconds or a script's quit) with its
// standard output and error kept in files, and kills it past a limit:
//
//     const auto run = TestSupport::RunClient({"--game-server", url, "--seconds", "5"}, root / "first.log");
//     ASSERT_EQ(run.status, 0) << run.log;
//
// ClientProcess starts it and reads its standard error while it runs, for the tests that signal it
// or wait for a line:
//
//     TestSupport::ClientProcess client({"--seconds", "0", "--log-console"});
//     ASSERT_TRUE(client.WaitForLine("SendNotice(Key:ApplicationNoticeKey.Startup)", 20));
//     ::kill(client.Pid(), SIGTERM);
//     EXPECT_EQ(client.Wait(20), 0);
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

struct ClientRun {
    int status = -1;  // exit status; -1 when it did not start or had to be killed
    std::string out;  // standard output (the script's dumps)
    std::string log;  // standard error (the log lines with --log-console, the script's complaints)
};

enum class ClientLanguage {
    English,  // LC_ALL=en_US.UTF-8
    None,     // no locale variable at all: a first run asks the player for a language
    CUtf8,    // LANG=C.UTF-8, a locale whose language the game lacks (many servers and containers)
};

// The client's locale is set in its own environment only; the test's locale variables never reach it.
// Standard error goes to `logFile`, standard output beside it (`logFile` + ".out"); standard input
// is empty.
ClientRun RunClient(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
                    ClientLanguage language = ClientLanguage::English,
                    std::chrono::seconds limit = std::chrono::seconds(60));

// The whole of a file; empty when it cannot be read.
std::string ReadWhole(const std::filesystem::path& file);

// How many lines of the script the client could not carry out (an await that timed out, an element
// it did not find): the script runner writes one "heathmoor: --input:" line for each.
std::size_t InputComplaints(std::string_view log);
// The guest's way in that every script starts with (scripts/play-as-guest.txt): past the language
// choice when one is asked, then play as guest at the preloader. Only the test programs know where
// the source tree is, so it is theirs alone.
#ifdef HEATHMOOR_SOURCE_DIR
inline std::string GuestStart() {
    return ReadWhole(HEATHMOOR_SOURCE_DIR "/scripts/play-as-guest.txt");
}
#endif

class ClientProcess {
public:
    // Inherits the test's environment but its locale (the client's comes from `language`); standard
    // error is read through a pipe, and standard output goes to `stdoutFile` when one is named (the
    // test's own otherwise).
    explicit ClientProcess(std::vector<std::string> arguments, const std::filesystem::path& stdoutFile = {},
                           ClientLanguage language = ClientLanguage::English);
    ~ClientProcess();  // kills a process still running
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    // Reads standard error until it holds `text` (true) or `seconds` have passed (false).
    bool WaitForLine(const std::string& text, double seconds);
    // Reads standard error until `done` holds (true), `seconds` have passed or the process has
    // closed its end with `done` still false (false): for a condition on the process's other
    // output, such as its dumps file.
    bool WaitUntil(const std::function<bool()>& done, double seconds);
    // Waits for the exit, killing the process after `seconds`: the exit status, or -1 when a signal
    // ended it (Signal() tells which) or it had to be killed.
    int Wait(double seconds);
    pid_t Pid() const { return _pid; }
    int Signal() const { return _signal; }
    const std::string& Stderr() const { return _stderr; }

private:
    void ReadFor(std::chrono::milliseconds limit);

    pid_t _pid = -1;
    int _signal = 0;
    int _err = -1;
    std::string _stderr;
};

}  // namespace TestSupport

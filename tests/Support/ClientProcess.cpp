/*
 * Starts the client binary with posix_spawn and gathers its output, in two ways. One runs it to
 * its end with both output streams sent to files, which are read back once the process is gone.
 * The other keeps it alive behind a pipe on its standard error, and its waiting methods append
 * what they read to one growing text. Because that text is filled only inside those calls, a test
 * sees new output only after a wait. Both ways build the argument list and the environment through
 * the same helpers.
 */
#include "Support/ClientProcess.h"

#include "Support/LocalServer.h"
#include "Support/ScriptDump.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace TestSupport {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers lead into the strings' own buffers, so `texts` must outlive the spawn and stay
// unchanged until then. The closing null is how the spawned program finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The test's environment with the client's locale in place of its own: the locale decides the
// language of a first run, so the test's never leaks in.
std::vector<std::string> ChildEnvironment(ClientLanguage language) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text(*variable);
        if (!text.starts_with("LC_ALL=") && !text.starts_with("LC_MESSAGES=") && !text.starts_with("LANG="))
            variables.emplace_back(text);
    }
    // LC_ALL overrides the other locale variables, LANG only fills in where they are absent. For
    // ClientLanguage::None neither line applies and nothing replaces what was dropped.
    if (language == ClientLanguage::English) variables.emplace_back("LC_ALL=en_US.UTF-8");
    if (language == ClientLanguage::CUtf8) variables.emplace_back("LANG=C.UTF-8");
    return variables;
}

}  // namespace

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t InputComplaints(std::string_view log) { return Occurrences(log, "heathmoor: --input:"); }

ClientRun RunClient(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
                    ClientLanguage language, std::chrono::seconds limit) {
    std::vector<std::string> all{ClientBinary()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    auto argv = Pointers(all);
    auto variables = ChildEnvironment(language);
    auto envp = Pointers(variables);

    // The suffix is appended, not swapped in, so "first.log" gives "first.log.out" and the two
    // streams never share a file.
    const auto outFile = std::filesystem::path(logFile.string() + ".out");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Files, unlike a pipe, cannot fill up and block the client, so the loop below may wait
    // without reading anything.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ClientRun run;
    // The run keeps its defaults here: status -1 and both texts empty.
    if (spawned != 0) return run;

    const auto deadline = Clock::now() + limit;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the client still runs, so the limit is checked about
    // every 20 ms.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // Marks the kill so that run.status stays -1. The files are still read afterwards, so
            // a killed run keeps what it wrote.
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = ReadWhole(outFile);
    run.log = ReadWhole(logFile);
    return run;
}

// Standard input is left as the test's own, unlike in RunClient. A failed spawn does not throw:
// Pid() is then -1, and the pipe reports its end at once.
ClientProcess::ClientProcess(std::vector<std::string> arguments, const std::filesystem::path& stdoutFile,
                             ClientLanguage language) {
    arguments.insert(arguments.begin(), ClientBinary());
    auto variables = ChildEnvironment(language);
    auto envp = Pointers(variables);
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdoutFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    // The actions run in the child in this order: the write end becomes its standard error, then
    // the read end, which only the test uses, is closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Taken only now, because inserting the binary's path above may have moved the strings.
    auto argv = Pointers(arguments);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) _pid = -1;
    // The parent's write end is closed right after this. While it stayed open, a read would never
    // report the end of the pipe, even with the client gone.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    _err = fds[0];
}

ClientProcess::~ClientProcess() {
    // The guard matters: kill with pid -1 would signal every process the test is allowed to
    // signal. The waitpid after the kill reaps the child, so no zombie stays behind.
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    if (_err >= 0) ::close(_err);
}

// Does at most one read of up to 4096 bytes. At the end of the pipe poll returns immediately, so
// the sleep keeps Wait's loop from spinning.
void ClientProcess::ReadFor(std::chrono::milliseconds limit) {
    pollfd p{_err, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0) return;
    char buffer[4096];
    const auto n = ::read(_err, buffer, sizeof buffer);
    if (n > 0)
        _stderr.append(buffer, static_cast<std::size_t>(n));
    else
        std::this_thread::sleep_for(limit);  // the process closed its end: nothing more will come
}

// Searches everything read since the start, so text that arrived during an earlier wait counts at
// once. It may match within a line, and text split over two reads is still found.
bool ClientProcess::WaitForLine(const std::string& text, double seconds) {
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(seconds));
    while (_stderr.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{_err, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const auto n = ::read(_err, buffer, sizeof buffer);
        if (n <= 0) return _stderr.find(text) != std::string::npos;  // the process closed its end
        _stderr.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// `done` is asked before the time is checked, so even 0 seconds asks it once. Reading meanwhile
// keeps the client from blocking on a full pipe.
bool ClientProcess::WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(seconds));
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return false;
        // `done` is asked again after each read or 50 ms of a quiet pipe, never in a busy loop.
        pollfd p{_err, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 50))) < 0) return done();
        // After a timeout no event is set and `done` is asked again. POLLHUP goes on to the read,
        // which then finds the end of the pipe and ends the loop.
        if ((p.revents & (POLLIN | POLLHUP)) == 0) continue;
        char buffer[4096];
        const auto n = ::read(_err, buffer, sizeof buffer);
        if (n <= 0) return done();  // the process closed its end: nothing more will come
        _stderr.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

int ClientProcess::Wait(double seconds) {
    ReadFor(std::chrono::milliseconds(0));
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(seconds));
    int status = 0;
    while (::waitpid(_pid, &status, WNOHANG) == 0) {
        if (Clock::now() > until) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            // The id is reaped and may be reused, so the destructor must not signal it. _signal is
            // left alone: Signal() does not report this kill.
            _pid = -1;
            return -1;
        }
        // Draining while waiting is needed: a client blocked on a full pipe would never exit.
        ReadFor(std::chrono::milliseconds(50));
    }
    _pid = -1;
    // What the process wrote before it ended is still in the pipe.
    for (std::size_t before = _stderr.size() + 1; before != _stderr.size();) {
        // Repeats until a pass adds nothing. With 10000 bytes left, the passes add 4096, 4096 and
        // 1808, and a fourth ends the loop.
        before = _stderr.size();
        ReadFor(std::chrono::milliseconds(0));
    }
    // A client ended by SIGTERM gives Signal() 15 and the result -1; one that exits with 3 gives 0
    // and 3.
    _signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace TestSupport

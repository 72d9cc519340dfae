#include "Support/LocalServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>


namespace TestSupport {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kStopLimit = std::chrono::seconds(10);
constexpr const char* kPrefix = "listening on http://127.0.0.1:";

int ExitStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Reads up to the first line break; empty when the limit passes or the pipe closes first.
std::string ReadFirstLine(int fd, Clock::time_point deadline) {
    std::string line;
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 1)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (c == '\n') return line;
        line += c;
    }
    return {};
}

}  // namespace

const char* ServerBinary() {
    return HEATHMOOR_SERVER_BIN;
}
const char* ClientBinary() {
    return HEATHMOOR_CLIENT_BIN;
}

LocalServer::LocalServer(std::vector<std::string> extraArgs)
    : LocalServer(ServerBinary(), std::move(extraArgs)) {}

LocalServer::LocalServer(std::string binaryPath, std::vector<std::string> extraArgs) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    std::vector<std::string> args = {binaryPath, "--port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The server goes with the test process, also when a crash skips the test's own Stop(): left
    // running, it would hold the test runner's output pipe open and the runner would wait on it.
    // Between fork and exec only async-signal-safe calls, as the test process may have threads.
    const pid_t parent = ::getpid();
    _pid = ::fork();
    if (_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);  // the test process went before the line above
        ::dup2(fds[1], STDOUT_FILENO);            // the copy is not closed on exec
        ::execv(binaryPath.c_str(), argv.data());
        ::_exit(127);
    }
    const int forkError = errno;
    ::close(fds[1]);
    if (_pid < 0) {
        ::close(fds[0]);
        _pid = -1;
        throw std::runtime_error("cannot start " + binaryPath + ": " + std::strerror(forkError));
    }
    _stdoutFd = fds[0];

    _firstLine = ReadFirstLine(_stdoutFd, Clock::now() + kStartLimit);
    if (_firstLine.starts_with(kPrefix) && _firstLine.ends_with("/")) {
        const std::string digits =
            _firstLine.substr(std::strlen(kPrefix), _firstLine.size() - std::strlen(kPrefix) - 1);
        try {
            _port = std::stoi(digits);
        } catch (const std::exception&) {
            _port = 0;
        }
    }
    if (_port <= 0) {
        Stop();
        throw std::runtime_error(binaryPath + " did not announce its port; its first line was \"" +
                                 _firstLine + "\"");
    }
}

LocalServer::~LocalServer() {
    Stop();
}

int LocalServer::Stop() {
    if (_pid <= 0) return -1;
    ::kill(_pid, SIGTERM);
    int status = 0;
    const auto deadline = Clock::now() + kStopLimit;
    pid_t done = 0;
    while ((done = ::waitpid(_pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &status, 0);
    }
    _pid = -1;
    // The server writes nothing after its first line; the pipe is kept open until it has gone so
    // that a late write never meets a closed pipe.
    if (_stdoutFd >= 0) ::close(_stdoutFd);
    _stdoutFd = -1;
    return done < 0 ? -1 : ExitStatus(status);
}

}  // namespace TestSupport

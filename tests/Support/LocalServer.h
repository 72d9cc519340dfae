#pragma once
// Starts a heathmoor-server process for an integration test: "--port 0" plus any extra
// arguments, reads the chosen port from its first line ("listening on http://127.0.0.1:PORT/")
// and stops it (SIGTERM, then wait) on destruction; it also gets SIGTERM when the test process
// dies without stopping it. Raises std::runtime_error when the process does not start or does not
// announce its port within 10 s.
#include <sys/types.h>
#include <string>
#include <vector>

namespace TestSupport {

// Paths of the programs built with the tests; the support library alone knows them, so a change of
// build folder rebuilds one file.
const char* ServerBinary();
const char* ClientBinary();

class LocalServer {
public:
    // Both arguments are required (pass {} for no extra arguments), so that a braced list of
    // arguments can never be taken for a binary path.
    LocalServer(std::string binaryPath, std::vector<std::string> extraArgs);
    // The heathmoor-server built beside the tests (ServerBinary()).
    explicit LocalServer(std::vector<std::string> extraArgs = {});
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int Port() const { return _port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    pid_t Pid() const { return _pid; }
    const std::string& FirstLine() const { return _firstLine; }

    // Sends SIGTERM and waits (SIGKILL after 10 s). Returns the exit status, or 128 + the signal
    // number when a signal ended it; -1 when it was stopped already.
    int Stop();

private:
    pid_t _pid = -1;
    int _stdoutFd = -1;
    int _port = 0;
    std::string _firstLine;
};

}  // namespace TestSupport

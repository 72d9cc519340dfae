// heathmoor-server: the local stand-in servers on one loopback port.
#include "Platform/CommandLine/CommandLine.h"
#include "Platform/Device/Device.h"
#include "Server/Impl/HeathmoorServer.h"

#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <iostream>

// Runs the servers until SIGINT or SIGTERM asks for a stop. The options are parsed first, and a
// status from the parser ends the program before anything is started. The stop signals are then
// blocked, the server is built and started, and the address it got goes to standard output. After
// that the main thread sleeps in sigwait until a signal leads to Stop and exit status 0.
int main(int argc, char** argv) {
    std::int64_t port = 0;
    std::int64_t seed = 0;
    std::string stateDir;
    std::string secretsFile;
    Platform::CommandLineParser parser(
        "heathmoor-server",
        "The local stand-in servers of Heathmoor (game, round, chat, statistics and content), all on one\n"
        "loopback port. The first line on standard output is \"listening on http://127.0.0.1:PORT/\".");
    parser.SetVersion(std::string(Platform::Device::kApplicationVersion))
        .AddInteger("port", "N", "Loopback port to listen on; 0 (the default) picks a free one.", port, 0,
                    65535)
        .AddText("state", "DIR", "Keep the accounts in DIR between runs (default: in memory only).", stateDir)
        .AddInteger("seed", "N", "Seed of the servers' random choices (default 0).", seed, 0)
        .AddText("secrets", "FILE",
                 "Take the game server's secrets from this JSON file (default: from the seed).", secretsFile);
    if (const auto status = parser.ParseOrExitStatus(argc, argv, std::cout, std::cerr)) return *status;

    // SIGINT and SIGTERM are taken by sigwait below, so every thread started from here on blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise raise SIGPIPE and end the
    // process; with it ignored the write just fails.
    std::signal(SIGPIPE, SIG_IGN);

    Server::ServerOptions options;
    options.port = static_cast<int>(port);
    options.stateDir = stateDir;
    options.seed = static_cast<std::uint64_t>(seed);
    options.secretsFile = secretsFile;
    Server::HeathmoorServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::cerr << "heathmoor-server: " << error << std::endl;
        return 1;
    }
    std::printf("listening on %s\n", server.BaseUrl().c_str());
    // Standard output is fully buffered when piped, so without the flush a script waiting for the
    // port would not see the line.
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}

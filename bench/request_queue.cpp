// Server calls through the request queue and the libcurl transport against heathmoor-server on
// loopback, with the queue's spacing set to 0 (one new request a frame). Each iteration makes
// `batch` calls and runs frames until every reply has reached its response command. Reported:
// requests per second (wall time) and the client's CPU time per request (this process only; the
// server runs as its own process).
#include <benchmark/benchmark.h>

#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/Http/API/HttpCommands.h"
#include "Engine/Http/API/HttpNoticeKey.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Http/API/RequestQueueProxies.h"
#include "Engine/Http/HttpExtension.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"
#include "Platform/Http/CurlHttpTransport.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

// Measures the round trip of echo calls from the service through the queue and transport to a
// spawned server and back to a command that counts good replies. The setup order matters: the
// server must have printed its address before the call sources are filled, and the transport,
// extension and reply command are in place before the first request. The counter is the only link
// between the command and the loop, which steps the engine until it reaches the batch's target.
extern char** environ;

namespace {

using namespace Engine::Http;

// heathmoor-server --port 0, stopped with SIGTERM at the end.
class ServerProcess {
public:
    // Starts the server with its standard output on a pipe and blocks until the first line
    // arrives, so a constructed object already has a usable base URL.
    ServerProcess() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // Writable arrays, since posix_spawn takes its arguments as non-const char pointers.
        char bin[] = HEATHMOOR_SERVER_BIN;
        char port[] = "--port";
        char zero[] = "0";
        char* argv[] = {bin, port, zero, nullptr};
        const int rc = ::posix_spawn(&_pid, bin, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) throw std::runtime_error("cannot start heathmoor-server");
        // The parent's write end is closed by now, so a server that exits without printing ends
        // the read at end of file instead of blocking it, and the prefix check below then throws.
        std::string line;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(fds[0]);
        const std::string prefix = "listening on ";
        // rfind with position 0 can match only at the start, which makes it a prefix test; the
        // rest of the line is the URL.
        if (line.rfind(prefix, 0) != 0) throw std::runtime_error("heathmoor-server said: " + line);
        _baseUrl = line.substr(prefix.size());
    }
    ~ServerProcess() {
        ::kill(_pid, SIGTERM);
        // Waiting after SIGTERM reaps the child, so repeated runs leave no zombies or servers
        // behind.
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
    const std::string& BaseUrl() const { return _baseUrl; }

private:
    pid_t _pid = -1;
    std::string _baseUrl;
};

class BenchApiConfig final : public ApiConfigClass<BenchApiConfig, ApiMethod::Post, ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(Echo, "echo", RequestParameter::Level)
};
class BenchApiService final : public AuthKeyApiServiceBase<BenchApiConfig> {};

// Kept at namespace level because the command is bound by its type and gets no pointer to the
// benchmark. It is never reset, so waits compare it with a target relative to its current value.
long replies = 0;

class CountReplyCommand : public Quillon::Patterns::CustomCommand<HttpResponsePtr> {
public:
    // An error status or a missing body is not counted, so one such reply keeps the batch waiting
    // until its deadline.
    void Execute(const HttpResponsePtr& response) override {
        if (response->StatusCode == 200 && response->Body) ++replies;
    }
};

class BenchHttpExtension : public HttpExtension {
protected:
    // Does not call the base version: the table gets just these two bindings from here.
    void BindCommands(Quillon::Patterns::BindingTable& table) override {
        table.BindCommand<RetryBadRequestCommand>(HttpNoticeKey::RetryBadRequest)
            .BindCommand<ClearBadRequestsCommand>(HttpNoticeKey::ClearBadRequests);
    }
};

class BenchFacade : public Quillon::Patterns::Facade {};

// CPU time of all threads in this process, in seconds: 2 s and 500000000 ns give 2.5. Time spent
// blocked on the network does not add to it.
double ProcessCpuSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void BM_RequestQueueOverLoopback(benchmark::State& state) {
    const long batch = state.range(0);
    // Declared first so that it is destroyed last, after the engine and the local references to
    // the transport and facade.
    ServerProcess server;
    Platform::GameEngine engine;
    auto root = engine.CreateObject("Main")->AddComponent<Platform::RootComponent>();
    Engine::Utils::AsyncCall::ResetForTests();
    Engine::Utils::AsyncCall::Initialize(root);
    auto curl = std::make_shared<Platform::Http::CurlHttpTransport>();
    WebRequestFacility::SetShared(std::make_shared<WebRequestFacility>(curl));

    auto facade = Quillon::Patterns::Facade::NewCore<BenchFacade>();
    facade->InstallExtension(std::make_shared<BenchHttpExtension>());
    auto& sources =
        facade->RetrieveProxy<ApiCallSourcesProxy>(Quillon::TypeKey::Of<ApiCallSourcesProxy>())->Data;
    // Each source is a function of the facade; this wraps a fixed string, captured by copy, as one
    // that ignores its argument.
    const auto text = [](std::string value) {
        return [value](Quillon::Interfaces::IFacade&) { return std::optional<std::string>(value); };
    };
    sources.serverUrl = text(server.BaseUrl());
    sources.clientVersion = text("1.4.2");
    sources.network = text("gst");
    sources.language = text("en");
    sources.vendor = text("web");
    sources.protocol = text("2");
    sources.authKey = text("bench-key");
    auto queue = facade->RetrieveProxy<PendingRequestProxy>(Quillon::TypeKey::Of<PendingRequestProxy>());
    queue->SetSpacing(0);
    auto service = std::make_shared<BenchApiService>();
    facade->RegisterProxy(Quillon::TypeKey::Of<BenchApiService>(), service);
    // The notice key comes from the same Echo() definition the requests use, so the reply reaches
    // this command.
    facade->BindCommand<CountReplyCommand>(BenchApiConfig::Echo().ResponseNoticeKey());

    long requests = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        // With 16 replies already counted and a batch of 16, the target is 32.
        const long target = replies + batch;
        for (long i = 0; i < batch; ++i) service->Request(BenchApiConfig::Echo(), {std::to_string(i)});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (replies < target) {
            if (std::chrono::steady_clock::now() > deadline) {
                // Ends the wait after 30 s; the benchmark library then runs no further iterations
                // and reports the error.
                state.SkipWithError("replies did not arrive");
                break;
            }
            // Frames go as fast as they can while requests wait in the queue; otherwise each
            // frame waits for the network.
            if (queue->Data->empty()) curl->WaitForActivity(std::chrono::milliseconds(5));
            engine.Step(0.001);
        }
        requests += batch;
        cpu += ProcessCpuSeconds() - cpuStart;
    }
    state.SetItemsProcessed(requests);
    // For example, 0.016 s of CPU over 128 requests gives 125 microseconds each; the test avoids
    // dividing by zero.
    state.counters["client_cpu_us_per_request"] = requests ? cpu / static_cast<double>(requests) * 1e6 : 0;

    // These are process-wide, and the function runs again for each batch size, so they are cleared
    // before the next run sets up its own.
    Quillon::Patterns::Facade::RemoveCore<BenchFacade>();
    WebRequestFacility::SetShared(nullptr);
    Engine::Utils::AsyncCall::ResetForTests();
}
// Real time drives the iteration count and the item rate, because the main thread spends part of
// each batch waiting for the network.
BENCHMARK(BM_RequestQueueOverLoopback)
    ->Arg(1)
    ->Arg(16)
    ->Arg(128)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

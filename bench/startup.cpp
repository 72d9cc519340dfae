// The start-up from process start to the lobby's first frame: the client runs against the
// stand-in servers on loopback (run in this process, on their own threads) and each iteration
// measures the wall time from spawning the client to the log line of the lobby's SceneShown (the
// switch is complete: the preloader has hidden and the lobby is the current scene), the scripted
// play-as-guest press at the preloader included. Variants: with
// --fast (virtual clock) on a fresh data folder and on the files a first run stored, and in
// real time on a fresh folder.
//
// The run presses play as guest as soon as a click reaches the button; it sets a known language,
// so it passes no language choice and its script waits for none (the shared guest script gives
// that choice 2 s, which would be most of the figure).
//
// Next to it, the floor in real time (`floor_s`): the splash's 1-second fade, which the
// preloader's choice waits behind, plus this run's own calls after the press up to the account
// reply that starts the lobby (`calls_s`); `ratio` is the time over that floor. Where the rest
// goes, as means from the spawn: `preloader_s` to the preloader's SceneShown (the splash starts
// fading and the first server call leaves), `press_s` to the press; and after the lobby is
// requested, `switch_s` until the preloader has hidden and `lobby_in_s` from there to the
// lobby's SceneShown. `requests` counts the game-server calls of the chain to the lobby. The
// loading bar's fake progress creeps while the calls are under way and holds nothing up;
// `fake_steps` counts the steps it made before the lobby. With --fast the virtual clock waits
// only for transfers in flight, so the wall time falls below the floor; in real time it cannot.
#include <benchmark/benchmark.h>

#include "Client/ClientRunner.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Server/Impl/HeathmoorServer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kLobby = R"(Key:UINoticeKey.SceneShown, Value:{Name:"Lobby")";
constexpr const char* kPreloaderShown = R"(Key:UINoticeKey.SceneShown, Value:{Name:"Preloader")";
constexpr const char* kPress = "Button [BtnPlayAsGuest] clicked";
constexpr const char* kAccountReply = "Execute response [Player]";
constexpr const char* kLobbyRequested = R"(Key:UINoticeKey.ShowScene, Value:"Lobby")";
constexpr const char* kPreloaderHidden = R"(Key:UINoticeKey.SceneHidden, Value:{Name:"Preloader")";
constexpr const char* kFakeStep = "Key:LoadingNoticeKey.LoadingProgressChanged";
constexpr auto kLimit = std::chrono::seconds(30);

Server::HeathmoorServer& Servers() {
    static Server::HeathmoorServer* server = [] {
        auto* made = new Server::HeathmoorServer(Server::ServerOptions{});
        std::string error;
        if (!made->Start(&error)) throw std::runtime_error("heathmoor-server: " + error);
        return made;
    }();
    return *server;
}

fs::path FreshFolder() {
    char pattern[] = "/tmp/heathmoor-bench-startup-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Seconds from the spawn to each marked line (the first of each).
struct StartupRun {
    double seconds = 0;  // to the lobby line
    int fakeSteps = 0;   // progress announcements before the lobby that no start-up step sent
    std::optional<double> preloaderShown, press, accountReply, lobbyRequested, preloaderHidden;
};

// Awaits the play-as-guest button and presses it: nothing else.
fs::path GuestScript(const fs::path& folder) {
    const fs::path path = folder / "guest.txt";
    std::ofstream(path) << "await " << Client::kPlayAsGuestPath << " 30\nclick " << Client::kPlayAsGuestPath
                        << "\n";
    return path;
}

// Spawns the client, reads its log until the lobby shows, then quits it (SIGTERM takes the
// game's own quit path) and reads the rest so that its shut-down never blocks on the pipe.
StartupRun RunToLobby(const fs::path& folder, bool fast) {
    // A known language: the client asks for no language choice over the preloader's.
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    std::vector<std::string> args{HEATHMOOR_CLIENT_BIN, "--game-server", Servers().BaseUrl(), "--data-dir",
                                  (folder / "data").string(), "--cache-dir", (folder / "cache").string(),
                                  "--log-console",
                                  // The start-up waits for the preloader's choice: the run plays as guest.
                                  "--input", GuestScript(folder).string()};
    if (fast) args.push_back("--fast");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);

    const auto start = SteadyClock::now();
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start the client");
    }

    StartupRun run;
    bool shown = false;  // the lobby's SceneShown
    std::string pending;
    char buffer[16384];
    const auto deadline = start + kLimit;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno == EINTR) continue;
        if (!shown && SteadyClock::now() > deadline) break;
        if (ready <= 0) continue;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the client has ended
        if (shown) continue;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; !shown && (end = pending.find('\n')) != std::string::npos;
             pending.erase(0, end + 1)) {
            const std::string_view line(pending.data(), end);
            const double now = std::chrono::duration<double>(SteadyClock::now() - start).count();
            const auto mark = [&](std::optional<double>& at, const char* text) {
                if (!at && line.find(text) != std::string_view::npos) at = now;
            };
            mark(run.preloaderShown, kPreloaderShown);
            mark(run.press, kPress);
            mark(run.accountReply, kAccountReply);
            mark(run.lobbyRequested, kLobbyRequested);
            mark(run.preloaderHidden, kPreloaderHidden);
            if (line.find(kFakeStep) != std::string_view::npos) ++run.fakeSteps;
            if (line.find(kLobby) != std::string_view::npos) {
                run.seconds = now;
                shown = true;
                ::kill(pid, SIGTERM);
            }
        }
    }
    if (!shown) ::kill(pid, SIGKILL);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!shown) throw std::runtime_error("the client did not reach the lobby");
    // The start-up's own reports: 0.6, 0.9, 0.95 and 1 are not fake steps.
    run.fakeSteps = std::max(0, run.fakeSteps - 3);
    return run;
}

// Game-server requests since `firstSeq`, up to and including the account call.
std::size_t RequestsToLobby(std::uint64_t firstSeq) {
    std::size_t count = 0;
    for (const auto& request : Servers().Control().Requests()) {
        if (request.seq < firstSeq || request.server != "game") continue;
        ++count;
        if (request.action == "getUserData") break;
    }
    return count;
}

std::uint64_t NextSeq() {
    const auto requests = Servers().Control().Requests();
    return requests.empty() ? 1 : requests.back().seq + 1;
}

void StartupToLobby(benchmark::State& state, bool fast, bool storedFiles) {
    fs::path stored;
    if (storedFiles) {
        stored = FreshFolder();
        RunToLobby(stored, true);
    }
    std::vector<fs::path> made;
    double requests = 0, fakeSteps = 0, seconds = 0, preloader = 0, press = 0, calls = 0, switching = 0,
           lobbyIn = 0;
    const auto span = [](const std::optional<double>& from, const std::optional<double>& to) {
        return from && to ? *to - *from : 0.0;
    };
    for (auto _ : state) {
        fs::path folder = stored;
        if (!storedFiles) made.push_back(folder = FreshFolder());
        const auto firstSeq = NextSeq();
        const auto run = RunToLobby(folder, fast);
        state.SetIterationTime(run.seconds);
        requests += static_cast<double>(RequestsToLobby(firstSeq));
        fakeSteps += run.fakeSteps;
        seconds += run.seconds;
        preloader += run.preloaderShown.value_or(0);
        press += run.press.value_or(0);
        calls += span(run.press, run.accountReply);
        switching += span(run.lobbyRequested, run.preloaderHidden);
        lobbyIn += span(run.preloaderHidden, std::optional<double>(run.seconds));
    }
    const double iterations = static_cast<double>(state.iterations());
    const double floor = Engine::UI::VeltraUIBehaviour::SplashFadeSeconds + calls / iterations;
    state.counters["requests"] = requests / iterations;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = seconds / iterations / floor;
    state.counters["calls_s"] = calls / iterations;
    state.counters["preloader_s"] = preloader / iterations;
    state.counters["press_s"] = press / iterations;
    state.counters["switch_s"] = switching / iterations;
    state.counters["lobby_in_s"] = lobbyIn / iterations;
    state.counters["fake_steps"] = fakeSteps / iterations;
    std::error_code ignored;
    for (const auto& folder : made) fs::remove_all(folder, ignored);
    if (!stored.empty()) fs::remove_all(stored, ignored);
}

void BM_StartupToLobby_Fast_FirstRun(benchmark::State& state) {
    StartupToLobby(state, true, false);
}
void BM_StartupToLobby_Fast_StoredFiles(benchmark::State& state) {
    StartupToLobby(state, true, true);
}
void BM_StartupToLobby_RealTime_FirstRun(benchmark::State& state) {
    StartupToLobby(state, false, false);
}

BENCHMARK(BM_StartupToLobby_Fast_FirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartupToLobby_Fast_StoredFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartupToLobby_RealTime_FirstRun)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

// The game's window on a virtual display: the client opens its window against the local server,
// a real pointer click (xdotool) at the centre of the preloader's play-as-guest button, read from a dump,
// reaches the scene-wide button observer (the input trigger's log line), a resize changes the screen facts,
// and the window's close button quits the game cleanly with status 0. The test starts and stops its own
// virtual display.
#include "Support/LocalServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

extern char** environ;

namespace WindowIntegrationTest {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::string& command) {
    pid_t pid = -1;
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    return pid;
}

// Polls (real time: these are real processes) until `ready` holds or the limit passes.
template <class F>
bool WaitFor(F ready, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ready();
}

// The exit status, or -1 when it has not ended within the limit.
int WaitExit(pid_t pid, std::chrono::seconds limit) {
    int status = 0;
    if (!WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit)) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// Under AddressSanitizer the client draws through SDL's software renderer. SDL's default renderer on
// X11 is OpenGL, and Mesa's software GL driver (swrast_dri.so, libgl1-mesa-dri) keeps 240 bytes from a
// once-only table it sets up while the GLX screen is made and never frees them; the driver is unloaded
// when the display closes, so the leak check at exit sees those blocks unreferenced and their stacks in
// unmapped code, which no suppression can match. The window, input, resize and close paths under test
// are the same with either renderer; the plain build keeps the OpenGL one.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kRendererEnv = "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ";
#else
constexpr const char* kRendererEnv = "";
#endif

// What the window manager's close button sends: WM_DELETE_WINDOW through WM_PROTOCOLS.
bool SendCloseRequest(const std::string& display, unsigned long window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
    XFlush(x);
    XCloseDisplay(x);
    return sent;
}

TEST(GameWindow, ClickReachesTheButtonObserverAndTheCloseButtonQuits) {
    if (!Have("xvfb-run") || !Have("xdotool") || !Have("xauth"))
        GTEST_SKIP() << "xvfb-run, xauth or xdotool is missing (scripts/setup installs them)";
    const fs::path base = fs::temp_directory_path() / ("heathmoor-window-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);

    // The virtual display lives while the inner shell waits for the stop file.
    const auto facts = base / "display.txt", stop = base / "stop";
    const pid_t xvfb = Spawn(
        "exec xvfb-run -a -s '-screen 0 1280x800x24' sh -c 'echo \"$DISPLAY $XAUTHORITY\" > \"" +
        facts.string() + "\"; while [ ! -e \"" + stop.string() + "\" ]; do sleep 0.1; done' >/dev/null 2>&1");
    ASSERT_GT(xvfb, 0);
    struct StopDisplay {
        pid_t pid;
        fs::path stop, base;
        ~StopDisplay() {
            std::ofstream(stop).put('\n');
            if (WaitExit(pid, std::chrono::seconds(10)) < 0) {
                ::kill(pid, SIGTERM);
                (void)WaitExit(pid, std::chrono::seconds(5));
            }
            fs::remove_all(base);
        }
    } stopDisplay{xvfb, stop, base};
    ASSERT_TRUE(WaitFor([&] { return Read(facts).find(' ') != std::string::npos; }, std::chrono::seconds(20)))
        << "the virtual display did not start";
    std::string text = Read(facts);
    const auto space = text.find(' ');
    const std::string display = text.substr(0, space);
    std::string authority = text.substr(space + 1);
    while (!authority.empty() && (authority.back() == '\n' || authority.back() == ' ')) authority.pop_back();
    ::setenv("XAUTHORITY", authority.c_str(), 1);
    const std::string env = "DISPLAY=" + display + " XAUTHORITY='" + authority + "' ";

    TestSupport::LocalServer server;
    {
        std::ofstream script(base / "script.txt");
        // The start-up waits for the preloader's choice: its play-as-guest button's rect is dumped
        // once the button can be pressed, and a real click presses it.
        const std::string guest = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest";
        // Then the lobby's play button, pressed the same way. From then on a small element stretched
        // over the kit's root is dumped five times a second, so the test sees the resize as soon as
        // the root follows it; the test's close request ends the run before the dumps do.
        script << "await " << guest << " 30\ndump " << guest << "\nawait BtnPlay 40\ndump BtnPlay\n";
        for (int i = 0; i < 200; ++i) script << "wait 0.2\ndump VeltraUI/Canvas/Overall\n";
    }
    const auto out = base / "out.txt", err = base / "err.txt";
    const pid_t client =
        Spawn(env + kRendererEnv + "LC_ALL=en_US.UTF-8 exec '" + HEATHMOOR_CLIENT_BIN +
              "' --window --size 640x360 --game-server " + server.BaseUrl() +
              " --seconds 60 --log-console --input '" + (base / "script.txt").string() + "' --data-dir '" +
              (base / "data").string() + "' --cache-dir '" + (base / "cache").string() + "' > '" +
              out.string() + "' 2> '" + err.string() + "'");
    ASSERT_GT(client, 0);

    std::string window;
    ASSERT_TRUE(WaitFor(
        [&] {
            window = Output(env + "xdotool search --name '^Heathmoor$' 2>/dev/null | head -1");
            return !window.empty();
        },
        std::chrono::seconds(20)))
        << Read(err);
    const unsigned long windowId = std::stoul(window);

    // The button's screen rect from the dump (origin bottom-left), turned into window pixels.
    std::smatch rect;
    const std::regex button(R"(BtnPlayAsGuest rect=\((-?\d+),(-?\d+),(\d+),(\d+)\))");
    std::string dump;
    ASSERT_TRUE(WaitFor(
        [&] {
            dump = Read(out);
            return std::regex_search(dump, rect, button);
        },
        std::chrono::seconds(40)))
        << dump << Read(err);
    const int x = std::stoi(rect[1]) + std::stoi(rect[3]) / 2;
    const int y = 360 - (std::stoi(rect[2]) + std::stoi(rect[4]) / 2);
    ASSERT_EQ(std::system((env + "xdotool mousemove --window " + std::to_string(windowId) + " " +
                           std::to_string(x) + " " + std::to_string(y) + " click 1")
                              .c_str()),
              0);
    EXPECT_TRUE(
        WaitFor([&] { return Read(err).find("Button [BtnPlayAsGuest] clicked") != std::string::npos; },
                std::chrono::seconds(15)))
        << Read(err);

    // The lobby's play button, read from its dump the same way, takes a real click too.
    std::smatch play;
    const std::regex playButton(R"(BtnPlay rect=\((-?\d+),(-?\d+),(\d+),(\d+)\))");
    ASSERT_TRUE(WaitFor(
        [&] {
            dump = Read(out);
            return std::regex_search(dump, play, playButton);
        },
        std::chrono::seconds(40)))
        << dump << Read(err);
    const int px = std::stoi(play[1]) + std::stoi(play[3]) / 2;
    const int py = 360 - (std::stoi(play[2]) + std::stoi(play[4]) / 2);
    ASSERT_EQ(std::system((env + "xdotool mousemove --window " + std::to_string(windowId) + " " +
                           std::to_string(px) + " " + std::to_string(py) + " click 1")
                              .c_str()),
              0);
    EXPECT_TRUE(WaitFor([&] { return Read(err).find("Button [BtnPlay] clicked") != std::string::npos; },
                        std::chrono::seconds(15)))
        << Read(err);

    // A resize changes the screen facts, and the kit's root follows them.
    ASSERT_EQ(std::system((env + "xdotool windowsize " + std::to_string(windowId) + " 360 640").c_str()), 0);
    EXPECT_TRUE(WaitFor([&] { return Read(out).find("Overall rect=(0,0,360,640)") != std::string::npos; },
                        std::chrono::seconds(20)))
        << Read(out);

    ASSERT_TRUE(SendCloseRequest(display, windowId));
    const int status = WaitExit(client, std::chrono::seconds(20));
    if (status < 0) ::kill(client, SIGKILL), (void)WaitExit(client, std::chrono::seconds(5));
    EXPECT_EQ(status, 0) << Read(err);
    EXPECT_TRUE(fs::exists(base / "cache" / "Logs" / "current.log"));
}

}  // namespace WindowIntegrationTest

// heathmoor: the game client.
//
//   heathmoor [--game-server URL] [--data-dir DIR] [--cache-dir DIR] [--seconds N] [--input FILE]
//             [--fast] [--log-console] [--window | --headless] [--size WxH] [--dpi N] [--screenshot FILE]
//             [--link URL]
//
// Runs the game until the game quits: after N seconds of game time (--seconds), on SIGINT, SIGTERM
// or SIGHUP, by the window's close button, or by the scripted input, each through the game's own
// quit path, so the log is written out and its writer finished before the process ends. SIGQUIT
// keeps its own action (the process ends with a core dump) but first writes out the log lines
// held in memory. With --window the game is drawn in a window and played with the mouse and keys;
// without it nothing is drawn unless a picture is asked for (--screenshot, the script's shot).
#include "Client/ClientRunner.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Utils/API/FileLogger.h"
#include "Engine/Utils/API/ILogger.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Audio/SdlAudioOutput.h"
#include "Platform/Firebase/Firebase.h"
#include "Platform/CommandLine/CommandLine.h"
#include "Platform/Device/Device.h"
#include "Platform/Screen/Window.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/Storage/Folders.h"
#include "Platform/WebView/WebView.h"
#include "Project/Settings/API/ProjectSettingsData.h"

#include <boost/url/parse.hpp>

#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace {

void OnQuitSignal(int) {
    Client::QuitSignalled().store(true);
}

// SIGQUIT is taken by a thread of its own, which may lock and write: it writes out the log lines
// held in memory and waits for the file, then lets the signal's own action end the process.
// Called before any other thread exists, so that every thread inherits the blocked signal.
void WatchQuitSignal() {
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGQUIT);
    if (pthread_sigmask(SIG_BLOCK, &quit, nullptr) != 0) return;
    std::thread([quit] {
        int signal = 0;
        if (sigwait(&quit, &signal) != 0) return;
        Engine::Utils::Log::Flush();
        if (auto file = std::dynamic_pointer_cast<Engine::Utils::FileLogger>(Engine::Utils::Log::Logger()))
            file->Drain();
        std::signal(SIGQUIT, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &quit, nullptr);
        raise(SIGQUIT);
    }).detach();
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "http://host:port/path/" as the game server's scheme, host and path (the scheme in any letter
// case); the reason when it is not an absolute http or https address with a host and a port of
// 1 to 65535.
std::optional<Project::Settings::GameServerAddress> ParseGameServer(const std::string& text,
                                                                    std::string& why) {
    why = "not an http or https address";
    auto parsed = boost::urls::parse_uri(text);
    if (!parsed) return std::nullopt;
    const std::string scheme = Lower(parsed->scheme());
    if ((scheme != "http" && scheme != "https") || parsed->encoded_host().empty()) return std::nullopt;
    if (parsed->has_query() || parsed->has_fragment() || parsed->has_userinfo()) return std::nullopt;
    if (parsed->has_port()) {
        const std::string_view port = parsed->port();
        const bool digits =
            !port.empty() && port.size() <= 5 &&
            std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
        const long number = digits ? std::stol(std::string(port)) : 0;
        if (number < 1 || number > 65535) {
            why = "the port must be 1 to 65535";
            return std::nullopt;
        }
    }
    Project::Settings::GameServerAddress address;
    address.Sheme = scheme + "://";
    address.HttpServer = std::string(parsed->encoded_host_and_port());
    address.HttpServerPath = std::string(parsed->encoded_path());
    if (address.HttpServerPath.empty() || address.HttpServerPath.back() != '/') address.HttpServerPath += '/';
    return address;
}

// The script's text, or the reason it cannot be read (a missing file, a folder).
Platform::Storage::FileResult<std::string> ReadScript(const std::string& path) {
    if (path != "-") return Platform::Storage::ReadFile(path);
    std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (std::cin.bad())
        return Platform::Storage::FileResult<std::string>::Failure("Cannot read the standard input");
    return text;
}

// The SDK stand-ins of local play (see the README): the attribution events each one console line
// (never the key), as each address the URL opener and the web view are asked to open, the
// Firebase set-up of StandInFirebaseSdk::LocalDefaults, and the link that opened the game waiting
// for the dynamic links to subscribe.
void SetUpLocalStandIns(bool logConsole, const std::string& link) {
    const auto toStandardError = [](std::string_view line) { std::cerr << line << '\n'; };
    auto attribution = std::make_shared<Platform::Attribution::StandInAttributionSdk>();
    if (logConsole) attribution->SetEventEcho(toStandardError);
    Platform::Attribution::AttributionSlot::Set(attribution);
    auto opener = std::make_shared<Platform::WebView::StandInUrlOpener>();
    auto webView = std::make_shared<Platform::WebView::StandInWebView>();
    if (logConsole) {
        opener->SetEcho(toStandardError);
        webView->SetEcho(toStandardError);
    }
    Platform::WebView::UrlOpenerSlot::Set(opener);
    Platform::WebView::WebViewSlot::Set(webView);
    auto firebase = Platform::Firebase::StandInFirebaseSdk::LocalDefaults(
        (Platform::Storage::Folders::Resources() / "StandIns" / "RemoteConfig.json").string());
    if (!link.empty()) firebase->DynamicLinks().SetOpeningLink(link);
    Platform::Firebase::FirebaseSlot::Set(firebase);
}

}  // namespace

int main(int argc, char** argv) {
    std::string gameServer, dataDir, cacheDir, inputFile, screenSize = "1280x720", screenshot, link;
    double seconds = 0, dpi = 96;
    bool fast = false, logConsole = false, window = false, headless = false;
    Platform::CommandLineParser parser("heathmoor", "The Heathmoor bingo game client.");
    // The version the device reports, which the start-up sends to the game server.
    parser.SetVersion(std::string(Platform::Device::kApplicationVersion))
        .AddText("game-server", "URL",
                 "game server address (scheme, host and path), replacing the packaged one", gameServer)
        .AddText("data-dir", "DIR", "folder of the persistent data files", dataDir)
        .AddText("cache-dir", "DIR", "folder of the caches and the logs", cacheDir)
        .AddNumber("seconds", "N", "quit after N seconds of game time (0: run until quit)", seconds)
        .AddText("input", "FILE",
                 "scripted input, one action a line (wait N, back, click PATH, type PATH TEXT, drag PATH DX "
                 "DY, key NAME, "
                 "dump [PATH], await PATH [S], shot FILE, quit); - reads stdin",
                 inputFile)
        .AddText("size", "WxH", "screen size in pixels (default 1280x720)", screenSize)
        .AddNumber("dpi", "N", "screen dots per inch, 0 for unknown (default 96)", dpi)
        .AddText("screenshot", "FILE", "write the last frame shown as a PNG picture when the game quits",
                 screenshot)
        .AddText("link", "URL", "the dynamic link that opened the game, handed over before start-up", link)
        .AddFlag("window", "open the game's window (needs a display)", window)
        .AddFlag("headless", "never open a window", headless)
        .AddFlag("fast", "run frames on a virtual clock as fast as possible", fast)
        .AddFlag("log-console", "write every kept log line to standard error as well", logConsole);
    if (auto status = parser.ParseOrExitStatus(argc, argv, std::cout, std::cerr)) return *status;

    if (window && headless) {
        std::cerr << "heathmoor: --window and --headless exclude each other\n";
        return Platform::kCommandLineUsageError;
    }
    if (window && !Platform::Screen::GameWindow::DisplayAvailable()) {
        std::cerr << "heathmoor: --window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
        return Platform::kCommandLineUsageError;
    }
    if (!gameServer.empty()) {
        std::string why;
        auto address = ParseGameServer(gameServer, why);
        if (!address) {
            std::cerr << "heathmoor: --game-server: " << why << ": " << Platform::QuoteValue(gameServer)
                      << "\n";
            return Platform::kCommandLineUsageError;
        }
        Project::Settings::SetGameServerOverride(*address);
    }
    const auto size = Client::ParseScreenSize(screenSize);
    if (!size) {
        std::cerr << "heathmoor: --size: not WIDTHxHEIGHT (1 to 16384 each): "
                  << Platform::QuoteValue(screenSize) << " (see --help)\n";
        return Platform::kCommandLineUsageError;
    }
    std::vector<Client::ScriptAction> script;
    if (!inputFile.empty()) {
        auto text = ReadScript(inputFile);
        if (!text) {
            std::cerr << "heathmoor: --input: " << text.Message() << "\n";
            return Platform::kCommandLineUsageError;
        }
        if (auto error = Client::ParseScript(*text, script)) {
            std::cerr << "heathmoor: --input: " << *error << "\n";
            return Platform::kCommandLineUsageError;
        }
    }
    if (!dataDir.empty()) Platform::Storage::Folders::SetData(dataDir);
    if (!cacheDir.empty()) Platform::Storage::Folders::SetCache(cacheDir);
    // Local play logs in to the social network stand-in as the server's first social test user.
    Platform::Social::SocialNetworkSlot::Set(Platform::Social::StandInSocialNetworkSdk::FromPackaged());
    if (logConsole) Engine::Utils::Log::SetMirror([](std::string_view line) { std::cerr << line << '\n'; });
    SetUpLocalStandIns(logConsole, link);

    WatchQuitSignal();
    std::signal(SIGINT, &OnQuitSignal);
    std::signal(SIGTERM, &OnQuitSignal);
    std::signal(SIGHUP, &OnQuitSignal);

    {
        Platform::GameEngine engine;
        auto& screen = Platform::UI::Screen::Of(engine);
        screen.SetSize(size->first, size->second);
        screen.SetDpi(static_cast<float>(dpi));
        screen.SetOrientation(Platform::Screen::IsPortraitSize(size->first, size->second)
                                  ? Platform::Device::ScreenOrientation::Portrait
                                  : Platform::Device::ScreenOrientation::LandscapeLeft);
        auto scene = Client::BuildClientScene(engine, seconds, std::move(script));
        if (!screenshot.empty()) scene.driver->Object()->AddComponent<Client::QuitPicture>(screenshot, window);
        std::unique_ptr<Platform::Screen::GameWindow> gameWindow;
        if (window) {
            std::string error;
            gameWindow = Platform::Screen::GameWindow::Open(engine, "Heathmoor", error);
            if (!gameWindow) {
                std::cerr << "heathmoor: --window: " << error << "\n";
                Engine::Utils::Log::SetMirror(nullptr);
                return Platform::kCommandLineUsageError;
            }
            Engine::Utils::Log::Info("Screen: {0}", gameWindow->Presenter());
            // The close button takes the same quit path as SIGTERM; Escape is the back key.
            gameWindow->Input().OnClose = [] { Client::QuitSignalled().store(true); };
            std::weak_ptr<Engine::InputTrigger::InputTriggerBehaviour> trigger = scene.inputTrigger;
            gameWindow->Input().OnBack = [trigger] {
                if (auto t = trigger.lock(); t && t->IsAlive()) t->PressBackKey();
            };
        }
        // Sound is heard only with a window; without one the device runs on SDL's silent driver, so
        // the same mixing runs headless and in CI. Opened once the window is there, so a window
        // that cannot open answers with its one line and no sound system's complaints first.
        Platform::Audio::AudioOutputSlot::Set(Platform::Audio::OpenAudioOutput(!window));
        if (fast) {
            // While a transfer is in flight the virtual clock waits for the network: at most one
            // frame's worth of real time per frame, less when a reply arrives sooner, so game time
            // never runs ahead of a real server (the transfer time-out itself is on real time).
            // The device's wall clock moves with the frames for the run (GameEngine::RunFast).
            engine.SetFastModeHold([] {
                auto facility = Engine::Http::WebRequestFacility::Shared();
                if (facility->InFlightCount() > 0)
                    facility->Transport().WaitForActivity(std::chrono::milliseconds(16));
                return false;
            });
            engine.RunFast();
        } else {
            engine.RunRealTime();
        }
    }
    Platform::Audio::AudioOutputSlot::Reset();  // closes the device while SDL is still there
    Engine::Utils::Log::SetMirror(nullptr);
    return 0;
}

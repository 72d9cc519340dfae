// Pictures from the headless client: the script's shot writes the current frame at once and
// --screenshot the last one before the quit began, both at the screen's size and showing the start scene; the
// window options' errors are one line with status 2.
#include "Support/LocalServer.h"

#include "Platform/Screen/Renderer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace ScreenshotIntegrationTest {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Run {
    int status;
    std::string err;
};

Run Client(const fs::path& base, const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + "'" + HEATHMOOR_CLIENT_BIN + "' " + arguments +
                                " --data-dir '" + (base / "data").string() + "' --cache-dir '" +
                                (base / "cache").string() + "' > /dev/null 2> '" +
                                (base / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(base / "err.txt")};
}

class Screenshots : public ::testing::Test {
protected:
    fs::path base = fs::temp_directory_path() / ("heathmoor-shots-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }
};

TEST_F(Screenshots, ShotAndScreenshotAtQuitHeadless) {
    TestSupport::LocalServer server;
    {
        std::ofstream script(base / "script.txt");
        script << "wait 1.5\nshot " << (base / "now.png").string() << "\nshot /no/such/folder/x.png\n";
    }
    const auto run = Client(
        base,
        "--game-server " + server.BaseUrl() + " --fast --seconds 2 --size 390x844 --dpi 460 --input '" +
            (base / "script.txt").string() + "' --screenshot '" + (base / "last.png").string() + "'",
        // A known language: no language question shades the preloader.
        "LC_ALL=en_US.UTF-8 ");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("heathmoor: --input: shot \"/no/such/folder/x.png\": cannot write"),
              std::string::npos)
        << run.err;
    for (const char* name : {"now.png", "last.png"}) {
        std::string error;
        const auto picture = Platform::Screen::ReadPng((base / name).string(), &error);
        ASSERT_TRUE(picture) << name << ": " << error;
        EXPECT_EQ(picture->width, 390);
        EXPECT_EQ(picture->height, 844);
        // The splash has faded out after the first scene; the preloader's background shows above
        // its title (at the quit the screens have gone).
        if (std::string(name) == "now.png") {
            EXPECT_EQ(picture->At(195, 30), (Platform::Scene::Color32{0x1F, 0x2A, 0x4D, 255}));
        }
    }
}

// Quitting from the lobby, the picture is the lobby the player saw, not the screens torn down.
TEST_F(Screenshots, ScreenshotAtQuitIsTheLastFrameBeforeTheQuit) {
    TestSupport::LocalServer server;
    {
        std::ofstream script(base / "script.txt");
        script << "await VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest 30\n"
                  "click VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest\nawait BtnPlay 40\n";
    }
    const auto run = Client(base,
                            "--game-server " + server.BaseUrl() + " --fast --seconds 20 --input '" +
                                (base / "script.txt").string() + "' --screenshot '" + (base / "last.png").string() + "'",
                            "LC_ALL=en_US.UTF-8 ");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string error;
    const auto picture = Platform::Screen::ReadPng((base / "last.png").string(), &error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width, 1280);
    // The status bar runs along the top, and the lobby below it is far from one colour.
    EXPECT_EQ(picture->At(5, 2), (Platform::Scene::Color32{0x3A, 0x1F, 0x5C, 255}));
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture->height; y += 8)
        for (int x = 0; x < picture->width; x += 8) {
            const auto c = picture->At(x, y);
            colours.insert((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
        }
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(Screenshots, WindowOptionErrorsAreOneLineWithStatusTwo) {
    auto run = Client(base, "--window --seconds 1", "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "heathmoor: --window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    // A display named but not there: no silent fallback to a driver that shows nothing.
    run = Client(base, "--window --seconds 1", "env -u WAYLAND_DISPLAY DISPLAY=:987 ");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("heathmoor: --window: cannot open the display")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    run = Client(base, "--window --headless --seconds 1");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "heathmoor: --window and --headless exclude each other\n");
    {
        std::ofstream script(base / "bad.txt");
        script << "shot\n";
    }
    run = Client(base, "--seconds 1 --input '" + (base / "bad.txt").string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "heathmoor: --input: line 1: shot takes a file name: \"shot\"\n");
}

}  // namespace ScreenshotIntegrationTest

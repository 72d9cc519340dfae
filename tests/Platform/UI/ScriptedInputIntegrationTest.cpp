// The client end to end with scripted input from standard input: a dump of the start scene, a
// failed click's line, and the quit through the game's own path.
#include "Support/LocalServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ScriptedInputIntegrationTest {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* kPlayAsGuest = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest";

TEST(ScriptedInput, DumpAndAFailedClickFromStandardInput) {
    TestSupport::LocalServer server;
    const fs::path base = fs::temp_directory_path() / ("heathmoor-scripted-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    {
        std::ofstream script(base / "script.txt");
        // The start-up waits for the preloader's choice: play as guest first.
        script << "await " << kPlayAsGuest << " 30\nclick " << kPlayAsGuest
               << "\nwait 2\ndump\nclick No/Such/Element\n";
    }
    const std::string command =
        std::string("LC_ALL=en_US.UTF-8 '") + HEATHMOOR_CLIENT_BIN + "' --game-server " + server.BaseUrl() +
        " --fast --seconds 6 --size 800x600 --dpi 0 --input - --data-dir '" + (base / "data").string() +
        "' --cache-dir '" + (base / "cache").string() + "' < '" + (base / "script.txt").string() + "' > '" +
        (base / "out.txt").string() + "' 2> '" + (base / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto out = Read(base / "out.txt"), err = Read(base / "err.txt");
    EXPECT_NE(out.find("MainCamera\n"), std::string::npos) << out;
    // The twelve layer containers cover the kit's root in id order; the splash has faded out
    // after the first scene.
    EXPECT_NE(out.find("VeltraUI\n  Canvas rect=(0,0,800,600)\n    Underlaying rect=(0,0,800,600)\n"
                       "    Background rect=(0,0,800,600)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("    AnimationsPopups rect=(0,0,800,600)\n    Overall rect=(0,0,800,600)\nAudio\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Splash"), std::string::npos) << out;
    // The first lobby's components under their layers, in the scene's order.
    EXPECT_NE(out.find("    Background rect=(0,0,800,600)\n      Background rect=(0,0,800,600)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("    Primary rect=(0,0,800,600)\n      LobbyCollectionPanel rect="),
              std::string::npos)
        << out;
    // The status bar, 72 units at 1280x720, is scaled by 600 / 720 on this screen; the dump is
    // in screen pixels.
    EXPECT_NE(out.find("    AnimationsPrimary rect=(0,0,800,600)\n      StatusBar rect=(0,540,800,60)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(err.find("heathmoor: --input: click \"No/Such/Element\": no element at this path\n"),
              std::string::npos)
        << err;
    // The game's quit path wrote the whole log.
    EXPECT_TRUE(fs::exists(base / "cache" / "Logs" / "current.log"));
    fs::remove_all(base);
}

}  // namespace ScriptedInputIntegrationTest

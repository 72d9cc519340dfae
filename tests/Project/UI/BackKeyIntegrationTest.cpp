// The client end to end: the first lobby opens the language popup in the modal queue (the stand-in
// device names no language the game knows), and a scripted `back` closes that front popup through
// the real queues; the player plays as guest, and the next `back` in the lobby asks whether to quit.
#include "Support/LocalServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace BackKeyIntegrationTest {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BackKey, ClosesTheFrontModalPopupThenAsksToQuitInTheLobby) {
    TestSupport::LocalServer server;
    const fs::path base = fs::temp_directory_path() / ("heathmoor-back-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    {
        std::ofstream script(base / "script.txt");
        // With the language question gone, the player plays as guest at the preloader.
        const std::string guest = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest";
        script << "wait 2\ndump VeltraUI/Canvas/ModalPopups\nback\nwait 1\ndump VeltraUI/Canvas/ModalPopups\n"
               << "await " << guest << " 30\nclick " << guest << "\nwait 2\n"
               << "back\nwait 1\ndump VeltraUI/Canvas/ModalPopups\n";
    }
    const std::string command = std::string("'") + HEATHMOOR_CLIENT_BIN + "' --game-server " +
                                server.BaseUrl() + " --fast --seconds 10 --input '" +
                                (base / "script.txt").string() + "' --data-dir '" + (base / "data").string() +
                                "' --cache-dir '" + (base / "cache").string() + "' > '" +
                                (base / "out.txt").string() + "' 2> '" + (base / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto out = Read(base / "out.txt");
    const auto first = out.find("ChooseLanguage");
    ASSERT_NE(first, std::string::npos) << out;
    const auto second = out.find("ModalPopups", first);
    ASSERT_NE(second, std::string::npos) << out;
    const auto third = out.find("ModalPopups", second + 1);
    ASSERT_NE(third, std::string::npos) << out;
    // Closed by the first back; the second asks the quit question.
    EXPECT_EQ(out.substr(second, third - second).find("ChooseLanguage"), std::string::npos) << out;
    EXPECT_NE(out.find("SystemMessage", third), std::string::npos) << out;
    fs::remove_all(base);
}

}  // namespace BackKeyIntegrationTest

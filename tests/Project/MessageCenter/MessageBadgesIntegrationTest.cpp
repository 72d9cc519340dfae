// The player's messages reach the badges in a spawned client against heathmoor-server: a guest
// whose inbox holds a gift and a message reaches the lobby by scripted input, the first lobby's
// "get_messages" brings both, and the lobby's gifts badge and the status bar's messages badge each
// show 1, on the desktop and on an upright phone.
#include "Server/GameForms.h"
#include "Support/SpawnedClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace MessageBadgesIntegrationTest {

namespace fs = std::filesystem;

class MessageBadgesIntegrationTest : public TestSupport::SpawnedClientTest {
protected:
    MessageBadgesIntegrationTest() : SpawnedClientTest("badges") {}

    // The guest's account, made by the server's own login for the device the client will use, and
    // a gift and a plain message in its inbox.
    void PrepareInbox(const fs::path& data, const std::string& device) {
        fs::create_directories(data);
        std::ofstream(data / "DeviceId") << device;
        const std::string guest = device + "|gst";
        const auto login = Post("api.setup.php", ServerTests::GameForm("api.setup.php", "loadUserAuthData",
                                                                        {{"eid", guest}, {"gid", device}}));
        ASSERT_EQ(login.statusCode, 200) << login.body;
        for (const char* message :
             {R"({"code": "gift", "type": "gift", "from": "100000000000001|fb",
                  "tokensValues": {"amount": "1", "currency": "credits"},
                  "actions": {"amount": "1", "currency": "credits"}})",
              R"({"code": "message", "type": "message", "tokenId": "WelcomeMessage", "removable": 1})"}) {
            const auto put = Post("_test/messages", {{"id", guest}, {"message", message}});
            ASSERT_EQ(put.statusCode, 200) << put.body;
        }
    }
    std::size_t GetMessagesCalls() {
        const auto all = Requests();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](const auto& request) {
            return request.action == "get_messages";
        }));
    }
};

TEST_F(MessageBadgesIntegrationTest, TheFirstLobbyShowsTheInboxOnTheGiftsAndMessagesBadges) {
    const struct {
        const char* size;
        const char* dpi;
        const char* device;  // a guest of its own each
    } screens[] = {{"1280x720", "96", "badge-desktop"}, {"390x844", "460", "badge-phone"}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.size);
        const fs::path run = root / screen.size;
        ASSERT_NO_FATAL_FAILURE(PrepareInbox(run / "data", screen.device));
        const std::size_t fetchedBefore = GetMessagesCalls();
        const fs::path picture = run / "badges.png";
        TestSupport::ClientOptions options;
        options.extra = {"--size", screen.size, "--dpi", screen.dpi};
        options.seconds = 120;
        options.folders = run;
        const auto result =
            RunScript(std::string("badges-") + screen.device,
                      TestSupport::GuestStart() + "await BtnGifts 40\nwait 5\n" +
                          "dump GiftCounter\ndump CounterMessages\nshot " + picture.string() + "\nquit\n",
                      options);
        ASSERT_EQ(result.status, 0) << result.log;
        EXPECT_EQ(TestSupport::InputComplaints(result.log), 0u) << result.log;
        EXPECT_EQ(TestSupport::DumpTexts(result.out, "TxtGiftCounter"), std::vector<std::string>{"1"}) << result.out;
        EXPECT_EQ(TestSupport::DumpTexts(result.out, "TxtCounterMessages"), std::vector<std::string>{"1"})
            << result.out;
        EXPECT_GE(GetMessagesCalls(), fetchedBefore + 1);
        EXPECT_TRUE(fs::is_regular_file(picture));
        // HEATHMOOR_KEEP_SHOTS=DIR keeps the pictures, to look at by eye.
        if (const char* keep = std::getenv("HEATHMOOR_KEEP_SHOTS"))
            fs::copy_file(picture, fs::path(keep) / ("badges-" + std::string(screen.size) + ".png"),
                          fs::copy_options::overwrite_existing);
    }
}

}  // namespace MessageBadgesIntegrationTest

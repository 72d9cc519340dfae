// The phone's full-screen chat by scripted input in a spawned client against heathmoor-server, on
// an upright phone: in a round, the game status bar's chat button opens it over the game screen;
// it authorises and lists the room's lines, sends what is typed, opens its pickers inside itself
// (a smiley and a quick phrase each sent once), and its close button takes it away; opened again,
// it lists the lines anew, and the back key closes it.
#include "Support/FixedRound.h"
#include "Support/SpawnedClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace ChatFullScreenIntegrationTest {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kChat = "VeltraUI/Canvas/PrimaryOver/ChatFullScreen/";
const std::string kBarChat = "VeltraUI/Canvas/Primary/StatusBarMobileGame/BtnChat";

class ChatFullScreenIntegrationTest : public TestSupport::SpawnedClientTest {
protected:
    ChatFullScreenIntegrationTest() : SpawnedClientTest("phonechat") {}
};

TEST_F(ChatFullScreenIntegrationTest, TheGameBarsChatButtonOpensTheChatOverTheRound) {
    // A round of one card that runs long enough, on the client's clock.
    TestSupport::FixedRoundPlan plan;
    std::array<int, 25> numbers{};
    for (int i = 0; i < 25; ++i) numbers[static_cast<std::size_t>(i)] = i == 12 ? 0 : (i % 5) * 15 + i / 5 + 1;
    plan.cards = {TestSupport::FixedCard(numbers)};
    plan.balls = {1, 16, 31};
    plan.countdown = 3;
    plan.secondsPerBall = 30;
    ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");

    std::ostringstream script;
    script << TestSupport::GuestStart()
           << "await BtnPlay 40\nwait 2\nclick BtnPlay\nawait BtnCard1 20\nwait 1\nclick BtnCard1\n"
           << "await " << kBarChat << " 60\nwait 1\nclick " << kBarChat << "\n"
           << "await " << kChat << "Bottom/InputMessage 10\nwait 3\n"
           << "dump " << kChat << "Messages\n"
           << "type " << kChat << "Bottom/InputMessage Hello (bingo)\nwait 2\n"
           << "click " << kChat << "Bottom/BtnSmiles\nwait 1\nshot " << (root / "smiles.png").string() << "\n"
           << "dump " << kChat << "ChatFullScreenSmiles\n"
           << "click " << kChat << "ChatFullScreenSmiles/Smile0\nwait 2\n"
           << "click " << kChat << "Bottom/BtnFastMessages\nwait 1\n"
           << "click " << kChat << "ChatFullScreenFastMessages/Phrase1\nwait 2\n"
           << "dump " << kChat << "Messages\nshot " << (root / "chat.png").string() << "\n"
           << "click " << kChat << "Header/BtnClose\nwait 1\ndump VeltraUI/Canvas/PrimaryOver\n"
           << "click " << kBarChat << "\nawait " << kChat << "Bottom/InputMessage 10\nwait 3\n"
           << "dump " << kChat << "Messages\nkey escape\nwait 1\ndump VeltraUI/Canvas/PrimaryOver\n"
           << "quit\n";
    TestSupport::ClientOptions phone;
    phone.extra = {"--size", "390x844", "--dpi", "460"};
    const auto run = RunScript("phone", script.str(), phone);
    ASSERT_EQ(run.status, 0) << run.log;
    // HEATHMOOR_KEEP_SHOTS=DIR keeps the pictures, to look at by eye.
    if (const char* keep = std::getenv("HEATHMOOR_KEEP_SHOTS"))
        for (const char* shot : {"smiles.png", "chat.png"})
            fs::copy_file(root / shot, fs::path(keep) / (std::string("phone-") + shot), fs::copy_options::overwrite_existing);
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;

    // The seeded lines; then the typed line, the smiley and the phrase, each once; opened again,
    // the same six lines.
    const auto lines = TestSupport::DumpTexts(run.out, "ChatFullScreenMessageElement");
    ASSERT_EQ(lines.size(), 3u + 6u + 6u) << run.out;
    EXPECT_THAT(lines[1], HasSubstr("Bram: Good luck everyone"));
    EXPECT_THAT(lines[6], ::testing::MatchesRegex("Guest ?[0-9]+: Hello :\\(bingo\\):"));
    EXPECT_THAT(lines[7], HasSubstr(": ::):"));
    EXPECT_THAT(lines[8], HasSubstr(": Good luck!"));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()),
              std::vector<std::string>(lines.begin() + 3, lines.begin() + 9));
    // The smileys opened inside the chat; the close button and the back key each took it away.
    EXPECT_THAT(run.out, HasSubstr("ChatFullScreenSmiles rect="));
    std::size_t closed = 0;
    for (auto at = run.out.find("PrimaryOver rect="); at != std::string::npos; at = run.out.find("PrimaryOver rect=", at + 1)) {
        const auto next = run.out.find("Messages rect=", at);
        EXPECT_EQ(run.out.substr(at, next == std::string::npos ? std::string::npos : next - at).find("ChatFullScreen"),
                  std::string::npos);
        ++closed;
    }
    EXPECT_EQ(closed, 2u);

    // The chat server heard each opening's authorisation and the three sends, in order.
    std::vector<std::string> acts, saved;
    for (const auto& request : Requests()) {
        if (request.server != "chat" || request.action == "getMessages") continue;
        acts.push_back(request.action);
        if (request.action == "saveMessage") saved.push_back(request.Field("message"));
    }
    EXPECT_THAT(acts, ElementsAre("auth", "saveMessage", "saveMessage", "saveMessage", "auth"));
    EXPECT_THAT(saved, ElementsAre("Hello (bingo)", ":)", "Good luck!"));
}

}  // namespace ChatFullScreenIntegrationTest

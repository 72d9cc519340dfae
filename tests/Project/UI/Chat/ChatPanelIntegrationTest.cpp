// The room chat panel by scripted input in a spawned client against heathmoor-server at 1280x720:
// a new guest goes from the lobby into the card choice, where the panel authorises and lists the
// seeded lines; a typed line goes out and shows; a click on another author's name (a click with an
// offset) opens the user actions, one on the player's own name or beside a name opens nothing;
// ignore and report go out; the settings open the ignored users, whose row takes the author off
// the list again, and the bigger text; the pickers send at once; LOBBY hides the panel.
#include "Support/SpawnedClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ChatPanelIntegrationTest {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kPrimary = "VeltraUI/Canvas/Primary/";
const std::string kPanel = kPrimary + "ChatPanel/";
const std::string kLines = kPanel + "Messages/Viewport/Content/ChatMessageElement";
// The first line under the list is the hidden one the panel measures on, so the shown lines
// start at [1]. A line is 316 wide at x 12, its centre at 170: an author's name starts at its left
// edge, and at 18 pt a bold character is 9.9 px wide.
float NameOffset(const std::string& name) { return 12 + 9.9f * static_cast<float>(name.size() + 1) / 2 - 170; }

class ChatPanelIntegrationTest : public TestSupport::SpawnedClientTest {
protected:
    ChatPanelIntegrationTest() : SpawnedClientTest("chatpanel") {}

    // The guest's way into the card choice, then `body`.
    TestSupport::ClientRun Play(const std::string& body) {
        TestSupport::ClientOptions options;
        options.extra = {"--size", "1280x720"};
        return RunScript("chat",
                         TestSupport::GuestStart() + "await " + kPrimary + "LobbyTournamentPanel/BtnPlay 40\nwait 2\n" +
                             "click " + kPrimary + "LobbyTournamentPanel/BtnPlay\n" + "await " + kPanel +
                             "Bottom/InputMessage 20\nwait 3\n" + body + "quit\n",
                         options);
    }
    // The chat server's acts, and the game server's chat font calls, in arrival order.
    std::vector<TestSupport::RecordedRequest> ChatRequests() {
        std::vector<TestSupport::RecordedRequest> chat;
        for (auto& request : Requests())
            if (request.server == "chat" || request.action == "setChatFont" || request.action == "getUsersData")
                chat.push_back(std::move(request));
        return chat;
    }
};

TEST_F(ChatPanelIntegrationTest, AGuestChatsBesideTheCardsAndActsOnAnotherAuthorsLine) {
    const std::string window = "VeltraUI/Canvas/ModalPopups/SystemMessage/Window/";
    const auto clickName = [](int line, const std::string& name) {
        return "click " + kLines + "[" + std::to_string(line) + "] " + std::to_string(NameOffset(name)) + " 0\nwait 0.5\n";
    };
    const auto run = Play(
        // The seeded lines, the newest last.
        "dump " + kPanel + "Messages\nshot " + (root / "panel.png").string() + "\n"
        // A typed line goes out, the input empties, and the line shows at the end.
        "type " + kPanel + "Bottom/InputMessage Hello (bingo)\nwait 2\n"
        "dump " + kPanel + "Bottom/InputMessage\ndump " + kPanel + "Messages\n" +
        // The player's own name, and a click beside another author's name: nothing opens (an
        // inactive panel dumps nothing). The name: the user actions, without BLOCK.
        clickName(4, "Guest 00000:") /* a guest is "Guest" and five digits */ + "click " + kLines + "[2] 120 0\nwait 0.5\n"
        "dump " + kPanel + "PanelUserActions\n" + clickName(2, "Bram:") +
        "dump " + kPanel + "PanelUserActions\nshot " + (root / "actions.png").string() + "\n"
        "click " + kPanel + "PanelUserActions/BtnIgnore\nwait 2\n" + clickName(1, "Ada:") +
        "click " + kPanel + "PanelUserActions/BtnReport\n"
        "await " + window + "YesButton 10\nwait 1\ndump " + window + "Message\n"
        "click " + window + "YesButton\nwait 2\n"
        // The ignored users: the author's name fills in; taking them off leaves the empty text.
        "click " + kPanel + "Bottom/BtnChatSettings\nwait 1\nshot " + (root / "settings.png").string() + "\n"
        "click " + kPanel + "ChatSettings/BtnBlackList\nwait 2\n"
        "dump ChatBlackList\nshot " + (root / "ignored.png").string() + "\n"
        "click BtnUnignore\nwait 2\ndump ChatBlackList\n"
        // Support, the bigger text, a smiley and a quick phrase.
        "click " + kPanel + "Bottom/BtnChatSettings\nwait 1\nclick " + kPanel + "ChatSettings/BtnSupport\nwait 1\n"
        "back\nwait 1\n"
        "click " + kPanel + "Bottom/BtnChatSettings\nwait 1\nclick " + kPanel + "ChatSettings/BtnBigText\nwait 2\n"
        "click " + kPanel + "Bottom/BtnSmiles\nwait 1\nshot " + (root / "smiles.png").string() + "\n"
        "click " + kPanel + "ChatSmiles/Smile0\nwait 2\n"
        "click " + kPanel + "Bottom/BtnFastMessages\nwait 1\nshot " + (root / "phrases.png").string() + "\n"
        "click " + kPanel + "ChatFastMessages/Phrase1\nwait 2\n"
        "dump " + kPanel + "Messages\n"
        // LOBBY hides the panel; back in the card choice it lists the model's lines again.
        "click BtnLobby\nwait 3\ndump " + kPrimary + "\n"
        "await " + kPrimary + "LobbyTournamentPanel/BtnPlay 20\nwait 2\nclick " + kPrimary + "LobbyTournamentPanel/BtnPlay\n"
        "await " + kPanel + "Bottom/InputMessage 20\nwait 11\ndump " + kPanel + "Messages\n");
    ASSERT_EQ(run.status, 0) << run.log;
    // HEATHMOOR_KEEP_SHOTS=DIR keeps the pictures, to look at by eye.
    if (const char* keep = std::getenv("HEATHMOOR_KEEP_SHOTS"))
        for (const char* shot : {"panel.png", "actions.png", "settings.png", "ignored.png", "smiles.png", "phrases.png"})
            fs::copy_file(root / shot, fs::path(keep) / (std::string("chat-") + shot), fs::copy_options::overwrite_existing);
    // Every step could be played: each element was there and took its click.
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;

    // The lines as shown: the seeded three, the typed one, then a smiley and a phrase (at 24 pt).
    const auto lines = TestSupport::DumpTexts(run.out, "ChatMessageElement");
    ASSERT_EQ(lines.size(), 3u + 4u + 6u + 6u) << run.out;
    EXPECT_THAT(lines[1], HasSubstr("Bram: Good luck everyone"));
    EXPECT_THAT(lines[6], ::testing::MatchesRegex("Guest [0-9]+: Hello :\\(bingo\\):"));
    EXPECT_THAT(lines[11], HasSubstr(": ::):"));
    EXPECT_THAT(lines[12], HasSubstr(": Good luck!"));
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "Text"), ::testing::Contains(""));  // the emptied input
    // The user actions opened once, for Bram's name only, without BLOCK; the report's message.
    EXPECT_EQ(TestSupport::DumpTexts(run.out, "TxtIgnore"), std::vector<std::string>{"IGNORE"});
    EXPECT_TRUE(TestSupport::DumpTexts(run.out, "TxtBtnBlock").empty());
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "Message"), ElementsAre("The message has been reported"));
    // The ignore list with Bram, then empty.
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "TxtName"), ElementsAre("Bram"));
    ASSERT_EQ(TestSupport::DumpTexts(run.out, "TxtEmpty").size(), 1u) << run.out;
    // Support opens at its form; LOBBY took the panel away.
    EXPECT_THAT(run.log, HasSubstr("Key:UINoticeKey.ShowPopupAtTab"));
    const auto lobby = run.out.rfind("Primary rect="), again = run.out.rfind("Messages rect=");
    ASSERT_NE(lobby, std::string::npos);
    ASSERT_LT(lobby, again);
    EXPECT_THAT(run.out.substr(lobby, again - lobby), HasSubstr("LobbyTournamentPanel"));
    EXPECT_THAT(run.out.substr(lobby, again - lobby), ::testing::Not(HasSubstr("ChatPanel")));
    // Back in the card choice: the same six lines, each once.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 13, lines.end()),
              std::vector<std::string>(lines.begin() + 7, lines.begin() + 13));

    // What the server heard, in order: the authorisation with the guest's name, the lines, the
    // typed line, the ignore with the list and the author's data, the report of Ada's line, the
    // list again, the un-ignore, the bigger text, the smiley and the phrase, and the new panel's
    // authorisation back in the card choice.
    std::vector<std::string> acts;
    std::string nickname, saved, reported, font;
    for (const auto& request : ChatRequests()) {
        if (acts.empty() && request.action != "auth") continue;
        if (request.action == "getMessages" || (request.action == "getUsersData" && !acts.empty() &&
                                                 acts.back() != "getIgnoredUsers"))
            continue;  // the polls, and the users storage's own refreshes
        acts.push_back(request.action);
        if (request.action == "auth") nickname = request.Field("nickName");
        if (request.action == "saveMessage" && saved.empty()) saved = request.Field("message");
        if (request.action == "reportUser") reported = request.Field("messageId");
        if (request.action == "setChatFont") font = request.Field("chatFont");
    }
    EXPECT_THAT(acts, ElementsAre("auth", "saveMessage", "ignoreUser", "getIgnoredUsers", "getUsersData",
                                  "reportUser", "getIgnoredUsers", "unIgnoreUser", "getIgnoredUsers", "setChatFont",
                                  "saveMessage", "saveMessage", "auth"));
    EXPECT_THAT(nickname, ::testing::MatchesRegex("Guest [0-9]+"));
    EXPECT_EQ(saved, "Hello (bingo)");
    EXPECT_EQ(reported, "1");
    EXPECT_EQ(font, "1");
}

}  // namespace ChatPanelIntegrationTest

// The chat server's refusals and answers, in-process: the session and authorisation checks, the
// nickname and message limits, the ignore answers, reports and blocks.
#include "GameServerTest.h"
#include "Server/Impl/Chat/ChatServer.h"

#include <gmock/gmock.h>

namespace {

using namespace ServerTests;
using ::testing::ElementsAre;

// Each test begins with one logged-in player, "dev|gst", whose session key the helpers send.
// Logging in does not authorise for the chat: a test must send "auth" before the other actions
// answer.
struct ChatServerTest : GameServerTest {
    void SetUp() override {
        key = Login("dev");
        Store().Find("dev|gst")->player["firstName"] = "Dev";
    }
    Server::Chat::ChatServer& Chat() { return state.Part<Server::Chat::ChatServer>(); }
    // The extra fields come after the defaults and add to them. An empty authKey means the
    // fixture's own key, so a test of a bad key must pass some text.
    Server::Game::ActionReply Raw(const std::string& act, FormFields extra = {}, std::string authKey = {}) {
        FormFields form{{"act", act},
                        {"authKey", authKey.empty() ? key : authKey},
                        {"idExternal", "dev|gst"},
                        {"network", "gst"},
                        {"lang", "en"}};
        form.insert(form.end(), extra.begin(), extra.end());
        return Chat().Handle(form);
    }
    // Parses the reply as an object, and as_object throws on anything else. Actions that answer a
    // bare true, false or an array go through Raw.
    boost::json::object Act(const std::string& act, FormFields extra = {}, std::string authKey = {}) {
        return boost::json::parse(Raw(act, std::move(extra), std::move(authKey)).body).as_object();
    }
    std::string key;
};

TEST_F(ChatServerTest, RefusesBadFormsSessionsAndCallsBeforeAuthorisation) {
    // Goes past Raw, which would fill in the missing fields.
    EXPECT_EQ(ErrorCodeOf(boost::json::parse(Chat().Handle(FormFields{{"act", "getMessages"}}).body).as_object()),
              "MISSING_PARAMETER");
    // The session is valid but not yet authorised, so the action's name is checked before the
    // authorisation.
    EXPECT_EQ(ErrorCodeOf(Act("dance")), "UNKNOWN_ACTION");
    EXPECT_EQ(ErrorCodeOf(Act("getMessages", {}, "not-a-session")), "INVALID_SESSION");
    EXPECT_EQ(ErrorCodeOf(Act("getMessages")), "NOT_AUTHORIZED");
    // U+3000 is the wide ideographic space: a name made only of spaces, ASCII or not, is refused.
    EXPECT_EQ(ErrorCodeOf(Act("auth", {{"nickName", " \u3000 "}})), "BAD_PARAMETER");
    // A long first name is no reason to keep a player out.
    Store().Find("dev|gst")->player["firstName"] = std::string(300, 'A');
    EXPECT_TRUE(Act("auth", {{"nickName", std::string(300, 'A')}}).contains("id"));
    // A new login is a new session, which must authorise again.
    const std::string second = Login("dev");
    EXPECT_EQ(ErrorCodeOf(Act("getMessages", {}, second)), "NOT_AUTHORIZED");
    // This key was authorised above, so the refusal comes from the new login ending the old
    // session.
    EXPECT_EQ(ErrorCodeOf(Act("getMessages", {}, key)), "INVALID_SESSION");
}

TEST_F(ChatServerTest, MessagesIgnoresReportsAndBlocks) {
    ASSERT_TRUE(Act("auth", {{"nickName", "Dev"}}).contains("id"));
    EXPECT_EQ(Act("getMessages").size(), 3u) << "the seeded lines";
    // Spaces alone are refused, and so is 257, one past the 256 characters that are accepted
    // below.
    for (const std::string& bad : {std::string("   "), std::string(257, 'x')})
        EXPECT_EQ(ErrorCodeOf(Act("saveMessage", {{"message", bad}})), "BAD_PARAMETER");
    const auto saved = Act("saveMessage", {{"message", std::string(256, 'x')}});
    // Three seeded lines and the new one: the two refused messages left nothing behind.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved.at("4").at("nickName"), "Dev");

    // Players cannot ignore themselves, and a repeated ignore answers false because it changes
    // nothing.
    EXPECT_EQ(Raw("ignoreUser", {{"ignoredId", "dev|gst"}}).body, "false");
    EXPECT_EQ(Raw("ignoreUser", {{"ignoredId", "chat-ada|fb"}}).body, "true");
    EXPECT_EQ(Raw("ignoreUser", {{"ignoredId", "chat-ada|fb"}}).body, "false");
    EXPECT_EQ(Raw("ignoreUser", {{"ignoredId", "chat-bram|fb"}}).body, "true");
    EXPECT_EQ(Raw("getIgnoredUsers").body, R"(["chat-ada|fb","chat-bram|fb"])");
    // Of four messages one is left, so the three seeded lines belong to the two ignored players.
    EXPECT_EQ(Act("getMessages").size(), 1u);
    EXPECT_EQ(Raw("unIgnoreUser", {{"ignoredId", "chat-ada|fb"}}).body, "true");
    EXPECT_EQ(Raw("unIgnoreUser", {{"ignoredId", "chat-ada|fb"}}).body, "false");

    EXPECT_EQ(Act("reportUser", {{"reportId", "chat-ada|fb"}, {"messageId", "1"}}).at("reported"), 1);
    // Message 1 exists, as the report before shows, but under another author. A report must match
    // both the message and its writer.
    EXPECT_EQ(ErrorCodeOf(Act("reportUser", {{"reportId", "chat-bram|fb"}, {"messageId", "1"}})), "NO_SUCH_MESSAGE");
    EXPECT_EQ(ErrorCodeOf(Act("reportUser", {{"reportId", "chat-ada|fb"}, {"messageId", "99"}})), "NO_SUCH_MESSAGE");

    EXPECT_EQ(ErrorCodeOf(Act("blockUser", {{"blockedId", "dev|gst"}, {"blockTime", "DAY"}})), "NOT_ADMIN");
    // The flag is set in the stored player during the session and counts from the next call, with
    // no new login.
    Store().Find("dev|gst")->player["admin"] = 1;
    EXPECT_EQ(ErrorCodeOf(Act("blockUser", {{"blockedId", "dev|gst"}, {"blockTime", "YEAR"}})), "BAD_PARAMETER");
    // The admin blocks their own id, so the same session can show the refused message. This comes
    // last because the player can no longer write.
    EXPECT_EQ(Act("blockUser", {{"blockedId", "dev|gst"}, {"blockTime", "HOUR"}}).at("blocked"), 1);
    EXPECT_EQ(ErrorCodeOf(Act("saveMessage", {{"message", "hi"}})), "BLOCKED");
}

}  // namespace

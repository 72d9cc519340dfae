// The chat server client: the forms of the eight calls, the blank message, and what each reply
// turns into.
#include "ChatTestSupport.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"

#include <gmock/gmock.h>

namespace ChatClientTest {

using namespace ChatTesting;
using namespace Project::Chat;
using ::testing::ElementsAre;
using Config = ChatApiConfig;

// Drives the chat client through notices and checks both ends of each call. A test sends a call's
// request notice, reads the posted form back from the transport, or answers it with Reply and
// looks at what follows: notices in the spy, lines in the log, system messages in Received. Sent
// forms are read by index in sending order, so the order of the sends matters. What the spy and
// Received have gathered stays until cleared, so a test that checks several replies clears them in
// between.
class ChatClientTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        // The authorisation notice carries a bool, so it is bound by type to keep its values. The
        // ignore list request has no body and is only noted by its key.
        spy.Bind<bool>(*facade, ChatNoticeKey::Authorization);
        spy.BindSimple(*facade, Config::GetIgnoredUsers().RequestNoticeKey());
    }
    std::vector<bool> Authorizations() { return spy.On<bool>(ChatNoticeKey::Authorization); }
};

TEST_F(ChatClientTest, TheCallsAreNamedApartFromTheirAccessorsAndPostWithoutAScript) {
    std::vector<std::string> names;
    for (const auto* config : Config::All()) {
        names.push_back(config->Name());
        EXPECT_EQ(config->RequestMethod(), "POST");
        EXPECT_FALSE(config->FileName());
    }
    // ElementsAre compares the order too, so moving a call within All() fails here.
    EXPECT_THAT(names, ElementsAre("ChatAuthorize", "ChatSaveMessage", "ChatGetMessages", "ChatIgnoreUser",
                                   "ChatUnIgnoreUser", "ChatReportUser", "ChatBlockUser", "ChatGetIgnoredUsers"));
    // The notice keys are the call's name with "Request" or "Response" added: "ChatAuthorize"
    // gives "ChatAuthorizeRequest".
    EXPECT_EQ(Config::Authorize().RequestNoticeKey(), "ChatAuthorizeRequest");
    EXPECT_EQ(Config::GetIgnoredUsers().ResponseNoticeKey(), "ChatGetIgnoredUsersResponse");
}

TEST_F(ChatClientTest, EachCallPostsTheFiveFixedFieldsThenItsOwnToTheChatUrl) {
    Send(Config::GetMessages().RequestNoticeKey());
    Send(Config::ReportUser().RequestNoticeKey(), ChatReportNotice(42, "u-7|fb"));
    Send(Config::BlockUser().RequestNoticeKey(), std::string("u-8|fb"));
    Send(Config::Authorize().RequestNoticeKey(), std::string("Ann"));
    Send(Config::IgnoreUser().RequestNoticeKey(), std::string("u-9|fb"));
    Send(Config::UnIgnoreUser().RequestNoticeKey(), std::string("u-9|fb"));
    Send(Config::GetIgnoredUsers().RequestNoticeKey());
    // The place in this list is the index for SentFields below: 0 is getMessages, 3 is auth. The
    // assertion stops the test before a wrong order makes the later checks misleading.
    ASSERT_THAT(Acts(), ElementsAre("getMessages", "reportUser", "blockUser", "auth", "ignoreUser",
                                    "unIgnoreUser", "getIgnoredUsers"));

    const Fields get = SentFields(0);
    // This call has no fields of its own, so exactly the five shared ones go out, in this order.
    EXPECT_THAT(Names(get), ElementsAre("act", "authKey", "idExternal", "network", "lang"));
    EXPECT_EQ(Field(get, "authKey"), "ck-1");
    EXPECT_EQ(Field(get, "idExternal"), "me|fb");
    EXPECT_EQ(Field(get, "network"), "gst");
    EXPECT_EQ(Field(get, "lang"), "en");
    EXPECT_EQ(transport->Sent()[0]->Request().url, "http://chat.example/chat/");
    EXPECT_EQ(transport->Sent()[0]->Request().method, Platform::Http::HttpMethod::Post);

    const Fields report = SentFields(1);
    // The notice is built with the message id first, but the form has the user's reportId before
    // messageId.
    EXPECT_THAT(Names(report),
                ElementsAre("act", "authKey", "idExternal", "network", "lang", "reportId", "messageId"));
    EXPECT_EQ(Field(report, "reportId"), "u-7|fb");
    EXPECT_EQ(Field(report, "messageId"), "42");
    EXPECT_EQ(Field(SentFields(2), "blockedId"), "u-8|fb");
    // The notice held only the user's id; the client itself adds the block time.
    EXPECT_EQ(Field(SentFields(2), "blockTime"), "DAY");
    EXPECT_EQ(Field(SentFields(3), "nickName"), "Ann");
    EXPECT_EQ(Field(SentFields(4), "ignoredId"), "u-9|fb");
}

TEST_F(ChatClientTest, AMessageIsTrimmedOfUnicodeWhiteSpaceAndABlankOneSendsNothing) {
    // The last text mixes no-break, ideographic, plain and thin spaces, so trimming ASCII blanks
    // alone would still send it.
    for (const std::string blank : {"", "   ", "\t\n", "\u00a0\u3000 \u2009"})
        Send(Config::SaveMessage().RequestNoticeKey(), blank);
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_TRUE(LogLines().empty());
    Send(Config::SaveMessage().RequestNoticeKey(), std::string(" hi "));
    // Only the ends are cut: the space between the word and the smiley stays, and so does the
    // accented letter.
    Send(Config::SaveMessage().RequestNoticeKey(), std::string("\u3000caf\u00e9 :)\u00a0"));
    ASSERT_EQ(transport->Sent().size(), 2u);
    EXPECT_EQ(Field(SentFields(0), "message"), "hi");
    EXPECT_EQ(Field(SentFields(1), "message"), "caf\u00e9 :)");
}

TEST_F(ChatClientTest, AuthorisationCountsTheIdMemberAndEveryFailureSendsFalse) {
    // Having the member decides, not its value: 0 and null both authorise. An error outweighs an
    // id, as the last reply shows.
    const std::vector<std::pair<std::string, bool>> replies{
        {R"({"id":0})", true},
        {R"({"id":null,"x":1})", true},
        {"{}", false},
        {"not json", false},
        {R"({"error":{"code":"NO_SESSION"},"id":3})", false},
    };
    for (const auto& [text, authorized] : replies) {
        // Without this the spy would still hold the earlier replies' values, and ElementsAre
        // expects exactly one.
        spy.Clear();
        Send(Config::Authorize().RequestNoticeKey(), std::string("Ann"));
        Reply(text);
        EXPECT_THAT(Authorizations(), ElementsAre(authorized)) << text;
        // The model must follow each reply, so the third one has to take back the authorisation
        // the second gave.
        EXPECT_EQ(chat->IsAuthorized(), authorized) << text;
    }
    // Counted over all five replies: one of them logs the null response and one the server's error
    // code.
    EXPECT_EQ(CountLogged("E", "Response is null"), 1);
    EXPECT_EQ(CountLogged("W", "NO_SESSION"), 1);
}

TEST_F(ChatClientTest, OnlyAnIgnoreReplyThatReadsTrueRefetchesTheList) {
    const std::vector<std::pair<std::string, bool>> replies{
        {"false", false}, {"False", false}, {"0", false}, {"", false},
        {"true", true},   {"1", true},      {"True", true},
    };
    for (const auto& [text, refetch] : replies) {
        // Ignoring and unignoring must treat the reply alike, so every text is tried on both.
        for (const auto* config : {&Config::IgnoreUser(), &Config::UnIgnoreUser()}) {
            spy.Clear();
            Send(config->RequestNoticeKey(), std::string("u-9|fb"));
            Reply(text);
            // The refetch is the list's own request notice, so a true reply leaves one key in the
            // spy and any other reply none.
            EXPECT_EQ(spy.Keys().size(), refetch ? 1u : 0u) << config->Name() << " " << text;
        }
    }
    // Fourteen replies have gone in by now, seven texts for two calls, and a refusal or an empty
    // text is no cause for a warning or an error.
    EXPECT_EQ(CountLogged("W", ""), 0);
    EXPECT_EQ(CountLogged("E", ""), 0);
}

TEST_F(ChatClientTest, AReportedMessageShowsTheSystemMessageAndErrorsOnlyWarn) {
    Send(Config::ReportUser().RequestNoticeKey(), ChatReportNotice(42, "u-7|fb"));
    Reply(R"({"reported":1})");
    ASSERT_EQ(Received::messages.size(), 1u);
    const auto& shown = Received::messages[0];
    EXPECT_EQ(shown.Type, Engine::UI::SystemMessageType::Message);
    EXPECT_EQ(shown.TitleTerm, "Message");
    EXPECT_EQ(shown.MessageTerm, "chatReportedMessage");
    EXPECT_EQ(shown.YesTerm, "CONTINUE");
    // A message with one button: no second label, no notice to send on CONTINUE and no parameters
    // for the text. One of them being set is enough to fail.
    EXPECT_FALSE(shown.NoTerm || shown.YesNotice || shown.MessageParams);
    EXPECT_TRUE(shown.CloseButtonVisible);

    // The list is static, so the message shown above would otherwise break the emptiness check
    // below.
    Received::Clear();
    Send(Config::ReportUser().RequestNoticeKey(), ChatReportNotice(43, "u-7|fb"));
    Reply(R"({"error":{"code":"NO_LINE","message":"no such line"}})");
    Send(Config::BlockUser().RequestNoticeKey(), std::string("u-7|fb"));
    Reply(R"({"error":{"code":"NOT_ADMIN"}})");
    Send(Config::GetIgnoredUsers().RequestNoticeKey());
    Reply(R"({"error":{"code":"NO_SESSION"}})");
    EXPECT_TRUE(Received::messages.empty());
    EXPECT_EQ(CountLogged("W", "code:NO_LINE"), 1);
    EXPECT_EQ(CountLogged("W", "code:NOT_ADMIN"), 1);
    EXPECT_EQ(CountLogged("W", "code:NO_SESSION"), 1);
    // The error object must not be read as an ignore list.
    EXPECT_TRUE(blackList->GetData().empty());
}

}  // namespace ChatClientTest

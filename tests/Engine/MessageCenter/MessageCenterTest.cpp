// The message centre: its call forms, the replies into the player's messages and the other
// players' gift and help flags (with the order of what they announce), the catalogue's parse and
// the once-a-minute refresh.
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/MessageCenter/API/MessageListProxy.h"
#include "Engine/MessageCenter/API/MessageNoticeKey.h"
#include "Engine/MessageCenter/API/SendMessageRequestNotice.h"
#include "Engine/MessageCenter/Impl/Controller/MessageCenterCommands.h"
#include "Engine/MessageCenter/MessageCenterExtension.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Support/LogLines.h"

#include <boost/json.hpp>

namespace {

using namespace CallTesting;
using Engine::MessageCenter::MessageCenterApiConfig;
using Engine::MessageCenter::MessageNoticeKey;
using Engine::Users::AnotherPlayerNoticeKey;
using Engine::Users::MessageMapPtr;
using Engine::Users::PlayerMessageData;
using Engine::Users::PlayerMessageMap;
using Engine::Users::PlayerNotice;
using Engine::Users::PlayerNoticeKey;
using Config = MessageCenterApiConfig;

// The exact text matters, including the field order. Amounts stay quoted because the maps hold
// text, while ids, flags and times are plain numbers.
constexpr const char* kGiftJson =
    R"({"id":0,"code":"gift","type":null,"tokenId":null,"tokensValues":{"amount":"1","currency":"credits"},)"
    R"("actions":{"amount":"1","currency":"credits"},"removable":0,"global":0,"readed":0,"sendTime":0,"from":null})";

// The map keeps the order of insertion, so the entries must be listed in the order the expected
// JSON has them. An absent value cannot be built here, as each one becomes a string.
std::shared_ptr<Engine::Users::TextMap> Texts(
    std::initializer_list<std::pair<const char*, const char*>> entries) {
    auto texts = std::make_shared<Engine::Users::TextMap>();
    for (const auto& [key, value] : entries) (*texts)[key] = std::string(value);
    return texts;
}

// Fields not set here keep their defaults, which are written as null or 0 in kGiftJson.
PlayerMessageData Gift() {
    PlayerMessageData gift;
    gift.Code = "gift";
    gift.TokensValues = Texts({{"amount", "1"}, {"currency", "credits"}});
    gift.Actions = Texts({{"amount", "1"}, {"currency", "credits"}});
    return gift;
}

class MessageCenterTest : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        facade->InstallExtension(std::make_shared<Engine::MessageCenter::MessageCenterExtension>());
        // Keys() can list only notices that are spied on. An exact list in a test says nothing
        // about other notices, so a new one has to be added here before a test can check it.
        Spy<PlayerNotice<MessageMapPtr>>(PlayerNoticeKey::MessagesChanged);
        Spy<bool>(PlayerNoticeKey::UpdatePlayer);
        Spy<MessageMapPtr>(MessageNoticeKey::MessagesReceived);
        Spy<std::int32_t>(MessageNoticeKey::MessageHandled);
        Spy<std::int32_t>(MessageNoticeKey::MessageIgnored);
        Spy<std::int32_t>(MessageNoticeKey::MessageReaded);
        Spy<PlayerNotice<bool>>(AnotherPlayerNoticeKey::CanSendGiftChanged);
        Spy<PlayerNotice<bool>>(AnotherPlayerNoticeKey::CanAskForChanged);
    }
    // The player holds messages with these ids (each a default message but for its id and code).
    void Hold(std::initializer_list<std::int32_t> ids) {
        auto messages = std::make_shared<PlayerMessageMap>();
        for (const std::int32_t id : ids) {
            PlayerMessageData message;
            message.Id = id;
            message.Code = "code-" + std::to_string(id);
            (*messages)[id] = message;
        }
        player->SetMessages(messages);
        // SetMessages announces a change itself. Without this the test would find that notice
        // ahead of the ones its reply causes.
        spy.Clear();
    }
    std::vector<std::int32_t> HeldIds() {
        std::vector<std::int32_t> ids;
        // A player without a message map gives an empty list, the same as a player with an empty
        // one.
        if (const auto messages = player->GetMessages())
            for (const auto& [id, message] : *messages) ids.push_back(id);
        return ids;
    }
    // Runs frames until the queue has put one more transfer on the wire.
    void UntilSent(std::size_t before) {
        // The limit of 500 frames turns a request that is never sent into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 500 && transport->Sent().size() == before; ++i) Frame(0.1);
        ASSERT_GT(transport->Sent().size(), before);
    }
    // Leaves the transfer open so that a test can look at its form fields; the test then ends it
    // with Reply.
    template <class T>
    void Request(const Config& call, const T& payload) {
        const auto before = transport->Sent().size();
        facade->SendNotice(call.RequestNoticeKey(), payload);
        UntilSent(before);
    }
    // Sends the call's request, then answers it with `body`.
    void Answer(const Config& call, const std::string& body, const std::any& payload = {}) {
        // The count is taken before the notice goes out, so a transfer that starts at once is
        // still noticed by UntilSent.
        const auto before = transport->Sent().size();
        // An empty std::any means the call has no payload, as for GetMessages, and the notice is
        // then sent without one.
        if (payload.has_value())
            facade->SendNotice(call.RequestNoticeKey(), payload);
        else
            facade->SendNotice(call.RequestNoticeKey());
        UntilSent(before);
        Reply(body);
    }
    std::vector<std::string> Keys() { return spy.Keys(); }
    static std::string Key(const Quillon::NoticeKey& key) { return key.ToString(); }
};

TEST_F(MessageCenterTest, EveryCallPostsTheCommonFormItsFieldsAndTheAuthKey) {
    Request(Config::HandleMessages(), std::vector<std::int32_t>{3, 1, 2});
    // The call's own field sits between the common fields and "ak". The list is exact, so an
    // added, missing or moved field fails.
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"v", "network", "lang", "vendor", "cpv", "action",
                                                      "message_ids", "ak"}));
    EXPECT_EQ(Field("action"), "handle_messages");
    // The ids are joined with commas in the order given and are not sorted.
    EXPECT_EQ(Field("message_ids"), "3,1,2");
    EXPECT_EQ(Field("ak"), "key-1");
    Reply("{}");
    Request(Config::HandleMessages(), std::vector<std::int32_t>{});
    // An empty list is still sent, with the field present and empty.
    EXPECT_EQ(Field("message_ids"), "");
    Reply("{}");
    Request(Config::SendGift(), Engine::MessageCenter::SendMessageRequestNotice(Gift(), "A,B"));
    EXPECT_EQ(Field("action"), "send_message");
    EXPECT_EQ(Field("to"), "A,B");
    EXPECT_EQ(Field("message"), kGiftJson);
    Reply("{}");
    // The rows hold references, so each one names the shared call object and not a copy of it.
    const struct {
        const Config& call;
        const char* action;
    } singles[] = {{Config::HandleMessage(), "handle_message"},
                   {Config::IgnoreMessage(), "ignore_message"},
                   {Config::ReadMessage(), "read_message"}};
    for (const auto& single : singles) {
        // A negative id shows that the sign survives in the form field.
        Request(single.call, std::int32_t{-4});
        EXPECT_EQ(Field("action"), single.action);
        EXPECT_EQ(Field("message_id"), "-4");
        Reply("\"-4\"");
    }
    const auto before = transport->Sent().size();
    // The refresh has no request notice of its own in this step: the minute notice alone must lead
    // to a get_messages call.
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EveryMinute, Platform::DateTime());
    UntilSent(before);
    EXPECT_EQ(Field("action"), "get_messages");
    EXPECT_EQ(FieldNames().back(), "ak");
}

TEST_F(MessageCenterTest, AMessageIsWrittenWithNullForEveryAbsentText) {
    EXPECT_EQ(Gift().ToString(), kGiftJson);
    // A default message shows the difference between the kinds of field: absent texts and maps are
    // written as null, flags and numbers as 0.
    EXPECT_EQ(PlayerMessageData().ToString(),
              R"({"id":0,"code":null,"type":null,"tokenId":null,"tokensValues":null,"actions":null,)"
              R"("removable":0,"global":0,"readed":0,"sendTime":0,"from":null})");
}

TEST_F(MessageCenterTest, TheMessagesReplyReplacesTheMessagesThenAnnouncesThem) {
    // Neither id is in the reply below, so finding them gone proves a replacement and not a merge.
    Hold({1, 2});
    // Entry "b" is not an object and "c" has no id, so both are passed over without harm to the
    // rest. Entry "d" has its id as text, which is read as 6. The outer keys do not matter; the
    // messages are stored by id.
    Answer(
        Config::GetMessages(),
        R"({"a":{"id":5,"type":"gift","from":"F|fb","actions":{"currency":"boosters","amount":"1"}},"b":3,)"
        R"("c":{"code":"no id"},"d":{"id":"6","code":null,"readed":1,"SendTime":1000,"removable":true,)"
        R"("tokensValues":[1]},"e":{"id":8,"sendTime":1000,"actions":{"n":2,"z":null}}})");
    EXPECT_EQ(Keys(), (std::vector<std::string>{Key(PlayerNoticeKey::MessagesChanged),
                                                Key(MessageNoticeKey::MessagesReceived)}));
    ASSERT_EQ(HeldIds(), (std::vector<std::int32_t>{5, 6, 8}));
    const auto messages = player->GetMessages();
    const auto& five = *messages->Find(5);
    EXPECT_EQ(five.Type, "gift");
    // A missing text field is read as an empty string, while an explicit null stays absent, as
    // message 6 shows for its code.
    EXPECT_EQ(five.Code, "");
    EXPECT_EQ(five.TokenId, "");
    EXPECT_EQ(five.From, "F|fb");
    EXPECT_FALSE(five.Removable || five.Global || five.Read);
    EXPECT_EQ(five.SendTime, 0);
    // Missing values leave a null map, but a value of the wrong kind, such as the array in message
    // 6, gives an empty map. Code that reads these has to check for null first.
    EXPECT_EQ(five.TokensValues, nullptr);
    ASSERT_NE(five.Actions, nullptr);
    ASSERT_EQ(five.Actions->size(), 2u);
    // "currency" comes first because the reply lists it first; sorting by name would put "amount"
    // there.
    EXPECT_EQ(five.Actions->begin()->first, "currency");
    EXPECT_EQ((*five.Actions)["currency"], "boosters");
    EXPECT_EQ((*five.Actions)["amount"], "1");
    const auto& six = *messages->Find(6);
    EXPECT_EQ(six.Code, std::nullopt);
    EXPECT_TRUE(six.Read && six.Removable);
    EXPECT_EQ(six.SendTime, 1000);
    ASSERT_NE(six.TokensValues, nullptr);
    EXPECT_TRUE(six.TokensValues->empty());
    const auto& eight = *messages->Find(8);
    EXPECT_EQ(eight.SendTime, 0);  // the server's key has a capital S
    // Values inside the map are turned into text, so the number 2 reads as "2", and null is kept
    // as an absent value.
    EXPECT_EQ((*eight.Actions)["n"], "2");
    EXPECT_EQ((*eight.Actions)["z"], std::nullopt);
    const auto received = SpiedOn<MessageMapPtr>(MessageNoticeKey::MessagesReceived);
    ASSERT_EQ(received.size(), 1u);
    // The announced map is a separate object from the one the player holds, though it has the same
    // three messages.
    EXPECT_NE(received[0], messages);
    EXPECT_EQ(received[0]->size(), 3u);
}

TEST_F(MessageCenterTest, OneUnreadableEntryGivesUpTheWholeMessagesReply) {
    // Each body has one fault: a number as code, a repeated id, an id that is no number, a flag
    // given as text, an object as sender, a time given as text. In the first two, the good entry
    // with id 1 is lost as well, since nothing is written unless the whole reply can be read.
    for (const char* body : {R"({"a":{"id":1},"b":{"id":2,"code":5}})", R"({"a":{"id":1},"b":{"id":1}})",
                             R"({"a":{"id":"x"}})", R"({"a":{"id":1,"removable":"yes"}})",
                             R"({"a":{"id":1,"from":{"id":1}}})", R"({"a":{"id":1,"SendTime":"soon"}})"}) {
        SCOPED_TRACE(body);
        Hold({9});
        Answer(Config::GetMessages(), body);
        EXPECT_TRUE(spy.Empty());
        // Message 9 is still there, so the old messages are not cleared before the reply has been
        // read in full.
        EXPECT_EQ(HeldIds(), (std::vector<std::int32_t>{9}));
    }
    // An error object and a body that is not JSON end the same way: nothing is announced.
    Answer(Config::GetMessages(), R"({"error":{"code":"0111","message":"bad session"}})");
    Answer(Config::GetMessages(), "not json");
    EXPECT_TRUE(spy.Empty());
    EXPECT_TRUE(TestSupport::HasLine(LogLines(), "Response is null", "E"));
}

TEST_F(MessageCenterTest, OneHandledMessageIsRemovedAnnouncedThenThePlayerReloaded) {
    // The id may come quoted, bare, or with spaces around it and a plus sign inside the quotes;
    // all three read as 17.
    for (const char* text : {"\"17\"", "17", " \"+17\" "}) {
        SCOPED_TRACE(text);
        Hold({4, 17});
        Answer(Config::HandleMessage(), text, std::int32_t{17});
        // The messages are written before MessageHandled goes out, so a listener to that notice
        // already finds message 17 gone.
        EXPECT_EQ(Keys(), (std::vector<std::string>{Key(PlayerNoticeKey::MessagesChanged),
                                                    Key(MessageNoticeKey::MessageHandled),
                                                    Key(PlayerNoticeKey::UpdatePlayer)}));
        EXPECT_EQ(SpiedOn<std::int32_t>(MessageNoticeKey::MessageHandled), std::vector<std::int32_t>{17});
        EXPECT_EQ(SpiedOn<bool>(PlayerNoticeKey::UpdatePlayer), std::vector<bool>{false});
        EXPECT_EQ(HeldIds(), std::vector<std::int32_t>{4});
    }
    // An id the player does not hold still writes the messages and announces all three.
    Hold({4});
    Answer(Config::HandleMessage(), "\"30\"", std::int32_t{30});
    EXPECT_EQ(Keys().size(), 3u);
    EXPECT_EQ(HeldIds(), std::vector<std::int32_t>{4});
}

TEST_F(MessageCenterTest, SeveralHandledMessagesAreAnnouncedBeforeTheOneWrite) {
    Hold({3, 5, 9});
    // The keys carry the ids and the values are not looked at: 9 is removed although it is marked
    // false. The empty key is skipped without spoiling the reply. Of 3, 5 and 9 only 5 is left.
    Answer(Config::HandleMessages(), R"({"3":true,"":true,"9":false})", std::vector<std::int32_t>{3, 9});
    // The order differs from the single call: here each id is announced while the player still
    // holds the messages, and one write for all of them follows. A listener to MessageHandled
    // cannot rely on the message being gone.
    EXPECT_EQ(Keys(), (std::vector<std::string>{
                          Key(MessageNoticeKey::MessageHandled), Key(MessageNoticeKey::MessageHandled),
                          Key(PlayerNoticeKey::MessagesChanged), Key(PlayerNoticeKey::UpdatePlayer)}));
    EXPECT_EQ(SpiedOn<std::int32_t>(MessageNoticeKey::MessageHandled), (std::vector<std::int32_t>{3, 9}));
    EXPECT_EQ(HeldIds(), std::vector<std::int32_t>{5});
}

TEST_F(MessageCenterTest, AReplyThatNamesNoWholeIdLeavesTheMessagesWithOneWarning) {
    // "1.5" is no whole number, and 99999999999 is above 2147483647, the largest 32-bit id. In the
    // last row the key "x" makes the whole reply unusable, so 3 stays although it is named
    // correctly.
    const struct {
        const Config& call;
        const char* text;
    } cases[] = {
        {Config::HandleMessage(), ""},          {Config::HandleMessage(), "\"1.5\""},
        {Config::IgnoreMessage(), "abc"},       {Config::ReadMessage(), "\"\""},
        {Config::ReadMessage(), "99999999999"}, {Config::HandleMessages(), R"({"3":true,"x":true})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Hold({3});
        // The log keeps growing over the cases, so each one compares with the count taken before
        // it.
        const auto warnings = TestSupport::CountLines(LogLines(), "", "W");
        // The address tells which call this is, because the accessor returns the same object each
        // time. HandleMessages needs a list as payload, the others a single id.
        if (&c.call == &Config::HandleMessages())
            Request(c.call, std::vector<std::int32_t>{3});
        else
            Request(c.call, std::int32_t{3});
        Reply(c.text);
        EXPECT_TRUE(spy.Empty());
        EXPECT_EQ(HeldIds(), std::vector<std::int32_t>{3});
        EXPECT_EQ(TestSupport::CountLines(LogLines(), "", "W"), warnings + 1);
    }
}

TEST_F(MessageCenterTest, IgnoreRemovesAndReadMarksOnlyRead) {
    Hold({4, 6});
    // Message 4 gets actions and a sender so that the comparison further down can notice if
    // marking it read loses them.
    auto messages = player->GetMessages();
    (*messages)[4].Actions = Texts({{"currency", "credits"}});
    (*messages)[4].From = "F|fb";
    player->SetMessages(messages);
    // The SetMessages call above has announced a change of its own, which must not count as part
    // of the read reply.
    spy.Clear();
    Answer(Config::ReadMessage(), "\"4\"", std::int32_t{4});
    // UpdatePlayer is spied on and missing from the list: reading or ignoring a message does not
    // reload the player as handling one does.
    EXPECT_EQ(Keys(), (std::vector<std::string>{Key(PlayerNoticeKey::MessagesChanged),
                                                Key(MessageNoticeKey::MessageReaded)}));
    // The expected message is a copy with only the read flag changed. Comparing the full JSON text
    // shows a difference in any written field.
    auto read = (*messages)[4];
    read.Read = true;
    EXPECT_EQ(player->GetMessages()->Find(4)->ToString(), read.ToString());
    spy.Clear();
    Answer(Config::IgnoreMessage(), "6", std::int32_t{6});
    EXPECT_EQ(Keys(), (std::vector<std::string>{Key(PlayerNoticeKey::MessagesChanged),
                                                Key(MessageNoticeKey::MessageIgnored)}));
    EXPECT_EQ(HeldIds(), std::vector<std::int32_t>{4});
}

TEST_F(MessageCenterTest, AGiftReplyClearsTheFlagOfEachConfirmedFriendOnce) {
    // Four friends start with both flags set. "Z|fb" is not added, so the reply below also names
    // someone the storage does not know.
    for (const char* id : {"A|fb", "B|fb", "C|fb", "D|fb"}) {
        auto user = std::make_shared<Engine::Users::UserData>();
        user->SetComponent(std::make_shared<Engine::Users::UserDataComponent>(true));
        others->AddData(id, user);
        others->SetCanSendGift(id, true);
        others->SetCanAskFor(id, true);
    }
    spy.Clear();
    // True and the text "TRUE" confirm a friend, false and 0 do not. So A and C lose the flag, B
    // and D keep it, and the unknown Z announces nothing, which makes two notices.
    const std::string body = R"({"A|fb":true,"B|fb":false,"C|fb":"TRUE","D|fb":0,"Z|fb":true})";
    // The request names only "A|fb", yet C is cleared too: the reply decides who is affected, not
    // the list that was sent.
    Answer(Config::SendGift(), body, Engine::MessageCenter::SendMessageRequestNotice(Gift(), "A|fb"));
    const auto changed = SpiedOn<PlayerNotice<bool>>(AnotherPlayerNoticeKey::CanSendGiftChanged);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_FALSE(others->GetCanSendGift("A|fb") || others->GetCanSendGift("C|fb"));
    EXPECT_TRUE(others->GetCanSendGift("B|fb") && others->GetCanSendGift("D|fb"));
    // A gift reply leaves the help flag alone; each of the two calls clears its own flag.
    EXPECT_TRUE(others->GetCanAskFor("A|fb"));
    spy.Clear();
    // The same reply again finds the flags of A and C already false, and setting an unchanged
    // value announces nothing.
    Answer(Config::SendGift(), body, Engine::MessageCenter::SendMessageRequestNotice(Gift(), "A|fb"));
    EXPECT_TRUE(spy.Empty());
    // The number 1 confirms a friend just as true does.
    Answer(Config::AskFor(), R"({"B|fb":1})",
           Engine::MessageCenter::SendMessageRequestNotice(Gift(), "B|fb"));
    EXPECT_EQ(SpiedOn<PlayerNotice<bool>>(AnotherPlayerNoticeKey::CanAskForChanged).size(), 1u);
    EXPECT_FALSE(others->GetCanAskFor("B|fb"));
}

TEST_F(MessageCenterTest, TheCatalogueTakesTheGameDataSection) {
    auto list = TestSupport::Retrieve<Engine::MessageCenter::MessageListProxy>(*facade);
    // Calls the parser directly on the registered list, so no game data has to be sent through the
    // facade. Both calls work on the same list, which lets the second one show what a bad section
    // leaves behind.
    const auto parse = [&](const char* text) {
        const Engine::App::GameData data = boost::json::parse(text).as_object();
        Engine::MessageCenter::ParseMessagesCommand::Parse(&data, *list);
    };
    // Entry "c" is no object and "d" has no id, so neither is stored. Entries "a" and "e" share id
    // 7 and the later one wins, whereas a repeated id in a messages reply gives up the whole
    // reply. That leaves two messages, 7 and 8.
    parse(
        R"({"messages":{"a":{"id":7},"b":{"id":8,"code":12,"type":null,"removable":2,"global":1,"duration":30,)"
        R"("actions":{"n":1,"z":null}},"c":5,"d":{"code":"no id"},"e":{"id":7,"removable":1}}})");
    EXPECT_TRUE(TestSupport::HasLine(LogLines(), "Value is null", "E"));
    ASSERT_EQ(list->GetList().size(), 2u);
    const auto seven = list->GetData(7);
    EXPECT_EQ(seven.Code, "");
    EXPECT_EQ(seven.Duration, 0);
    EXPECT_TRUE(seven.Removable);  // the later entry replaced the earlier
    EXPECT_EQ(seven.Actions, nullptr);
    const auto eight = list->GetData(8);
    // A number given as code is turned into text here, while the same thing in a messages reply is
    // an error.
    EXPECT_EQ(eight.Code, "12");
    // A null type reads as an empty string, so null and missing look the same in the catalogue.
    EXPECT_EQ(eight.Type, "");
    // The flag was 2 in the data, which does not count as set; the 1 given for global does.
    EXPECT_FALSE(eight.Removable);
    EXPECT_TRUE(eight.Global);
    EXPECT_EQ(eight.Duration, 30);
    EXPECT_EQ((*eight.Actions)["n"], "1");
    // Inside the actions a null value is kept as absent, unlike the null type above, which became
    // empty.
    EXPECT_EQ((*eight.Actions)["z"], std::nullopt);
    // The section is an array instead of an object. It is refused with an error before the list is
    // touched, so the two messages from the first parse remain.
    parse(R"({"messages":[{"id":1}]})");
    EXPECT_TRUE(TestSupport::HasLine(LogLines(), "List is null", "E"));
    EXPECT_EQ(list->GetList().size(), 2u);
}

}  // namespace

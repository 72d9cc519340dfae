// The message centre calls: sends between players (sender from the session, one unit, once a day
// per friend), taking messages (paid once, replays answered again without paying), and the inbox.
#include "GameServerTest.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/MessageInbox.h"

#include <unistd.h>

#include <filesystem>

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;
using Server::Game::GameContent;
using Server::Game::IntOf;
using Server::Game::TextOf;

// A gift as the client sends it, with no sender and a send time of 0. The tests below find the
// stored message with "from" taken from the session and "SendTime" taken from the clock.
constexpr const char* kGift =
    R"({"id":0,"code":"gift","type":null,"tokenId":null,"tokensValues":{"amount":"1","currency":"credits"},)"
    R"("actions":{"amount":"1","currency":"credits"},"removable":0,"global":0,"readed":0,"sendTime":0,"from":null})";

// Builds variants of kGift. The message must contain the quoted word "gift", since replace throws
// std::out_of_range when find returns npos. The 6 and 9 are the lengths of "gift" and "credits"
// with their quotes.
std::string WithCode(std::string message, const std::string& code, const std::string& currency = "credits") {
    message.replace(message.find("\"gift\""), 6, "\"" + code + "\"");
    // The currency occurs in both "tokensValues" and "actions", so the loop changes both. It steps
    // past the text just written (for "boosters" 8 + 2 = 10 characters); without that step the
    // default "credits" would be found at the same place forever.
    for (std::size_t at = 0; (at = message.find("\"credits\"", at)) != std::string::npos;
         at += currency.size() + 2)
        message.replace(at, 9, "\"" + currency + "\"");
    return message;
}

// Two logged-in friends on a server whose clock the test moves. Calls go through the router with a
// session key from ada or bram, while balances are read straight from the account store, so a test
// compares what was answered with what was kept.
struct MessageActionsTest : GameServerTest {
    void SetUp() override {
        // The lambda reads the field at the time of each call, so a later "now += 86400" in a test
        // moves the server's day without setting the clock again.
        state.Part<GameContent>().SetClock([this] { return now; });
        ada = Login("ada");
        bram = Login("bram");
        state.Part<GameContent>().MakeFriends("ada|gst", "bram|gst");
    }
    boost::json::object Game(const std::string& action, const FormFields& params, const std::string& key) {
        return Call(Script::kGame, action, params, key);
    }
    // The raw reply text of a call.
    std::string Raw(const std::string& action, const FormFields& params, const std::string& key) {
        // The single-message actions answer a bare JSON string such as "12" in quotes, which the
        // object returned by Call can't hold.
        return router.Handle(Script::kGame, GameForm(Script::kGame, action, params, key, "en")).body;
    }
    boost::json::object Send(const std::string& to, const std::string& message, const std::string& key) {
        return Game("send_message", {{"to", to}, {"message", message}}, key);
    }
    boost::json::object Inbox(const std::string& key) { return Game("get_messages", {}, key); }
    // The account must exist, because the pointer from Find is used unchecked.
    std::int64_t Credits(const char* id) { return IntOf(Store().Find(id)->player.at("credits")); }
    // Uses EXPECT because a gtest ASSERT can't be used in a function that returns a value. An
    // empty inbox therefore gives an empty id, and the caller's next lookup by that id fails.
    std::string OnlyId(const boost::json::object& inbox) {
        EXPECT_EQ(inbox.size(), 1u) << boost::json::serialize(inbox);
        return inbox.empty() ? std::string() : std::string(inbox.begin()->key());
    }

    std::int64_t now = 1'700'000'000;
    std::string ada, bram;
};

TEST_F(MessageActionsTest, AGiftReachesTheFriendFromTheSessionsAccountOnceADay) {
    // An unknown recipient gets false in the reply without spoiling the send to the other one.
    const auto reply = Send("bram|gst,nobody|gst", kGift, ada);
    EXPECT_EQ(boost::json::serialize(reply), R"({"bram|gst":true,"nobody|gst":false})");
    // The inbox needs a name of its own here, since the gift below is a reference into it.
    const auto inbox = Inbox(bram);
    const auto& gift = inbox.at(OnlyId(inbox)).as_object();
    EXPECT_EQ(gift.at("type"), "gift");
    EXPECT_EQ(gift.at("from"), "ada|gst");
    // "SendTime" with a capital S is the server's own stamp; the request carried "sendTime" 0.
    EXPECT_EQ(IntOf(gift.at("SendTime")), now);
    EXPECT_EQ(boost::json::serialize(gift.at("actions")), R"({"amount":"1","currency":"credits"})");
    EXPECT_EQ(boost::json::serialize(gift.at("tokensValues")), R"({"amount":"1","currency":"credits"})");

    // The friend's gift flag reads 0 for the sender until the next UTC day.
    const auto friends = Game("getFriendsInfo", {{"ids", "bram|gst"}}, ada);
    EXPECT_EQ(IntOf(friends.at("friends").at("bram|gst").at("gift")), 0);
    EXPECT_EQ(boost::json::serialize(Send("bram|gst", kGift, ada)), R"({"bram|gst":false})");
    // A help request is a code of its own.
    EXPECT_EQ(boost::json::serialize(Send("bram|gst", WithCode(kGift, "help_request"), ada)),
              R"({"bram|gst":true})");
    // Adding 86400 seconds moves the UTC day on by one whatever the hour: 1,700,000,000 lies in
    // day 19675 since the epoch, and the new time in day 19676.
    now += 86400;
    EXPECT_EQ(boost::json::serialize(Send("bram|gst", kGift, ada)), R"({"bram|gst":true})");
    // The first gift, the help request and the next day's gift make three. The send answered with
    // false left nothing behind.
    EXPECT_EQ(Inbox(bram).size(), 3u);
}

// Each case breaks one rule of a send: the recipients, the amount, the JSON, the code or the
// currency. The whole call is refused, even when a valid friend stands first in the list as in
// "bram|gst,ada|gst".
TEST_F(MessageActionsTest, ASendThatNamesTheSenderOrAnotherAmountIsRefused) {
    const std::string more = R"({"code":"gift","actions":{"amount":"50","currency":"credits"}})";
    const struct {
        const char* to;
        std::string message;
    } cases[] = {
        {"ada|gst", kGift},
        {"bram|gst,ada|gst", kGift},
        {"", kGift},
        {"bram|gst", more},
        {"bram|gst", "{not json"},
        {"bram|gst", "[1]"},
        {"bram|gst", WithCode(kGift, "message")},
        {"bram|gst", WithCode(kGift, "help_response")},
        {"bram|gst", WithCode(kGift, "gift", "coins")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.to) + " " + c.message);
        EXPECT_EQ(ErrorCodeOf(Send(c.to, c.message, ada)), "BAD_PARAMETER");
    }
    // Shows that no case delivered to bram before it was refused.
    EXPECT_TRUE(Inbox(bram).empty());
    EXPECT_EQ(ErrorCodeOf(Send("bram|gst", kGift, "not-a-session")), "0111");
}

TEST_F(MessageActionsTest, AGiftIsPaidOnceAndAReplayNamesItAgain) {
    Send("bram|gst", kGift, ada);
    const std::string id = OnlyId(Inbox(bram));
    const auto before = Credits("bram|gst");
    // The id 999 isn't in bram's inbox, so it is left out of the reply instead of failing the
    // list.
    EXPECT_EQ(boost::json::serialize(Game("handle_messages", {{"message_ids", id + ",999"}}, bram)),
              "{\"" + id + "\":true}");
    EXPECT_EQ(Credits("bram|gst"), before + 1);
    EXPECT_TRUE(Inbox(bram).empty());
    // The reply was lost and the queue sends the request again.
    EXPECT_EQ(boost::json::serialize(Game("handle_messages", {{"message_ids", id}}, bram)),
              "{\"" + id + "\":true}");
    EXPECT_EQ(Credits("bram|gst"), before + 1);
    // The single-message action treats a message already taken by the list action as a replay too,
    // so the two share their record of taken ids.
    EXPECT_EQ(Raw("handle_message", {{"message_id", id}}, bram), "\"" + id + "\"");
    EXPECT_EQ(Credits("bram|gst"), before + 1);
    // Another player's ids are not the caller's to take.
    EXPECT_EQ(boost::json::serialize(Game("handle_messages", {{"message_ids", id}}, ada)), "{}");
    EXPECT_EQ(boost::json::serialize(Game("handle_messages", {{"message_ids", ""}}, ada)), "{}");
}

// Follows the message both ways: ada asks, bram's taking of the request puts a help_response in
// ada's inbox, and ada is paid when she takes that. The currency "boosters" travels from the
// request into the answer.
TEST_F(MessageActionsTest, AHelpRequestTakenAnswersTheAskerWhoseAnswerPays) {
    Send("bram|gst", WithCode(kGift, "help_request", "boosters"), ada);
    const std::string request = OnlyId(Inbox(bram));
    EXPECT_EQ(Raw("handle_message", {{"message_id", request}}, bram), "\"" + request + "\"");
    const auto inbox = Inbox(ada);
    const std::string answerId = OnlyId(inbox);
    const auto& answer = inbox.at(answerId).as_object();
    EXPECT_EQ(answer.at("type"), "help_response");
    EXPECT_EQ(answer.at("from"), "bram|gst");
    EXPECT_EQ(answer.at("actions").at("currency"), "boosters");
    // Reads the store afresh on each call. An account without "powerUps", or without its entry
    // "1", counts as 0, so the comparison also works when the payment creates the entry.
    const auto daubs = [&] {
        const auto* powerUps = Store().Find("ada|gst")->player.if_contains("powerUps");
        const auto* daub = powerUps ? powerUps->as_object().if_contains("1") : nullptr;
        return daub ? IntOf(daub->at("amount")) : 0;
    };
    const auto before = daubs();
    Game("handle_messages", {{"message_ids", answerId}}, ada);
    // The second call is a replay, so the amount below must have risen by 1 and not by 2.
    Game("handle_messages", {{"message_ids", answerId}}, ada);
    EXPECT_EQ(daubs(), before + 1);
}

TEST_F(MessageActionsTest, IgnoreRemovesWithoutPayingAndReadMarks) {
    Send("bram|gst", kGift, ada);
    // The second gift needs a new day, because a repeat of the same code to the same friend is
    // answered with false on the same day.
    now += 86400;
    Send("bram|gst", kGift, ada);
    const auto inbox = Inbox(bram);
    // Must stop the test here, since the line below steps to a second entry.
    ASSERT_EQ(inbox.size(), 2u);
    const std::string first(inbox.begin()->key()), second(std::next(inbox.begin())->key());
    const auto before = Credits("bram|gst");
    EXPECT_EQ(Raw("read_message", {{"message_id", first}}, bram), "\"" + first + "\"");
    EXPECT_EQ(IntOf(Inbox(bram).at(first).at("readed")), 1);
    EXPECT_EQ(Raw("ignore_message", {{"message_id", second}}, bram), "\"" + second + "\"");
    EXPECT_EQ(Credits("bram|gst"), before);
    EXPECT_EQ(OnlyId(Inbox(bram)), first);
    // Ids never held, and ids that are not numbers, get error envelopes.
    for (const char* action : {"handle_message", "ignore_message", "read_message"}) {
        SCOPED_TRACE(action);
        // The message was removed by ignore_message, and its id is then unknown even to
        // handle_message. A taken message differs: its id is still answered on a replay.
        EXPECT_EQ(ErrorCodeOf(Game(action, {{"message_id", second}}, bram)), "UNKNOWN_MESSAGE");
        EXPECT_EQ(ErrorCodeOf(Game(action, {{"message_id", "1x"}}, bram)), "BAD_PARAMETER");
        // The message is still in bram's inbox, but ids are looked up in the caller's own account.
        EXPECT_EQ(ErrorCodeOf(Game(action, {{"message_id", first}}, ada)), "UNKNOWN_MESSAGE");
    }
    // One malformed id refuses the whole list, whereas a well-formed id that isn't held is merely
    // left out.
    EXPECT_EQ(ErrorCodeOf(Game("handle_messages", {{"message_ids", "1,x"}}, bram)), "BAD_PARAMETER");
}

// Runs one server after another on the same folder, so what the second one finds must have come
// from disk. The inbox must survive, yet stay out of the player object.
TEST(MessageStateTest, TheInboxIsKeptWithTheAccountApartFromThePlayerKeys) {
    // The process id keeps test runs at the same time apart; the folder is cleared first in case
    // an earlier process left one under the same name.
    const auto folder =
        std::filesystem::temp_directory_path() / ("heathmoor-inbox-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The inner block destroys this server before the next one opens the folder.
        InProcessGameServer server(OptionsWith(5, folder));
        const auto ada = server.Login("ada");
        server.Login("bram");
        server.state.Part<GameContent>().MakeFriends("ada|gst", "bram|gst");
        server.Call(Script::kGame, "send_message", {{"to", "bram|gst"}, {"message", kGift}}, ada);
        EXPECT_FALSE(server.Store().Find("bram|gst")->player.contains("inbox"));
    }
    {
        InProcessGameServer again(OptionsWith(5, folder));
        const auto* bram = again.Store().Find("bram|gst");
        ASSERT_TRUE(bram);
        EXPECT_EQ(Server::Game::InboxMessages(*bram).size(), 1u);
        // What was sent today is remembered too.
        EXPECT_TRUE(Server::Game::SentToday(*again.Store().Find("ada|gst"), "gift", "bram|gst",
                                            again.state.Part<GameContent>().UnixNow()));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// A social test user who never played here is no stranger to the network: a gift to it makes the
// account its first connect would make (the fixture's messages first), and the gift follows.
TEST_F(MessageActionsTest, AGiftToATestUserWhoNeverPlayedHereLandsAfterItsFixture) {
    // Makes sure that the account found later was created by the send itself.
    ASSERT_FALSE(Store().Find("100000000000002|fb"));
    state.Part<GameContent>().MakeFriends("ada|gst", "100000000000002|fb");
    EXPECT_EQ(boost::json::serialize(Send("100000000000002|fb", kGift, ada)), R"({"100000000000002|fb":true})");
    const auto* social = Store().Find("100000000000002|fb");
    ASSERT_TRUE(social);
    EXPECT_EQ(IntOf(social->player.at("level")), 7);  // its earlier game keys
    std::vector<std::string> from;
    for (const auto& [id, message] : Server::Game::InboxMessages(*social)) from.emplace_back(TextOf(message.as_object(), "from"));
    // The order matters: the three fixture messages, one of them without a sender, come before
    // ada's gift.
    EXPECT_EQ(from, (std::vector<std::string>{"100000000000001|fb", "100000000000001|fb", "", "ada|gst"}));
    // A user of the same network who isn't a known test user gets false, as an unknown guest does.
    EXPECT_EQ(boost::json::serialize(Send("404|fb", kGift, ada)), R"({"404|fb":false})");
}

TEST_F(MessageActionsTest, ATestUsersMessagesArriveOnceWithItsNewAccount) {
    // Moves ada's guest session to the social account; the key is a parameter because the second
    // connect uses a new session.
    const auto connect = [&](const std::string& key) {
        return Call(
            Script::kSetup, "changeNetwork",
            {{"eid", "ada|gst"}, {"ak", key}, {"gid", "ada"}, {"external_data", "local-access-token"}});
    };
    const auto first = connect(ada);
    // An empty error code means success; the reply is printed otherwise.
    ASSERT_EQ(ErrorCodeOf(first), "") << boost::json::serialize(first);
    const auto* social = Store().Find("100000000000001|fb");
    ASSERT_TRUE(social);
    const auto inbox = Server::Game::InboxMessages(*social);
    ASSERT_EQ(inbox.size(), 3u);
    std::vector<std::string> types;
    for (const auto& [id, message] : inbox) types.emplace_back(message.at("type").as_string());
    EXPECT_EQ(types, (std::vector<std::string>{"gift", "help_request", "message"}));
    EXPECT_EQ(inbox.begin()->value().at("from"), "100000000000002|fb");
    // Connecting again finds the account as it is.
    connect(Login("ada"));
    // Still three, so the fixture is added when the account is made and not at each connect.
    EXPECT_EQ(Server::Game::InboxMessages(*Store().Find("100000000000001|fb")).size(), 3u);
}

}  // namespace

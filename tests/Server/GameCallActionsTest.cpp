/*
 * Checks the settings, friends, notification and collection calls of the game script and the
 * loading steps of the general script against an in-process server. A guest is logged in before
 * each test, and its session key goes with the calls. Where a call needs collections or
 * notifications, the test first writes them into the stored player record and then lets the action
 * work on that record. Results are read from the reply and, where the account must have changed,
 * once more through a getUserData call. A refusal is recognised by the code of its error envelope.
 */
#include "GameServerTest.h"
#include "Server/Impl/Accounts/ServerSecrets.h"

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;

struct GameCallsTest : GameServerTest {
    void SetUp() override { key = Login("dev"); }
    boost::json::object Game(const std::string& action, const FormFields& params) {
        return Call(Script::kGame, action, params, key);
    }
    // Gives a reference to the live record in the store, so tests can both plant data and read it
    // without a call. The account must exist, because the result of Find is used unchecked; the
    // login in SetUp creates it. Account() below asks the server instead and shows what a client
    // would get.
    boost::json::object& Player() { return Store().Find("dev|gst")->player; }
    boost::json::object Account() { return UserData("dev|gst", key).at("account").as_object(); }

    std::string key;
};

TEST_F(GameCallsTest, SettingsCallsAreKeptOnTheAccountAndBadValuesRefused) {
    // The level is sent, answered and kept as JSON text, not as an object, so the comparisons are
    // between strings.
    const auto sound = Game("changeSoundLevel", {{"level", R"({"sounds":70,"music":30,"voice":50})"}});
    EXPECT_EQ(sound.at("soundLevel"), R"({"sounds":70,"music":30,"voice":50})");
    EXPECT_EQ(Account().at("soundLevel"), R"({"sounds":70,"music":30,"voice":50})");
    EXPECT_EQ(Game("setChatFont", {{"chatFont", "1"}}).at("chatFont"), 1);
    EXPECT_EQ(Account().at("chatFont"), 1);

    // The sound levels fail in turn for not being JSON, for lacking "voice", for 170 being too
    // high and for a number sent as a string. A single bad id spoils a whole list, as in "4,x",
    // and a list holding nothing but a comma is refused too.
    const std::pair<const char*, FormFields> bad[] = {
        {"changeSoundLevel", {{"level", "loud"}}},
        {"changeSoundLevel", {{"level", R"({"sounds":70,"music":30})"}}},
        {"changeSoundLevel", {{"level", R"({"sounds":170,"music":30,"voice":50})"}}},
        {"changeSoundLevel", {{"level", R"({"sounds":"70","music":30,"voice":50})"}}},
        {"setChatFont", {{"chatFont", "2"}}},
        {"brokerState", {{"brokerId", "one"}}},
        {"notificationViewed", {{"notificationId", "4,x"}}},
        {"getFriendsInfo", {{"ids", ","}}},
    };
    for (const auto& [action, params] : bad)
        EXPECT_EQ(ErrorCodeOf(Game(action, params)), "BAD_PARAMETER") << action;
    // The refused font 2 has left the earlier 1 in place.
    EXPECT_EQ(Account().at("chatFont"), 1);
}

TEST_F(GameCallsTest, BrokerStateFriendsAndNotifications) {
    EXPECT_EQ(Game("brokerState", {{"brokerId", "1"}}),
              (boost::json::object{{"brokerId", 1}, {"state", "active"}}));
    // Broker 3 is known but not active, which is an answer and not an error; an unknown id is an
    // error.
    EXPECT_EQ(Game("brokerState", {{"brokerId", "3"}}).at("state"), "updating");
    EXPECT_EQ(ErrorCodeOf(Game("brokerState", {{"brokerId", "99"}})), "UNKNOWN_BROKER");

    // The login creates the account "pal|gst". "ghost|fb" has none and is left out of the reply
    // without failing the call.
    Login("pal");
    const auto friends = Game("getFriendsInfo", {{"ids", "pal|gst,ghost|fb"}}).at("friends").as_object();
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends.at("pal|gst").at("idExternal"), "pal|gst");
    EXPECT_FALSE(friends.at("pal|gst").as_object().contains("soundLevel"));

    // The notifications are keyed by "a", "b" and "c", but the call names them by the "id" inside.
    // So "4,6" removes "a" and "c" and leaves "b" under its old key.
    Player()["userNotifications"] = boost::json::parse(
        R"({"a":{"id":4,"code":1,"params":"x"},"b":{"id":5,"code":2,"params":""},"c":{"id":6,"code":1,"params":"y|z"}})");
    const auto left = Game("notificationViewed", {{"notificationId", "4,6"}});
    EXPECT_EQ(left.at("userNotifications"), boost::json::parse(R"({"b":{"id":5,"code":2,"params":""}})"));
    EXPECT_EQ(Account().at("userNotifications").as_object().size(), 1u);
}

TEST_F(GameCallsTest, ACompleteEpisodeIsExchangedOnceForItsAward) {
    EXPECT_EQ(ErrorCodeOf(Game("exchangeCollection", {{"collectionCode", "harbour_1"}})),
              "UNKNOWN_COLLECTION");
    // The exchange takes one of each item: the counts 1 and 3 become 0 and 2.
    Player()["collections"] = boost::json::parse(
        R"({"7":{"code":"harbour_1","hallId":2,"award":250,"items":{"1":{"id":1,"count":1},"2":{"id":2,"count":3}}}})");
    // Copied as a number before the exchange, because Player() refers to the record that the call
    // is about to change.
    const auto credits = Player().at("credits").as_int64();
    const auto award = Game("exchangeCollection", {{"collectionCode", "harbour_1"}});
    EXPECT_EQ(award.at("award"),
              (boost::json::object{{"credits", 250}, {"boosters", boost::json::object{}}}));
    const auto account = Account();
    EXPECT_EQ(account.at("credits"), credits + 250);
    EXPECT_EQ(account.at("collections").at("7").at("items").at("2").at("count"), 2);
    EXPECT_EQ(account.at("collections").at("7").at("exchangedCount"), 1);
    // The one allowed completion is used, and one item is gone anyway.
    EXPECT_EQ(ErrorCodeOf(Game("exchangeCollection", {{"collectionCode", "harbour_1"}})),
              "COLLECTION_NOT_COMPLETE");
}

TEST_F(GameCallsTest, ACataloguedEpisodePaysItsServedCompletionAwardAndChest) {
    // The served "meadow_episode1" pays 1000 tickets and one chest piece for its first completion,
    // whatever the account record's own "award" says.
    Player()["collections"] = boost::json::parse(
        R"({"101":{"code":"meadow_episode1","award":1,"allowedCompletion":1,"items":{"1":{"id":1,"count":1}}}})");
    const auto before = Account();
    const auto credits = before.at("credits").as_int64();
    const auto award = Game("exchangeCollection", {{"collectionCode", "meadow_episode1"}});
    EXPECT_EQ(award.at("award"), (boost::json::object{{"credits", 1000}, {"boosters", boost::json::object{}}}));
    const auto after = Account();
    EXPECT_EQ(after.at("credits"), credits + 1000);
    std::int64_t chestPieces = 0;
    for (const auto& [id, item] : after.at("items").as_object())
        if (item.is_object() && item.as_object().contains("subcode") && item.at("subcode") == "chest")
            chestPieces += item.at("amount").to_number<std::int64_t>();
    // A fresh account may have no "items" at all, so this sum over the earlier state checks for it
    // first. Comparing the two sums proves one added piece whether it got an entry of its own or
    // raised an existing amount.
    std::int64_t chestBefore = 0;
    if (const auto* items = before.if_contains("items"); items && items->is_object())
        for (const auto& [id, item] : items->as_object())
            if (item.is_object() && item.as_object().contains("subcode") && item.at("subcode") == "chest")
                chestBefore += item.at("amount").to_number<std::int64_t>();
    EXPECT_EQ(chestPieces, chestBefore + 1);
    EXPECT_EQ(ErrorCodeOf(Game("exchangeCollection", {{"collectionCode", "meadow_episode1"}})),
              "COLLECTION_NOT_COMPLETE");
}

TEST_F(GameCallsTest, LoadingStepsNeedTheSettingsSignatureAndTakeAnEmptySessionKey) {
    // Made from the same seed as the server's default options, so the loading id and signature
    // match the server's without being read from it.
    const auto secrets = Server::Accounts::ServerSecrets::FromSeed(kSeed);
    const auto step = [&](const std::string& il, const std::string& lsig, const std::string& authKey) {
        return Call(Script::kGeneral, "lt",
                    {{"p", "65"}, {"eid", "dev|gst"}, {"gid", "dev"}, {"il", il}, {"lsig", lsig}}, authKey);
    };
    // The signature is needed in every case, and a session key may be left empty but must be valid
    // if given. So a forged signature fails even with a good key, and a stale key fails even with
    // a good signature.
    EXPECT_EQ(step(secrets.loadingLogId, secrets.loadingLogSignature, ""),
              (boost::json::object{{"result", true}}));
    EXPECT_EQ(ErrorCodeOf(step(secrets.loadingLogId, secrets.loadingLogSignature, key)), "");
    EXPECT_EQ(ErrorCodeOf(step(secrets.loadingLogId, "forged", key)), "BAD_SIGNATURE");
    EXPECT_EQ(ErrorCodeOf(step("", "", "")), "BAD_SIGNATURE");
    EXPECT_EQ(ErrorCodeOf(step(secrets.loadingLogId, secrets.loadingLogSignature, "stale")), "0111");
}

}  // namespace

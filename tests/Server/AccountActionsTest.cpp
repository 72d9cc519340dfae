/*
 * Drives the account calls of an in-process game server: guest login, connecting to a social
 * account, choosing between two balances, disconnecting, and keeping accounts on disk. Most tests
 * log a device in, take the session key from the reply and pass it to later calls, so the order of
 * logins matters: a new login of an account ends its earlier key. Expected refusals are compared
 * by error code, where an empty code means the call succeeded. The chat and round servers are
 * called on the same state, which shows that they judge a session or name by the same accounts.
 * Two plain tests at the end cover the level percentage and the stored account file.
 */
#include "GameServerTest.h"

#include "Platform/Storage/FileSystem.h"
#include "Server/Impl/Broker/BrokerServer.h"
#include "Server/Impl/Chat/ChatServer.h"
#include "Server/Impl/Game/GameContent.h"

#include <functional>

#include <unistd.h>

namespace {

using namespace ServerTests;
using Server::Accounts::AccountStore;
namespace Script = Server::Game::Script;

struct AccountActionsTest : GameServerTest {
    // The device is fixed to "dev" here, so tests that connect another device make the call
    // themselves with their own gid.
    boost::json::object ChangeNetwork(const std::string& guestId, const std::string& authKey,
                                      const std::string& token) {
        return Call(Script::kSetup, "changeNetwork",
                    {{"eid", guestId}, {"ak", authKey}, {"gid", "dev"}, {"external_data", token}});
    }
    // No session key goes with this call. The server has to decide from the device's own session
    // and from the choice that waits for it.
    boost::json::object SetActiveBalance(const std::string& guestId, const std::string& device,
                                         const std::string& choice) {
        return Call(Script::kSetup, "setActiveBalance",
                    {{"eid", guestId}, {"gid", device}, {"activeBalance", choice}});
    }
    // Copies the text out, so a key can be taken from a temporary reply and kept after that reply
    // is gone. A value that is not a string throws.
    static std::string Text(const boost::json::value& value) { return std::string(value.as_string()); }
};

TEST_F(AccountActionsTest, GuestLoginMakesTheAccountAndEveryLoginReplacesTheSession) {
    const auto first = Call(Script::kSetup, "loadUserAuthData", {{"eid", "dev|gst"}, {"gid", "dev"}});
    EXPECT_EQ(first.at("idExternal"), "dev|gst");
    EXPECT_EQ(first.at("connected"), 0);
    EXPECT_EQ(first.at("network"), "gst");
    const std::string key = Text(first.at("authKey"));
    EXPECT_EQ(key.size(), 32u);

    const auto account = UserData("dev|gst", key);
    ASSERT_EQ(ErrorCodeOf(account), "");
    const auto& player = account.at("account").as_object();
    EXPECT_EQ(player.at("idExternal"), "dev|gst");
    EXPECT_EQ(player.at("network"), "gst");
    // The flag is 1 in the data read after the login that made the account, and 0 once the same
    // device has logged in again, as checked below.
    EXPECT_EQ(player.at("is_registr"), 1);
    EXPECT_EQ(player.at("rank").at("code"), "rookie");
    EXPECT_FALSE(player.contains("authKey"));  // the key is never echoed

    const std::string second = Login("dev");
    EXPECT_NE(second, key);
    EXPECT_EQ(ErrorCodeOf(UserData("dev|gst", key)), "0111");  // the earlier session is over
    EXPECT_EQ(UserData("dev|gst", second).at("account").at("is_registr"), 0);
    EXPECT_EQ(ErrorCodeOf(UserData("other|gst", second)), "0111");  // a key names its own account only
    // Neither the second login nor the refused request for "other|gst" added an account.
    EXPECT_EQ(Store().All().size(), 1u);

    // The same seed and calls give the same keys.
    InProcessGameServer again;
    EXPECT_EQ(again.Login("dev"), key);
}

TEST_F(AccountActionsTest, RefusesBadIdentitiesAndMissingSessions) {
    // The session key has its own field because game calls pass it as the last argument of Call,
    // while the setup calls carry it among their parameters as "ak".
    struct Case {
        const char* label;
        std::string script, action;
        FormFields params;
        std::string authKey;
        const char* code;
    };
    // A guest id is the device, a "|" and "gst". An empty device, a device that itself contains
    // "|" and a login that names an "fb" id are therefore refused before any account is made.
    const Case cases[] = {
        {"no device",
         Script::kSetup,
         "loadUserAuthData",
         {{"eid", "|gst"}, {"gid", ""}},
         "",
         "BAD_PARAMETER"},
        {"odd device",
         Script::kSetup,
         "loadUserAuthData",
         {{"eid", "a|b|gst"}, {"gid", "a|b"}},
         "",
         "BAD_PARAMETER"},
        {"other eid",
         Script::kSetup,
         "loadUserAuthData",
         {{"eid", "x|fb"}, {"gid", "x"}},
         "",
         "BAD_PARAMETER"},
        {"no key",
         Script::kSetup,
         "getUserData",
         {{"eid", "dev|gst"}, {"ak", ""}, {"gid", "dev"}, {"external_data", ""}, {"additional_data", ""}},
         "",
         "0111"},
        {"game call", Script::kGame, "setChatFont", {{"chatFont", "1"}}, "", "0111"},
        {"guessed key", Script::kGame, "getUsersData", {{"users", "dev|gst"}}, std::string(32, '0'), "0111"},
        {"switch",
         Script::kSetup,
         "changeNetwork",
         {{"eid", "dev|gst"}, {"ak", "nope"}, {"gid", "dev"}, {"external_data", "local-access-token"}},
         "",
         "0111"},
        {"no choice",
         Script::kSetup,
         "setActiveBalance",
         {{"eid", "dev|gst"}, {"gid", "dev"}, {"activeBalance", "guest"}},
         "",
         "NO_PENDING_CHOICE"},
        {"bad choice",
         Script::kSetup,
         "setActiveBalance",
         {{"eid", "dev|gst"}, {"gid", "dev"}, {"activeBalance", "both"}},
         "",
         "BAD_PARAMETER"},
        {"no disconnect device", Script::kSetup, "disconnect", {{"gid", ""}}, "", "BAD_PARAMETER"},
    };
    // The login gives the cases a real account to aim at. Without it "no choice" would stop at
    // "0111", as a device with no session does, and never reach NO_PENDING_CHOICE.
    Login("dev");
    for (const auto& c : cases) {
        const auto body = Call(c.script, c.action, c.params, c.authKey);
        EXPECT_EQ(ErrorCodeOf(body), c.code) << c.label;
        // The error is the reply's single entry, so a refused call gives away no account data
        // beside it.
        EXPECT_EQ(body.size(), 1u) << c.label;
    }
}

TEST_F(AccountActionsTest, ConnectingANewSocialUserCarriesTheGuestOverAndDisconnectGoesBack) {
    const std::string guestKey = Login("dev");
    // The amount is written straight into the store, so finding 321 on the social account later
    // proves that the guest's player data was carried over.
    Store().Find("dev|gst")->player["credits"] = 321;

    // Both refusals must leave the guest's session alone, because the next call connects with the
    // same guestKey.
    EXPECT_EQ(ErrorCodeOf(ChangeNetwork("dev|gst", guestKey, "unknown-token")), "INVALID_ACCESS_TOKEN");
    EXPECT_EQ(ErrorCodeOf(ChangeNetwork("dev|gst", guestKey, "")), "INVALID_ACCESS_TOKEN");
    const auto switched = ChangeNetwork("dev|gst", guestKey, "local-access-token");
    EXPECT_EQ(switched.at("connected"), 1);
    const auto& auth = switched.at("userAuthData");
    EXPECT_EQ(auth.at("idExternal"), "100000000000001|fb");
    EXPECT_EQ(auth.at("network"), "fb");
    const auto social = UserData("100000000000001|fb", Text(auth.at("authKey")), "local-access-token").at("account").as_object();
    EXPECT_EQ(social.at("firstName"), "Ada");
    EXPECT_EQ(social.at("photoSocial"), "http://127.0.0.1:4567/content/social/100000000000001/photo.png");
    EXPECT_EQ(social.at("credits"), 321);
    EXPECT_EQ(social.at("connected"), 1);
    // Switching starts from a guest only. A valid session and token do not help an account that is
    // already social.
    EXPECT_EQ(
        ErrorCodeOf(ChangeNetwork("100000000000001|fb", Text(auth.at("authKey")), "local-access-token")),
        "NOT_A_GUEST");

    // Disconnect names nothing but the device. It answers with a login for the guest, whose fresh
    // key the next calls use.
    const auto back = Call(Script::kSetup, "disconnect", {{"gid", "dev"}});
    EXPECT_EQ(back.at("userAuthData").at("idExternal"), "dev|gst");
    EXPECT_EQ(back.at("userAuthData").at("network"), "gst");
    EXPECT_EQ(ErrorCodeOf(UserData("dev|gst", Text(back.at("userAuthData").at("authKey")))), "");
    // Connected once, the guest goes straight back to the same social account.
    const auto again =
        ChangeNetwork("dev|gst", Text(back.at("userAuthData").at("authKey")), "local-access-token");
    // A reply that asked for a balance choice would hold no userAuthData, and this lookup would
    // throw, so it also shows that reconnecting asks nothing.
    EXPECT_EQ(again.at("userAuthData").at("idExternal"), "100000000000001|fb");
}

TEST_F(AccountActionsTest, TwoAccountsWithProgressAskWhichBalanceToKeep) {
    const std::string guestKey = Login("dev");
    // Level and rating give the guest progress of its own. The social account behind the second
    // token has progress too, so neither can simply replace the other and the server has to ask.
    auto& guest = *Store().Find("dev|gst");
    guest.player["level"] = 3;
    guest.player["rating"] = 300;
    guest.player["credits"] = 900;

    const auto asked = ChangeNetwork("dev|gst", guestKey, "local-access-token-2");
    ASSERT_TRUE(asked.contains("choose_balance")) << boost::json::serialize(asked);
    // Until the choice is made the reply carries no login for the social account.
    EXPECT_FALSE(asked.contains("userAuthData"));
    EXPECT_EQ(asked.at("choose_balance").at("guest"),
              (boost::json::object{{"credits", 900}, {"boosters", 5}, {"progress", 20}, {"level", 3}}));
    EXPECT_EQ(asked.at("choose_balance").at("social").at("credits"), 2350);
    EXPECT_EQ(asked.at("choose_balance").at("social").at("level"), 7);
    EXPECT_EQ(asked.at("choose_balance").at("social").at("progress"), 0);  // the served table stops at level 5

    // A device without a session of its own makes no choice.
    EXPECT_EQ(ErrorCodeOf(SetActiveBalance("dev|gst", "another-device", "guest")), "0111");
    // The social id names the same choice from the device that awaits it, and from no other.
    Login("another-device");
    // With a session the device gets past "0111", and is now refused because the open choice
    // belongs to "dev".
    EXPECT_EQ(ErrorCodeOf(SetActiveBalance("100000000000002|fb", "another-device", "guest")), "NO_PENDING_CHOICE");
    // The device is right here but the social id is not the one it was asked about. The refusal
    // leaves the choice open, since the next call still answers it.
    EXPECT_EQ(ErrorCodeOf(SetActiveBalance("100000000000001|fb", "dev", "guest")), "NO_PENDING_CHOICE");
    const auto chosen = SetActiveBalance("100000000000002|fb", "dev", "guest");  // as the client names it
    const auto& auth = chosen.at("userAuthData");
    EXPECT_EQ(auth.at("idExternal"), "100000000000002|fb");
    EXPECT_EQ(auth.at("connected"), 1);
    const auto social = UserData("100000000000002|fb", Text(auth.at("authKey")), "local-access-token-2").at("account").as_object();
    // Keeping the guest's balance replaces 2350 credits with 900 and level 7 with 3, while the
    // name still comes from the social user.
    EXPECT_EQ(social.at("credits"), 900);
    EXPECT_EQ(social.at("level"), 3);
    EXPECT_EQ(social.at("firstName"), "Bram");
    EXPECT_EQ(ErrorCodeOf(SetActiveBalance("dev|gst", "dev", "social")),
              "NO_PENDING_CHOICE");  // answered once
}

// A device id is no secret (a guest's id carries it, the chat hands every author's id to the
// room), so every call a device id alone could make for someone else is checked on its own terms.
TEST_F(AccountActionsTest, NothingAnotherPlayerCouldSendSpeaksForAnAccount) {
    // Ada plays on "dev"; "stranger" and "guest" are fresh guests; Bram plays on "bram".
    const std::string adaKey = Text(ChangeNetwork("dev|gst", Login("dev"), "local-access-token").at("userAuthData").at("authKey"));
    const std::string strangerKey = Login("stranger");
    const std::string bramGuest = Login("bram");
    const std::string bramKey = Text(Call(Script::kSetup, "changeNetwork",
                                          {{"eid", "bram|gst"}, {"ak", bramGuest}, {"gid", "bram"},
                                           {"external_data", "local-access-token-2"}})
                                         .at("userAuthData")
                                         .at("authKey"));
    // This has to come before the login below, because that login opens the same social account
    // and so ends the session of adaKey.
    const std::string longLived = Text(
        Call(Script::kGeneral, "graphproxy", {{"getlat", "True"}, {"sat", "local-access-token"}}, adaKey).at("access_token"));
    // What a device with only the device id gets: the device's own login opens the social account.
    const std::string openedKey = Text(Call(Script::kSetup, "loadUserAuthData", {{"eid", "dev|gst"}, {"gid", "dev"}}).at("authKey"));
    // An accepted chat login is recognised by the "id" in its reply. Anything else is turned into
    // its error code, so both outcomes compare as text.
    const auto chat = [&](const std::string& key, const std::string& id, const std::string& nick) {
        const auto reply = state.Part<Server::Chat::ChatServer>().Handle(FormFields{
            {"act", "auth"}, {"authKey", key}, {"idExternal", id}, {"network", "gst"}, {"lang", "en"}, {"nickName", nick}});
        const auto body = boost::json::parse(reply.body).as_object();
        return body.contains("id") ? std::string("authorised") : ErrorCodeOf(body);
    };
    // The reply maps each recipient to whether the gift was taken, and its serialized form is
    // compared whole.
    const auto gift = [&](const std::string& key, const std::string& to) {
        return boost::json::serialize(Call(Script::kGame, "send_message", {{"to", to}, {"message", R"({"code":"gift","actions":{"amount":"1","currency":"credits"}})"}}, key));
    };
    // Gives success a word of its own, so a failing case prints "answered" rather than an empty
    // string.
    const auto code = [](const boost::json::object& body) {
        const auto found = ErrorCodeOf(body);
        return found.empty() ? std::string("answered") : found;
    };
    // Each case holds a function instead of a result, so the calls run one by one in the loop,
    // after all the logins above are done.
    struct Case {
        const char* label;
        std::function<std::string()> run;
        std::string expected;
    };
    // The first five cases use the same valid session key, so the access token alone decides their
    // outcome. In the last three the sender must be a friend of the very account named: the social
    // account accepts the gift, but the guest account of the same player does not.
    const Case cases[] = {
        {"a social account's data without a token", [&] { return code(UserData("100000000000001|fb", openedKey)); }, "INVALID_ACCESS_TOKEN"},
        {"... with another user's token", [&] { return code(UserData("100000000000001|fb", openedKey, "local-access-token-2")); }, "INVALID_ACCESS_TOKEN"},
        {"... with a token nobody issued", [&] { return code(UserData("100000000000001|fb", openedKey, "ll-made-up")); }, "INVALID_ACCESS_TOKEN"},
        {"... with its user's token", [&] { return code(UserData("100000000000001|fb", openedKey, "local-access-token")); }, "answered"},
        {"... with the long-lived token issued for it", [&] { return code(UserData("100000000000001|fb", openedKey, longLived)); }, "answered"},
        {"a guest's data needs no token", [&] { return code(UserData("stranger|gst", strangerKey)); }, "answered"},
        {"disconnect of a device that never logged in", [&] { return code(Call(Script::kSetup, "disconnect", {{"gid", "never"}})); }, "0111"},
        {"a balance choice from a device that never logged in", [&] { return code(SetActiveBalance("never|gst", "never", "guest")); }, "0111"},
        {"the chat under another player's name", [&] { return chat(strangerKey, "stranger|gst", "Ada"); }, "BAD_PARAMETER"},
        {"the chat under an administrator's name", [&] { return chat(strangerKey, "stranger|gst", "Admin"); }, "BAD_PARAMETER"},
        {"the chat under the account's own first name", [&] {
             return chat(strangerKey, "stranger|gst", std::string(Store().Find("stranger|gst")->player.at("firstName").as_string()));
         }, "authorised"},
        {"a gift from a stranger", [&] { return gift(strangerKey, "100000000000001|fb"); }, R"({"100000000000001|fb":false})"},
        {"a gift from a friend", [&] { return gift(bramKey, "100000000000001|fb"); }, R"({"100000000000001|fb":true})"},
        {"a gift to a friend's guest", [&] { return gift(bramKey, "dev|gst"); }, R"({"dev|gst":false})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.label;
}

// The latest login of an account holds its session: the device the player just connected plays,
// and the one before meets "0111" at its next call, on the game server and the round server.
TEST_F(AccountActionsTest, TheLatestLoginOfAnAccountHoldsItsSession) {
    Server::Broker::StepBrokerClock(state, 0);
    // The round server takes the session key as CSID. It works on the same state as the game
    // server, so a login made there must count here at once.
    const auto round = [&](const std::string& key, const std::string& device, const std::string& action) {
        const auto reply = Server::Broker::HandleBrokerCall(
            state, 1, action,
            {{"pv", "2"}, {"r", "15450000001234567"}, {"CSID", key}, {"udid", device}, {"gid", device}, {"json", "true"}, {"setUdid", "0"}});
        return ErrorCodeOf(boost::json::parse(reply.body).as_object());
    };
    // Logs the device in as a guest, connects that guest to the first social user and returns the
    // key of the social session. Calling it for two devices makes both claim one account.
    const auto connect = [&](const std::string& device) {
        const auto reply = Call(Script::kSetup, "changeNetwork",
                                {{"eid", device + "|gst"}, {"ak", Login(device)}, {"gid", device}, {"external_data", "local-access-token"}});
        return Text(reply.at("userAuthData").at("authKey"));
    };
    const std::string first = connect("device-a");
    ASSERT_EQ(round(first, "device-a", "getUserData"), "");
    const std::string second = connect("device-b");  // a new guest on another device connects Ada
    EXPECT_EQ(round(second, "device-b", "updateUserData"), "");
    EXPECT_EQ(round(second, "device-b", "getGameState"), "");
    // Connecting the second device ended the first key. The round server refuses it here and the
    // game server refuses it next, even though the access token sent along is valid.
    EXPECT_EQ(round(first, "device-a", "getGameState"), "0111");
    EXPECT_EQ(ErrorCodeOf(UserData("100000000000001|fb", first, "local-access-token")), "0111");
    EXPECT_EQ(ErrorCodeOf(UserData("100000000000001|fb", second, "local-access-token")), "");
    // The first device goes back to its guest only by logging in again, which takes the account back.
    EXPECT_EQ(ErrorCodeOf(Call(Script::kSetup, "disconnect", {{"gid", "device-a"}})), "0111");
    // The id names the guest, but the device was connected before, so its login opens the social
    // account again. The new key works, and the second device's key stops working in turn.
    const std::string back = Text(Call(Script::kSetup, "loadUserAuthData", {{"eid", "device-a|gst"}, {"gid", "device-a"}}).at("authKey"));
    EXPECT_EQ(round(back, "device-a", "getGameState"), "");
    EXPECT_EQ(round(second, "device-b", "getGameState"), "0111");
}

// The percentage is the rating's distance from the lower limit divided by the width of the range,
// held between 0 and 100. For level 2 with rating 175 that is (175 - 100) / (250 - 100), which
// gives 50.
TEST(LevelProgressTest, IsThePercentThroughTheLevelsRatingRange) {
    // Level 2 mixes numbers with numeric strings, and both must be read. Level 3 has a range of
    // zero width and level 4 a reversed one. The width of level 5 is 18000000000000000000, more
    // than a signed 64-bit integer can hold, so a plain subtraction would overflow.
    const auto gameData = boost::json::parse(R"({"levels": {
        "1": {"idLevels": 1, "ratingLowerLimit": 0, "ratingUpperLimit": 100},
        "2": {"idLevels": "2", "ratingLowerLimit": "100", "ratingUpperLimit": 250},
        "3": {"idLevels": 3, "ratingLowerLimit": 250, "ratingUpperLimit": 250},
        "4": {"idLevels": 4, "ratingLowerLimit": 500, "ratingUpperLimit": 400},
        "5": {"idLevels": 5, "ratingLowerLimit": -9000000000000000000, "ratingUpperLimit": 9000000000000000000}}})")
                              .as_object();
    struct Case {
        std::int64_t level, rating, percent;
    };
    // Ratings outside the range are clamped: in level 1, 150 gives 100 and -20 gives 0. Levels 3
    // and 4 give 0 instead of dividing by a useless width, as does level 6, which the table lacks.
    // Rating 0 lies in the middle of level 5 and gives 50.
    for (const Case c : {Case{1, 0, 0}, Case{1, 50, 50}, Case{1, 99, 99}, Case{1, 100, 100}, Case{1, 150, 100},
                         Case{1, -20, 0}, Case{2, 175, 50}, Case{3, 250, 0}, Case{4, 450, 0}, Case{6, 10, 0},
                         Case{5, 0, 50}})
        EXPECT_EQ(Server::Game::LevelProgressPercent(gameData, c.level, c.rating), c.percent)
            << "level " << c.level << ", rating " << c.rating;
    EXPECT_EQ(Server::Game::LevelProgressPercent(boost::json::object{}, 1, 50), 0);
}

TEST(AccountStoreTest, AStateFolderKeepsAccountsAndSessionsAndAnUnreadableFileIsKeptAside) {
    // The process id keeps test runs that go on at the same time out of each other's folder. It
    // can be reused, so leftovers are removed before the folder is made.
    const auto folder =
        std::filesystem::temp_directory_path() / ("heathmoor-accounts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string key;
    {
        // Each server lives in its own block, so it is gone before the file is examined or another
        // server opens the same folder.
        InProcessGameServer first(OptionsWith(3, folder));
        key = first.Login("dev");
        first.Call(Script::kGame, "setChatFont", {{"chatFont", "1"}}, key);
    }
    const auto stored = Platform::Storage::ReadFile(folder / AccountStore::kFileName);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find(key), std::string::npos);  // only a digest of the session key
    // The file may be read and written by its owner alone, which is mode 0600.
    EXPECT_EQ(
        std::filesystem::status(folder / AccountStore::kFileName).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
        InProcessGameServer second(OptionsWith(3, folder));
        // The key from the first server still opens the account after the restart, although the
        // file holds just its digest, and the chat font set there has been kept.
        const auto account = second.UserData("dev|gst", key);
        ASSERT_EQ(ErrorCodeOf(account), "") << boost::json::serialize(account);
        EXPECT_EQ(account.at("account").at("chatFont"), 1);
        EXPECT_NE(second.Login("dev"), key);  // the session count goes on, so keys never repeat
    }

    // This is valid JSON, yet the store does not accept it and starts empty. The name for the file
    // set aside is already taken, so the refused file must go to "-2" and leave the earlier one as
    // it was.
    ASSERT_TRUE(Platform::Storage::WriteFileAtomic(folder / AccountStore::kFileName,
                                                   R"({"format":1,"accounts":[]})"));
    ASSERT_TRUE(Platform::Storage::WriteFileAtomic(folder / "accounts.json.unreadable", "earlier"));
    {
        InProcessGameServer third(OptionsWith(3, folder));
        EXPECT_TRUE(third.Store().All().empty());
        third.Login("dev");
    }
    EXPECT_EQ(*Platform::Storage::ReadFile(folder / "accounts.json.unreadable"), "earlier");
    EXPECT_EQ(*Platform::Storage::ReadFile(folder / "accounts.json.unreadable-2"),
              R"({"format":1,"accounts":[]})");
    std::filesystem::remove_all(folder);
}

}  // namespace

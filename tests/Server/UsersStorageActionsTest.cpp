/*
 * Exercises the two calls through which a client reports user records and reads them back. An
 * update carries a packed map from user id to record: the caller's own record changes its account,
 * a user without an account is kept as a profile, and another player's account stays untouched.
 * The tests follow a record from the update through its reply to a later read, and look into the
 * store directly to show that refused updates changed nothing.
 */
#include "GameServerTest.h"

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;

// Two accounts exist before each test. Updates go out under the key of "dev", and "pal" is there
// as the other player whose data must be neither changed nor shown.
struct UsersStorageTest : GameServerTest {
    void SetUp() override {
        key = Login("dev");
        Login("pal");  // another player with an account here
        // Gives the other account an address, so the later check that "email" is left out of the
        // reply has something to hide.
        Store().Find("pal|gst")->player["email"] = "pal@example.org";
    }
    boost::json::object Update(const std::string& p) {
        return Call(Script::kGame, "updateUserData", {{"p", p}}, key);
    }

    std::string key;
};

TEST_F(UsersStorageTest, TheOwnRecordChangesTheAccountAndOthersAreKeptAsProfiles) {
    // One map holds the three kinds of user: the caller, a friend the server has no account for,
    // and a friend who does have one and is sent here under a false name.
    const boost::json::object users = {
        {"dev|gst",
         {{"user_type", "me"},
          {"firstName", "Guest 4711"},
          {"lastName", nullptr},
          {"sex", 0},
          {"photo", "http://pics/me.png"},
          {"gameNickname", nullptr},
          {"gameSex", 2}}},
        {"555|fb", {{"user_type", "friend"}, {"firstName", "Cora"}, {"email", nullptr}, {"sex", 1}}},
        {"pal|gst", {{"user_type", "friend"}, {"firstName", "Impostor"}}},
    };
    const auto reply = Update(EncodeUsers(users));
    ASSERT_EQ(ErrorCodeOf(reply), "") << boost::json::serialize(reply);
    ASSERT_EQ(reply.size(), 3u);
    const auto& me = reply.at("dev|gst").as_object();
    EXPECT_EQ(me.at("firstName"), "Guest 4711");
    EXPECT_TRUE(me.at("lastName").is_null());  // a null text stays null
    // The picture is sent as "photo" and answered as "photoSocial", so the names differ between
    // request and reply.
    EXPECT_EQ(me.at("photoSocial"), "http://pics/me.png");
    EXPECT_EQ(me.at("gameSex"), 2);
    EXPECT_TRUE(me.contains("powerUps"));  // the player's own record is whole
    EXPECT_EQ(reply.at("555|fb").at("idExternal"), "555|fb");
    EXPECT_EQ(reply.at("555|fb").at("firstName"), "Cora");
    const auto& pal = reply.at("pal|gst").as_object();
    // No client rewrites another player's account: the guest keeps the name it was made with.
    EXPECT_TRUE(std::string(pal.at("firstName").as_string()).starts_with("Guest"));
    // Another player's record is answered without these members, whereas the caller's own is given
    // whole.
    for (const char* member : {"email", "soundLevel", "payerInfo", "items", "uid"})
        EXPECT_FALSE(pal.contains(member)) << member;

    // Four ids are asked for and two records come back, in the order of the request. 555|fb is
    // known at this point because the update above stored it.
    const auto read =
        Call(Script::kGame, "getUsersData", {{"users", "555|fb,nobody|gst,dev|gst,555|fb"}}, key);
    ASSERT_EQ(read.size(), 2u);  // unknown users are left out, repeated ones answered once
    EXPECT_EQ(read.begin()->key(), "555|fb");
    EXPECT_EQ(read.at("dev|gst").at("firstName"), "Guest 4711");
    EXPECT_TRUE(Update(EncodeUsers({})).empty());  // an empty map is a valid update
    // An empty id between two commas makes the whole list malformed. It is not skipped the way an
    // unknown user is.
    EXPECT_EQ(ErrorCodeOf(Call(Script::kGame, "getUsersData", {{"users", "a,,b"}}, key)), "BAD_PARAMETER");
}

// A client that has just heard of a social test user (a message's sender) reports it with empty
// names; the network's own profile stays what the server answers.
TEST_F(UsersStorageTest, ASocialTestUserIsAnsweredAsTheNetworkDescribesIt) {
    // The empty first name must not replace the name the network gives. The level of 7 was not
    // sent at all, so it too comes from the network's profile.
    const boost::json::object users = {{"100000000000002|fb", {{"user_type", "friend"}, {"firstName", ""}}}};
    const auto reply = Update(EncodeUsers(users));
    ASSERT_TRUE(reply.contains("100000000000002|fb")) << boost::json::serialize(reply);
    EXPECT_EQ(reply.at("100000000000002|fb").at("firstName"), "Bram");
    EXPECT_EQ(reply.at("100000000000002|fb").at("level"), 7);
    EXPECT_FALSE(reply.at("100000000000002|fb").as_object().contains("email"));
    // Asks again through the reading call, to show that the reported empty name did not stick
    // after the update either.
    const auto read = Call(Script::kGame, "getUsersData", {{"users", "100000000000002|fb"}}, key);
    EXPECT_EQ(read.at("100000000000002|fb").at("firstName"), "Bram");
}

TEST_F(UsersStorageTest, RefusesMalformedRecordsAndChangesNothing) {
    // Files the given fields under the caller's own id, so a refusal is due to the fields and not
    // to whose record it is.
    const auto record = [](boost::json::object fields) {
        return boost::json::object{{"dev|gst", std::move(fields)}};
    };
    // 8 << 20 is 8388608 spaces, which compress to very little. The text sent is small, and the
    // refusal has to come from the size it inflates to.
    const std::string zeros(8 << 20, ' ');
    // Cutting the packed text to 12 characters leaves valid Base64, three groups of four that
    // decode to nine bytes, so the zlib stream is what ends too early. The last row claims to be
    // "me" under the id of another player, which is refused outright, while a "friend" record for
    // that id is accepted and ignored.
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64", "***"},
        {"not zlib", Platform::Codec::Base64Encode("plain text")},
        {"cut short", EncodeUsers(record({{"user_type", "me"}})).substr(0, 12)},
        {"not an object", Platform::Codec::Base64Encode(Platform::Codec::ZlibCompress("[1,2]", 6))},
        {"too large inflated", Platform::Codec::Base64Encode(Platform::Codec::ZlibCompress(zeros, 9))},
        {"no user type", EncodeUsers(record({{"firstName", "x"}}))},
        {"odd user type", EncodeUsers(record({{"user_type", "admin"}}))},
        {"number as a name", EncodeUsers(record({{"user_type", "me"}, {"firstName", 7}}))},
        {"sex out of range", EncodeUsers(record({{"user_type", "me"}, {"sex", 3}}))},
        {"record not an object", EncodeUsers({{"dev|gst", "me"}})},
        {"me of another", EncodeUsers({{"pal|gst", {{"user_type", "me"}, {"firstName", "x"}}}})},
    };
    // Reads the name from the store and returns a copy, so the values taken before the loop cannot
    // follow a later change to the account.
    const auto nameOf = [&](const char* id) { return Store().Find(id)->player.at("firstName"); };
    const boost::json::value mine = nameOf("dev|gst"), pals = nameOf("pal|gst");
    for (const auto& [label, p] : cases) {
        const auto reply = Update(p);
        EXPECT_EQ(ErrorCodeOf(reply), "BAD_PARAMETER") << label;
        EXPECT_NE(std::string(reply.at("error").at("message").as_string()).find("\"p\""), std::string::npos)
            << label;
    }
    // Several refused rows carry a new first name. Comparing after the loop shows that none of
    // them was written before its record was turned down.
    EXPECT_EQ(nameOf("dev|gst"), mine);
    EXPECT_EQ(nameOf("pal|gst"), pals);
}

}  // namespace

// The game server's side of the social network: the token exchange, the guest's switch under the
// social id its profile reply gave it, the profile its session reports before the switch, the
// connected device's next login and the way back; and the stand-in's packaged users agree with
// the server's social test users.
#include "GameServerTest.h"

#include "Platform/Storage/Resources.h"
#include "Server/Impl/Game/GameContent.h"

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;

struct SocialActionsTest : GameServerTest {
    void SetUp() override { key = Login("dev"); }
    boost::json::object Exchange(const std::string& token, const std::string& authKey, const char* getlat = "True") {
        return Call(Script::kGeneral, "graphproxy", {{"getlat", getlat}, {"sat", token}}, authKey);
    }
    boost::json::object ChangeNetwork(const std::string& eid, const std::string& token) {
        return Call(Script::kSetup, "changeNetwork", {{"eid", eid}, {"ak", key}, {"gid", "dev"}, {"external_data", token}});
    }
    std::string key;
};

TEST_F(SocialActionsTest, TheExchangeGivesALongLivedTokenForAKnownTokenAndALiveSession) {
    const auto reply = Exchange("local-access-token", key);
    ASSERT_EQ(ErrorCodeOf(reply), "");
    const std::string token(reply.at("access_token").as_string());
    EXPECT_EQ(reply.at("expires_in"), 5184000);
    EXPECT_NE(token, "local-access-token");
    // The long-lived token names the same user wherever a token is taken.
    const auto user = state.Part<Server::Game::GameContent>().SocialUser(token);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->at("id"), "100000000000001");

    EXPECT_EQ(ErrorCodeOf(Exchange("forged", key)), "INVALID_ACCESS_TOKEN");
    EXPECT_EQ(ErrorCodeOf(Exchange("local-access-token", key, "False")), "BAD_PARAMETER");
    EXPECT_EQ(ErrorCodeOf(Exchange("local-access-token", "stale")), "0111");
}

TEST_F(SocialActionsTest, TheSwitchTakesTheSocialIdOfTheTokensUserAndTheReportedProfile) {
    // The profile reply made the player "100000000000001|fb" before the switch: its report is kept.
    const boost::json::object me{{"100000000000001|fb",
                                  {{"user_type", "me"}, {"firstName", "Ada"}, {"email", "ada.heath@example.org"}}}};
    const auto kept = Call(Script::kGame, "updateUserData", {{"p", EncodeUsers(me)}}, key);
    ASSERT_EQ(ErrorCodeOf(kept), "");
    EXPECT_FALSE(kept.contains("100000000000001|fb"));
    EXPECT_EQ(Store().Find("100000000000001|fb"), nullptr);  // no account is written by the report

    // Another user's social id than the token's is refused.
    EXPECT_EQ(ErrorCodeOf(ChangeNetwork("100000000000002|fb", "local-access-token")), "0111");
    const auto connected = ChangeNetwork("100000000000001|fb", "local-access-token");
    ASSERT_EQ(ErrorCodeOf(connected), "") << boost::json::serialize(connected);
    EXPECT_EQ(connected.at("connected"), 1);
    const auto* social = Store().Find("100000000000001|fb");
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->player.at("email"), "ada.heath@example.org");

    // The device's next login is the social account, until "disconnect".
    const auto next = Call(Script::kSetup, "loadUserAuthData", {{"eid", "dev|gst"}, {"gid", "dev"}});
    EXPECT_EQ(next.at("idExternal"), "100000000000001|fb");
    EXPECT_EQ(next.at("network"), "fb");
    EXPECT_EQ(next.at("connected"), 1);
    EXPECT_EQ(ErrorCodeOf(UserData("100000000000001|fb", std::string(next.at("authKey").as_string()), "local-access-token")), "");
    ASSERT_EQ(ErrorCodeOf(Call(Script::kSetup, "disconnect", {{"gid", "dev"}})), "");
    const auto back = Call(Script::kSetup, "loadUserAuthData", {{"eid", "dev|gst"}, {"gid", "dev"}});
    EXPECT_EQ(back.at("idExternal"), "dev|gst");
    EXPECT_EQ(back.at("connected"), 0);
}

TEST_F(SocialActionsTest, FriendsInfoAnswersForTheSocialTestUsers) {
    const auto reply = Call(Script::kGame, "getFriendsInfo", {{"ids", "100000000000002|fb,404|fb"}}, key);
    ASSERT_EQ(ErrorCodeOf(reply), "");
    const auto& friends = reply.at("friends").as_object();
    ASSERT_TRUE(friends.contains("100000000000002|fb"));
    EXPECT_FALSE(friends.contains("404|fb"));
    const auto& bram = friends.at("100000000000002|fb").as_object();
    EXPECT_EQ(bram.at("firstName"), "Bram");
    EXPECT_EQ(bram.at("level"), 7);
    EXPECT_FALSE(bram.contains("email"));  // contact keys are nobody else's to see
}

TEST_F(SocialActionsTest, ThePackagedStandInAnswersAsTheServersSocialTestUsers) {
    const auto users = Server::Game::GameContent::ReadDataObject("SocialUsers.json");
    const auto text = Platform::Storage::ResourceLoader().LoadText("StandIns/SocialNetwork");
    ASSERT_TRUE(text);
    const auto packaged = boost::json::parse(*text).as_object();
    const auto& login = packaged.at("login").as_object();
    const auto& user = users.at(login.at("token").as_string()).as_object();
    EXPECT_EQ(user.at("id"), login.at("userId"));
    const auto& me = packaged.at("graph").at("/me").as_object();
    EXPECT_EQ(me.at("id"), user.at("id"));
    EXPECT_EQ(me.at("first_name"), user.at("profile").at("firstName"));
    EXPECT_EQ(me.at("email"), user.at("profile").at("email"));
    const auto& friendProfile = packaged.at("friends").at(0).as_object();
    bool found = false;
    for (const auto& [token, other] : users)
        if (other.at("id") == friendProfile.at("id")) {
            found = true;
            EXPECT_EQ(friendProfile.at("first_name"), other.at("profile").at("firstName"));
            EXPECT_EQ(friendProfile.at("email"), other.at("profile").at("email"));
        }
    EXPECT_TRUE(found);
}

}  // namespace

// A call whose reply is lost after the server ran it: the client's retry finds nothing due, so a
// bonus is granted once, and the round server answers a resent purchase as it did the first time.
#include "GameForms.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/GameAction.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/HeathmoorServer.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include <boost/json.hpp>

namespace {

using Platform::Http::EncodeForm;
using Platform::Http::FormFields;
using namespace ServerTests;
namespace Script = Server::Game::Script;

// Each test gets its own server, running inside the test process, and a logged-in guest whose
// session key is kept in key. Calls go over real HTTP, while Player() looks straight at the
// server's memory, so a test can see what a call did even when its reply never arrived. The client
// is declared after the server and is therefore destroyed first.
struct PromoBonusReplayTest : ::testing::Test {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        client->set_read_timeout(10, 0);
        const auto login = Post(Script::kSetup, "loadUserAuthData", {{"eid", "dev|gst"}, {"gid", "dev"}});
        // This checks only that some reply came back. A reply without "authKey" makes the at()
        // below throw, which fails the test too.
        ASSERT_TRUE(login);
        key = std::string(boost::json::parse(login->body).at("authKey").as_string());
    }
    // Returns the raw result and not parsed JSON, because a false result, meaning that no reply
    // was received, is one of the outcomes under test.
    httplib::Result Post(std::string_view script, const std::string& action, const FormFields& params = {},
                         const std::string& authKey = {}) {
        const std::string path = "/" + std::string(script);
        return client->Post(path.c_str(), EncodeForm(GameForm(script, action, params, authKey, "en")),
                            "application/x-www-form-urlencoded");
    }
    // Gives a reference to the live record, so a write here changes what the next call finds. It
    // relies on the login in SetUp having created the account.
    boost::json::object& Player() {
        return server.State().Part<Server::Accounts::AccountStore>().Find("dev|gst")->player;
    }

    Server::HeathmoorServer server{Server::ServerOptions{}};
    std::unique_ptr<httplib::Client> client;
    std::string key;
};

TEST_F(PromoBonusReplayTest, AReplayedCallAfterALostReplyGrantsNothingMore) {
    // The state both actions look at is written by hand, before the balance is read, so the later
    // difference in credits comes from the calls alone.
    Player()["payerInfo"] = boost::json::object{{"cnt", 1}};
    Player()["needShowReturnPromo"] = 1;
    const std::int64_t credits = Server::Game::IntOf(Player().at("credits"));
    for (const char* action : {"rewards_first_buy", "promoReturn"}) {
        SCOPED_TRACE(action);
        // The fault is armed anew for each action and hits one call only: the first call loses its
        // reply, the replay right after it gets through.
        const auto fault = client->Post("/_test/fault", EncodeForm({{"action", action}, {"handled", "1"}, {"drop", "1"}}),
                                        "application/x-www-form-urlencoded");
        ASSERT_TRUE(fault);
        ASSERT_EQ(fault->status, 200) << fault->body;
        EXPECT_FALSE(Post(Script::kGame, action, {}, key));  // ran, its reply cut
        const auto replay = Post(Script::kGame, action, {}, key);
        ASSERT_TRUE(replay);
        // The replay must be answered normally, with a bare JSON false for "nothing due", and not
        // with an error.
        EXPECT_EQ(replay->body, "false");
    }
    // The hot deal's 11 tickets once (no return reward is served here).
    EXPECT_EQ(Server::Game::IntOf(Player().at("credits")), credits + 11);
    // The flag set to 1 above is used up even though this promo added no credits.
    EXPECT_EQ(Server::Game::IntOf(Player().at("needShowReturnPromo")), 0);
}

TEST_F(PromoBonusReplayTest, AHandledDropOnTheRoundServerRunsTheCallAndItsResendIsAnsweredAlike) {
    const auto fault = client->Post("/_test/fault", EncodeForm({{"action", "getCards"}, {"handled", "1"}, {"drop", "1"}}),
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(fault);
    ASSERT_EQ(fault->status, 200) << fault->body;
    const std::int64_t credits = Server::Game::IntOf(Player().at("credits"));
    // The path is built once and used for both requests, so the resend repeats every field, "r"
    // included.
    const std::string path = "/broker/1/getCards?" + EncodeForm({{"pv", "2"},
                                                                  {"r", "15450000000000001"},
                                                                  {"CSID", key},
                                                                  {"udid", "dev"},
                                                                  {"gid", "dev"},
                                                                  {"json", "true"},
                                                                  {"hallId", "1"},
                                                                  {"cardsCount", "1"},
                                                                  {"roomId", "-1"},
                                                                  {"bet", "1"}});
    const auto lost = client->Get(path.c_str());
    // No reply, another status and an empty body all count as lost; only a usable answer would
    // fail here.
    EXPECT_FALSE(lost && lost->status == 200 && !lost->body.empty());
    EXPECT_EQ(Server::Game::IntOf(Player().at("credits")), credits - 2);  // bought before the cut

    const auto resent = client->Get(path.c_str());
    ASSERT_TRUE(resent);
    const auto cards = boost::json::parse(resent->body).as_object();
    ASSERT_TRUE(cards.contains("cards")) << resent->body;
    EXPECT_EQ(cards.at("cards").as_object().size(), 1u);
    // One card at bet 1 costs 2. From a balance of 100, the lost call leaves 98 and the resend
    // must leave 98 too; 96 would mean that the card was bought twice.
    EXPECT_EQ(Server::Game::IntOf(Player().at("credits")), credits - 2);
}

}  // namespace

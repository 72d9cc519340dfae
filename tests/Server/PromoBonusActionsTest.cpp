// The promotion bonus calls of the game server: the hot deal bonus after a purchase, once, and the
// return reward while it is due; replays and refusals change nothing.
#include "GameServerTest.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/PromoCatalogue.h"

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;
namespace json = boost::json;

// One guest whose account the tests edit directly to make a bonus due. They then call the action
// and compare credits and boosters before and after. No promotion is served at the start, so a
// test that needs one sets it itself.
struct PromoBonusActionsTest : GameServerTest {
    void SetUp() override { key = Login("dev"); }
    // The plain reply of the action.
    std::string Plain(const std::string& action, const std::string& authKey) {
        const auto reply = router.Handle(Script::kGame, GameForm(Script::kGame, action, {}, authKey, "en"));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.body;
    }
    // Refers to the live object in the store, so writing through it changes what the next call
    // sees.
    json::object& Player() { return Store().Find("dev|gst")->player; }
    std::int64_t Credits() { return Server::Game::IntOf(Player().at("credits")); }
    // The amount of the booster in "powerUps" (0 when absent).
    std::int64_t Booster(const std::string& code) {
        const auto* owned = Player().if_contains("powerUps");
        if (!owned || !owned->is_object()) return 0;
        for (const auto& [id, record] : owned->get_object())
            if (Server::Game::TextOf(record.as_object(), "code") == code)
                return Server::Game::IntOf(record.at("amount"));
        return 0;
    }
    // Replaces the whole "payerInfo" object and stands in for a purchase, with no payment call
    // made.
    void SetPayerCount(std::int64_t count) { Player()["payerInfo"] = json::object{{"cnt", count}}; }

    std::string key;
};

// The bonus depends on two things: a purchase count above zero and no earlier grant. The grant is
// recorded in "hotDealBonusTaken", so a count of 2 doesn't open it again.
TEST_F(PromoBonusActionsTest, TheHotDealBonusIsGrantedOnceAndOnlyAfterAPurchase) {
    const std::int64_t credits = Credits();
    const std::int64_t daubs = Booster("single_daub");
    // Refusal here is a plain false, not an error, and the balance stays as it was.
    EXPECT_EQ(Plain("rewards_first_buy", key), "false");  // no purchase yet
    EXPECT_EQ(Credits(), credits);

    SetPayerCount(1);
    EXPECT_EQ(Plain("rewards_first_buy", key), "true");  // nothing served: the popup's bonus
    EXPECT_EQ(Credits(), credits + 11);
    EXPECT_EQ(Booster("single_daub"), daubs + 10);
    // A replay, or a later purchase, grants nothing more.
    EXPECT_EQ(Plain("rewards_first_buy", key), "false");
    SetPayerCount(2);
    EXPECT_EQ(Plain("rewards_first_buy", key), "false");
    EXPECT_EQ(Credits(), credits + 11);
    EXPECT_EQ(Booster("single_daub"), daubs + 10);
    // Saved through the account store.
    EXPECT_EQ(Server::Game::IntOf(Store().Find("dev|gst")->player.at("hotDealBonusTaken")), 1);
}

// A bonus named in the served promotion takes the place of the default: 40 credits and 3 boosters
// are granted here instead of 11 and 10.
TEST_F(PromoBonusActionsTest, TheServedHotDealNamesItsBonus) {
    auto& promos = state.Part<Server::Game::PromoCatalogue>();
    ASSERT_TRUE(promos.ServePreset("rewards_collect_first_buy"));
    // This is a copy, so the edit takes effect only when Serve hands it back.
    auto served = promos.Served();
    // The settings are JSON text inside a string, not a nested object. "boosters" is paid out as
    // "single_daub".
    served["rewards_collect_first_buy"].as_object()["custom_settings"] = R"({"bonus":{"credits":40,"boosters":3}})";
    promos.Serve(served);
    const std::int64_t credits = Credits();
    const std::int64_t daubs = Booster("single_daub");
    SetPayerCount(1);
    EXPECT_EQ(Plain("rewards_first_buy", key), "true");
    EXPECT_EQ(Credits(), credits + 40);
    EXPECT_EQ(Booster("single_daub"), daubs + 3);
}

TEST_F(PromoBonusActionsTest, TheReturnRewardIsGrantedWhileItIsDue) {
    ASSERT_TRUE(state.Part<Server::Game::PromoCatalogue>().ServePreset("all"));
    const std::int64_t credits = Credits();
    const std::int64_t daubs = Booster("single_daub");
    const std::int64_t xp = Booster("double_xp");
    EXPECT_EQ(Plain("promoReturn", key), "false");  // a new guest is not due
    // The flag alone makes the reward due for this guest. The grant sets it back to 0, which is
    // why the repeated call below answers false.
    Player()["needShowReturnPromo"] = 1;
    EXPECT_EQ(Plain("promoReturn", key), "true");
    EXPECT_EQ(Credits(), credits + 100);
    EXPECT_EQ(Booster("single_daub"), daubs + 2);
    EXPECT_EQ(Booster("double_xp"), xp + 1);
    EXPECT_EQ(Server::Game::IntOf(Player().at("needShowReturnPromo")), 0);
    EXPECT_EQ(Plain("promoReturn", key), "false");
    EXPECT_EQ(Credits(), credits + 100);
}

TEST_F(PromoBonusActionsTest, BothNeedASession) {
    // Both bonuses are made due first, so the missing session is the one reason left to refuse.
    SetPayerCount(1);
    Player()["needShowReturnPromo"] = 1;
    const std::int64_t credits = Credits();
    for (const char* action : {"rewards_first_buy", "promoReturn"}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(ErrorCodeOf(json::parse(Plain(action, "nope")).as_object()), "0111");
    }
    // One check after the loop covers both actions, since a grant by either would have raised the
    // credits.
    EXPECT_EQ(Credits(), credits);
}

}  // namespace

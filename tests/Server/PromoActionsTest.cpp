// The promotion calls of the game server on a set clock: the history they keep and answer, the
// refusals, and the served promotions a test asks for.
#include "GameServerTest.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/PromoCatalogue.h"

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;
namespace json = boost::json;

// A fixed start time lets the tests compare stored dates exactly, such as kNow + 60 after one step
// of the clock.
constexpr std::int64_t kNow = 1546862400;

// Serves the whole promotion set and logs in one guest. The order of work in a test is a promotion
// call, then a look at its reply and at the history kept in the account store.
struct PromoActionsTest : GameServerTest {
    void SetUp() override {
        // Reads the field at each call, so a test moves the server's time by changing it.
        state.Part<Server::Game::GameContent>().SetClock([this] { return now; });
        // Codes that aren't served are refused with UNKNOWN_PROMO, so without this the calls below
        // would fail.
        state.Part<Server::Game::PromoCatalogue>().ServePreset("all");
        key = Login("dev");
    }
    json::object Promo(const std::string& action, const std::string& code) {
        return Call(Script::kGame, action, {{"promoCode", code}}, key);
    }
    // Returns a copy taken from the store. The key must be present, which holds for a new account
    // too: its history is an empty object.
    json::object History() { return Store().Find("dev|gst")->player.at("promosHistory").as_object(); }

    std::int64_t now = kNow;
    std::string key;
};

// Runs the three calls over two codes. Showing a promotion twice gives "showCount" 2 and the later
// date, and a call for one code leaves the other code's record as it was.
TEST_F(PromoActionsTest, TheCallsCountIntoTheAccountsHistoryAndAnswerTheWholeMap) {
    auto reply = Promo("promoForUserShowed", "exclusive_starter_pack");
    ASSERT_EQ(ErrorCodeOf(reply), "") << json::serialize(reply);
    EXPECT_EQ(reply.at("exclusive_starter_pack").at("showCount"), 1);
    EXPECT_EQ(reply.at("exclusive_starter_pack").at("last_showed_date"), kNow);
    // The completion date is left out until the first completion, while the counters are present
    // from the start, as the "showCount" of 0 for "rate_us" shows below.
    EXPECT_FALSE(reply.at("exclusive_starter_pack").as_object().contains("last_completed_date"));

    now += 60;
    Promo("promoForUserShowed", "exclusive_starter_pack");
    reply = Promo("promoForUserCompleted", "rate_us");
    EXPECT_EQ(reply.size(), 2u);  // the whole map, both codes
    EXPECT_EQ(reply.at("exclusive_starter_pack").at("showCount"), 2);
    EXPECT_EQ(reply.at("exclusive_starter_pack").at("last_showed_date"), kNow + 60);
    EXPECT_EQ(reply.at("rate_us").at("completeCount"), 1);
    EXPECT_EQ(reply.at("rate_us").at("last_completed_date"), kNow + 60);
    EXPECT_EQ(reply.at("rate_us").at("showCount"), 0);

    reply = Promo("promoDontShowAgain", "rate_us");
    EXPECT_EQ(reply.at("rate_us").at("dontShowAgain"), 1);
    // What was answered must equal what the store holds, not only the changed entry.
    EXPECT_EQ(History(), reply);
    // The account call carries the same history.
    const std::string user = json::serialize(UserData("dev|gst", key));
    // Compares serialized text, so the account call must give the same keys in the same order.
    EXPECT_NE(user.find(R"("promosHistory":)" + json::serialize(reply)), std::string::npos) << user;
}

TEST_F(PromoActionsTest, RefusedCallsChangeNothing) {
    struct Case {
        const char* name;
        // A callable delays each call until the loop runs it, so its error and the history can be
        // checked together.
        std::function<json::object()> call;
        std::string code;
    };
    const Case cases[] = {
        {"an unknown code", [&] { return Promo("promoForUserShowed", "no_such_promo"); }, "UNKNOWN_PROMO"},
        {"an empty code", [&] { return Promo("promoForUserCompleted", ""); }, "UNKNOWN_PROMO"},
        {"no session", [&] { return Call(Script::kGame, "promoForUserShowed", {{"promoCode", "rate_us"}}, "nope"); },
         "0111"},
        {"no promoCode", [&] { return Call(Script::kGame, "promoDontShowAgain", {}, key); }, "MISSING_PARAMETER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorCodeOf(c.call()), c.code);
        // Checked after each case, so a refused call that still wrote an entry is reported under
        // its own name.
        EXPECT_TRUE(History().empty());
    }
    // A code that is defined but not served now is refused too.
    state.Part<Server::Game::PromoCatalogue>().ServePreset("rate_us");
    EXPECT_EQ(ErrorCodeOf(Promo("promoForUserShowed", "exclusive_starter_pack")), "UNKNOWN_PROMO");
    EXPECT_EQ(ErrorCodeOf(Promo("promoForUserShowed", "rate_us")), "");
}

TEST_F(PromoActionsTest, TheGameDataServesWhatTheTestAskedFor) {
    // Asks the server anew at each use, so it sees the catalogue as it stands after the latest
    // change. The call passes no session key.
    auto promos = [&] {
        return Call(Script::kSetup, "getGameData", {{"gdv", ""}, {"tv", "tv001"}}).at("gameData").at("promos").as_object();
    };
    EXPECT_EQ(promos().size(), 15u);
    auto& catalogue = state.Part<Server::Game::PromoCatalogue>();
    EXPECT_TRUE(catalogue.ServePreset("first_time_buyer_special"));
    ASSERT_EQ(promos().size(), 1u);
    EXPECT_EQ(promos().begin()->value().at("code"), "first_time_buyer_special");
    // An unknown preset returns false and leaves the one served before in place.
    EXPECT_FALSE(catalogue.ServePreset("nope"));
    EXPECT_EQ(promos().size(), 1u);
    // Serve replaces the whole map, so "x" becomes the first entry instead of joining the earlier
    // promotion.
    catalogue.Serve(json::object{{"x", json::object{{"code", "x"}}}});
    EXPECT_EQ(promos().begin()->value().at("code"), "x");
    // Reseeding drops what the test served, leaving no promotions at all.
    state.Reseed();
    EXPECT_TRUE(promos().empty());
}

}  // namespace

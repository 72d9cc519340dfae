// The bonus calls: each bonus once per interval on the server's clock, the wheel's draw and pay,
// and the chest.
#include "GameServerTest.h"
#include "Server/Impl/Game/GameContent.h"

#include <fstream>
#include <regex>

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;
using Server::Game::GameContent;
using Server::Game::IntOf;

// Plays the bonus calls against a clock the test owns: SetUp hands the game content a function
// that reads `now`, and a test moves time by adding to that field. The plain calls answer "1" or
// "0" as text and go to the router directly; the wheel and the chest answer JSON through Call. The
// replies are then compared with the player object in the account store, where the credits and the
// time of the last bonus are kept.
struct BonusActionsTest : GameServerTest {
    void SetUp() override {
        // The function holds `this` and reads `now` at each call, so a later change takes effect
        // at once. It is set before Login so that the sign-in already runs with it.
        state.Part<GameContent>().SetClock([this] { return now; });
        key = Login("dev");
    }
    // A bonus call's plain reply text.
    std::string Plain(const std::string& action) {
        const auto reply = router.Handle(Script::kGame, GameForm(Script::kGame, action, {}, key, "en"));
        EXPECT_EQ(reply.contentType.rfind("text/plain", 0), 0u) << reply.body;
        return reply.body;
    }
    boost::json::object Game(const std::string& action) { return Call(Script::kGame, action, {}, key); }
    boost::json::object& Player() { return Store().Find("dev|gst")->player; }
    std::int64_t Credits() { return IntOf(Player().at("credits")); }

    std::int64_t now = 1'700'000'000;
    std::string key;
};

TEST_F(BonusActionsTest, EachBonusIsTakenOncePerInterval) {
    struct Case {
        const char* action;
        const char* timeKey;
        std::int64_t interval;
    };
    for (const Case& c : {Case{"collect_bonus_daily", "lastDailyBonusTime", 20 * 3600},
                          Case{"collect_bonus_3_hours", "last3HoursBonusTime", 3 * 3600}}) {
        SCOPED_TRACE(c.action);
        const auto before = Credits();
        EXPECT_EQ(Plain(c.action), "1");
        const auto paid = Credits() - before;
        EXPECT_GT(paid, 0);
        EXPECT_EQ(IntOf(Player().at(c.timeKey)), now);
        // One second short of the interval is still refused and the full interval is enough: for
        // the daily bonus 71,999 seconds answer "0" and 72,000 answer "1".
        now += c.interval - 1;
        EXPECT_EQ(Plain(c.action), "0");
        EXPECT_EQ(Credits(), before + paid);
        now += 1;
        EXPECT_EQ(Plain(c.action), "1");
        EXPECT_EQ(Credits(), before + 2 * paid);
    }
}

TEST_F(BonusActionsTest, TheDailyRunGoesOnUnderFortyEightHours) {
    EXPECT_EQ(Plain("collect_bonus_daily"), "1");
    EXPECT_EQ(IntOf(Player().at("dailyBonusCount")), 1);
    now += 47 * 3600;
    EXPECT_EQ(Plain("collect_bonus_daily"), "1");
    EXPECT_EQ(IntOf(Player().at("dailyBonusCount")), 2);
    // Exactly 48 hours is already too long, so the run starts again at 1, while the 47 hours above
    // made it 2.
    now += 48 * 3600;
    EXPECT_EQ(Plain("collect_bonus_daily"), "1");
    EXPECT_EQ(IntOf(Player().at("dailyBonusCount")), 1);
}

TEST_F(BonusActionsTest, ASpinPaysItsSlotAndTheReturnBonusAndTakesTheDailyBonus) {
    const auto data = state.Part<GameContent>().GameData();
    const auto before = Credits();
    const auto spin = Game("spinWheel");
    ASSERT_EQ(ErrorCodeOf(spin), "") << boost::json::serialize(spin);
    const auto& daily = spin.at("daily").as_object();
    const auto slot = IntOf(daily.at("slotNum"));
    const auto& sector = data.at("wheel").at(std::to_string(slot)).as_object();
    // A sector with chance 0 may not be drawn.
    EXPECT_GT(IntOf(sector.at("chance")), 0);
    EXPECT_EQ(daily.at("code"), "ticket_win");
    EXPECT_EQ(IntOf(daily.at("reward")), IntOf(sector.at("reward")));
    EXPECT_EQ(IntOf(spin.at("returnBonus")), IntOf(data.at("returnBonus").at("day1")));
    EXPECT_EQ(IntOf(spin.at("friend")), 0);
    EXPECT_EQ(Credits(), before + IntOf(daily.at("reward")) + IntOf(spin.at("returnBonus")));
    EXPECT_EQ(IntOf(Player().at("lastDailyBonusTime")), now);

    // The spin and the plain daily call share lastDailyBonusTime, so one spin shuts both until 20
    // hours have passed; each refuses in its own form.
    EXPECT_EQ(ErrorCodeOf(Game("spinWheel")), "BONUS_NOT_READY");
    EXPECT_EQ(Plain("collect_bonus_daily"), "0");
    EXPECT_EQ(Credits(), before + IntOf(daily.at("reward")) + IntOf(spin.at("returnBonus")));

    now += 20 * 3600;
    const auto second = Game("spinWheel");
    EXPECT_EQ(IntOf(second.at("returnBonus")), IntOf(data.at("returnBonus").at("day2")));
}

// What each bonus popup says it pays, against what the server pays. The time bonus popups show
// the packaged English term; the wheel shows each sector's served reward.
TEST_F(BonusActionsTest, EachBonusPaysWhatItsPopupSays) {
    std::ifstream file(std::string(HEATHMOOR_SOURCE_DIR) + "/data/Localization/en.json");
    const auto terms = boost::json::parse(std::string(std::istreambuf_iterator<char>(file), {})).as_object();
    const std::string term(terms.at("4_TICKETS").as_string());
    std::smatch amount;
    // The first run of digits is the amount, so "25 tickets" would give 25. The match points into
    // `term`, which has to outlive it.
    ASSERT_TRUE(std::regex_search(term, amount, std::regex("[0-9]+"))) << term;
    const std::int64_t said = std::stoll(amount.str());
    for (const char* action : {"collect_bonus_3_hours", "collect_bonus_daily"}) {
        const auto before = Credits();
        EXPECT_EQ(Plain(action), "1");
        EXPECT_EQ(Credits() - before, said) << action << " against \"" << term << "\"";
    }

    const auto wheel = state.Part<GameContent>().GameData().at("wheel").as_object();
    for (int spin = 0; spin < 20; ++spin) {
        now += 20 * 3600;
        const auto before = Credits();
        const auto reply = Game("spinWheel");
        ASSERT_EQ(ErrorCodeOf(reply), "") << boost::json::serialize(reply);
        const auto slot = IntOf(reply.at("daily").at("slotNum"));
        const auto shown = IntOf(wheel.at(std::to_string(slot)).at("reward"));
        // The return bonus is paid on top of the sector, so it is taken off first and the sector's
        // own reward is left.
        EXPECT_EQ(Credits() - before - IntOf(reply.at("returnBonus")), shown) << "sector " << slot;
    }
}

TEST_F(BonusActionsTest, AFullChestGivesUpTenPiecesForCreditsAndBoosters) {
    EXPECT_EQ(ErrorCodeOf(Game("openChest")), "CHEST_NOT_FULL");
    // 12 pieces put in by hand: opening takes 10 and leaves 2, which is too few for a second
    // chest.
    Player()["items"].as_object()["31"] = {{"id", 31}, {"amount", 12}, {"subcode", "chest"}};
    const auto before = Credits();
    const auto chest = Game("openChest");
    ASSERT_EQ(ErrorCodeOf(chest), "") << boost::json::serialize(chest);
    EXPECT_EQ(Credits(), before + IntOf(chest.at("credits")));
    const auto& boosters = chest.at("boosters").as_object();
    EXPECT_GE(boosters.size(), 1u);
    EXPECT_LE(boosters.size(), 2u);
    for (const auto& [code, amount] : boosters) {
        bool held = false;
        // The chest names boosters by code but the player's are keyed by id, so the records are
        // searched. At least the amount is asked for, since some may have been held before.
        for (const auto& [id, record] : Player().at("powerUps").as_object())
            held = held || (record.at("code") == code && IntOf(record.at("amount")) >= IntOf(amount));
        EXPECT_TRUE(held) << code;
    }
    EXPECT_EQ(IntOf(Player().at("items").at("31").at("amount")), 2);
    EXPECT_EQ(ErrorCodeOf(Game("openChest")), "CHEST_NOT_FULL");
}

TEST_F(BonusActionsTest, EveryBonusCallNeedsALiveSession) {
    // Replaces the key SetUp got. A refusal is a JSON envelope even for the two calls that
    // otherwise answer plain text, which is why Game is used for all four.
    key = "stale";
    for (const char* action : {"collect_bonus_daily", "collect_bonus_3_hours", "spinWheel", "openChest"})
        EXPECT_EQ(ErrorCodeOf(Game(action)), "0111") << action;
}

}  // namespace

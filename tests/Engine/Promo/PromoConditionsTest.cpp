// The twelve promotion conditions and the active window's time left, one table per condition,
// each case on a fresh promotion "p" (passing everything for a level 5 player without history)
// with what the case changes.
#include "PromoTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace PromoTesting;
using Engine::Users::PayerInfoData;
using Engine::Users::PayerStatus;

// Tests the conditions one bit at a time. For each case Run() calls Reset(), which puts the
// promotion, the player and the clock back to a known state, then lets the case change them, then
// asks for the single bit. The cases come from small builder lambdas that return a function taking
// the fixture, so their changes happen after the reset and not while the table is built. That
// order matters, because history times are given as seconds before the clock's current time.
// "other" is listed once in SetUp and stays listed beside "p" for the compatibility cases.
class PromoConditionsTest : public PromoFixture {
public:
    // An arrange of {} is an empty std::function and means the promotion just as Reset() leaves
    // it.
    struct Case {
        const char* name;
        std::function<void(PromoConditionsTest&)> arrange;
        bool passes;
    };
    void SetUp() override {
        PromoFixture::SetUp();
        Listed("other");
    }
    // The empty history map makes "p" a promotion never shown to this player. The clock starts on
    // a Saturday, 7 March 2026, at 10:00 UTC; cases that need another time set it themselves.
    void Reset() {
        Listed("p");
        player->SetPromosHistory(std::make_shared<Engine::Users::PromosHistoryMap>());
        player->SetLevel(5);
        player->SetDaysAfterInstall(3);
        player->SetPayerInfo(PayerInfoData{});
        clock->now = DateTime(2026, 3, 7, 10, 0, 0, Platform::DateTimeKind::Utc);
    }
    void Run(std::int32_t bit, std::initializer_list<Case> cases, const std::string& place = "lobby") {
        for (const Case& c : cases) {
            // The cases share one EXPECT line, so the trace is what tells which of them failed.
            SCOPED_TRACE(c.name);
            Reset();
            // Calling an empty std::function throws, hence the test before the call.
            if (c.arrange) c.arrange(*this);
            EXPECT_EQ(Passes("p", bit, place), c.passes);
        }
    }
    // Lists "p" again under the same code, so the change works on a fresh record and not on top of
    // an earlier change.
    void Change(const std::function<void(PromoData&)>& change) { Listed("p", change); }
};

TEST_F(PromoConditionsTest, AnUnlistedCodeGetsNoBitAndKeepsItsTimeLeft) {
    auto query = std::make_shared<PromoConditionNotice>();
    // A new query already names the lobby and tests the full set of conditions; the tests here
    // narrow it through Ask() and Passes().
    EXPECT_EQ(query->PlaceToShow, "lobby");
    EXPECT_EQ(query->CheckConditionsMask, PromoCondition::All);
    query->PromoCode = "absent";
    // A value other than zero, so that leaving the field alone can be told from writing "no time
    // left" into it.
    query->ActiveTimeLeft = TimeSpan::FromSeconds(42);
    facade->SendNotice(Engine::Promo::PromoNoticeKey::CheckPromoConditions, query);
    // CheckConditionsMask is the question and ConditionsMask the answer: for an unlisted code no
    // bit is granted.
    EXPECT_EQ(query->ConditionsMask, 0);
    EXPECT_EQ(query->ActiveTimeLeft, TimeSpan::FromSeconds(42));
    // A query without a code goes the same way as one with an unlisted code.
    query->PromoCode.reset();
    facade->SendNotice(Engine::Promo::PromoNoticeKey::CheckPromoConditions, query);
    EXPECT_EQ(query->ConditionsMask, 0);
}

TEST_F(PromoConditionsTest, AFreshPromotionPassesAllAndAnUntestedBitStaysClear) {
    Reset();
    EXPECT_EQ(Ask("p")->ConditionsMask, PromoCondition::All);
    // 129 is 128 + 1, two conditions. "p" would pass the others too, but a bit that was not asked
    // for stays clear in the answer.
    EXPECT_EQ(Ask("p", 129)->ConditionsMask, 129);
    EXPECT_EQ(Ask("p", 0)->ConditionsMask, 0);
}

TEST_F(PromoConditionsTest, Audience) {
    // The returned function runs after this lambda has ended, so it holds the codes by value; the
    // inner one is used during Change() and may refer to them.
    auto audience = [](std::vector<std::string> codes) {
        return [codes](PromoConditionsTest& t) { t.Change([&](PromoData& p) { p.Audience = Texts(codes); }); };
    };
    // Starts from a default PayerInfoData, so the case differs from a new player just in the field
    // that set() touches.
    auto payer = [](std::vector<std::string> codes, std::function<void(PayerInfoData&)> set) {
        return [codes, set](PromoConditionsTest& t) {
            t.Change([&](PromoData& p) { p.Audience = Texts(codes); });
            PayerInfoData info;
            set(info);
            t.player->SetPayerInfo(info);
        };
    };
    // One matching code is enough. An empty or null list matches nobody, unlike the weekdays,
    // where an empty list lets the promotion through. Codes are compared character for character,
    // so " all" with its leading space fails.
    Run(PromoCondition::Audience,
        {{"all", audience({"all"}), true},
         {"empty list", audience({}), false},
         {"no list", [](PromoConditionsTest& t) { t.Change([](PromoData& p) { p.Audience = nullptr; }); }, false},
         {"not_payer for a new player", audience({"not_payer"}), true},
         {"active_payer for a new player", audience({"active_payer"}), false},
         {"any one of them", audience({"spend_high", "not_payer"}), true},
         {"codes compare exactly", audience({"All", " all"}), false},
         {"active payer", payer({"active_payer"}, [](PayerInfoData& i) { i.Status = PayerStatus::ActivePayer; }), true},
         {"not active payer",
          payer({"not_active_payer"}, [](PayerInfoData& i) { i.Status = PayerStatus::NotActivePayer; }), true},
         {"not_payer after a purchase",
          payer({"not_payer"}, [](PayerInfoData& i) { i.Status = PayerStatus::ActivePayer; }), false},
         {"a flag", payer({"pur_cnt_2_3"}, [](PayerInfoData& i) { i.PurCnt23 = true; }), true},
         {"another flag", payer({"pur_cnt_1"}, [](PayerInfoData& i) { i.PurCnt23 = true; }), false},
         {"predict_not_spend", payer({"predict_not_spend"}, [](PayerInfoData& i) { i.PredictNotSpend = true; }),
          true}});
}

TEST_F(PromoConditionsTest, Compatibility) {
    auto incompatible = [](std::vector<std::string> codes) {
        return [codes](PromoConditionsTest& t) { t.Change([&](PromoData& p) { p.Incompatibility = Texts(codes); }); };
    };
    // "other" is listed by SetUp and "gone" is not. Being listed is what counts, and one such code
    // in the list is enough to fail.
    Run(PromoCondition::Compatibility, {{"none", incompatible({}), true},
                                        {"an unlisted code", incompatible({"gone"}), true},
                                        // even though "other" itself may never show
                                        {"a listed code", incompatible({"gone", "other"}), false}});
}

TEST_F(PromoConditionsTest, CompleteCount) {
    // With history false the player has no entry for "p" at all, which is not the same as an entry
    // with 0 completions.
    auto limit = [](std::int32_t max, std::int32_t done, bool history = true) {
        return [=](PromoConditionsTest& t) {
            t.Change([&](PromoData& p) { p.MaxCompleteCount = max; });
            if (history) t.History("p", Seconds(10000), Seconds(10000), done);
        };
    };
    // An entry passes while its count is below the limit: 2 < 3 passes, 3 < 3 does not, and
    // neither does 0 < 0. Without an entry there is nothing to compare, so even a limit of 0
    // passes; -1 means no limit.
    Run(PromoCondition::CompleteCount, {{"0 without history", limit(0, 0, false), true},
                                        {"0 with history", limit(0, 0), false},
                                        {"3 with 2 done", limit(3, 2), true},
                                        {"3 with 3 done", limit(3, 3), false},
                                        {"-1 with many done", limit(-1, 99), true}});
}

TEST_F(PromoConditionsTest, CompleteFrequency) {
    // The showing is fixed at 5000 s ago, so the cases vary the completion time alone.
    auto completed = [](double ago) { return [=](PromoConditionsTest& t) { t.History("p", Seconds(5000), Seconds(ago)); }; };
    // 15 minutes are 900 s and more than that must have passed: 900 fails, 901 passes. An entry
    // that was never completed counts from the epoch, which is long enough ago.
    Run(PromoCondition::CompleteFrequency, {{"without history", {}, true},
                                            {"exactly 15 minutes ago", completed(900), false},
                                            {"15 minutes and a second ago", completed(901), true},
                                            {"never completed (the epoch)",
                                             [](PromoConditionsTest& t) { t.History("p", Seconds(60)); }, true}});
}

// The game's rule in these tests: a promotion of priority 13 is refused.
std::vector<std::string> asked;
// Answers by writing into the shared notice, which the condition reads back afterwards. The
// command is bound by its type, so the test has no object to question; the codes it was asked
// about go into the variable outside. CustomCondition arrives as true, so a promotion passes
// unless the game refuses it.
struct Refuse : Quillon::Patterns::CustomCommand<std::shared_ptr<Engine::Promo::PromoCustomConditionNotice>> {
    void Execute(const std::shared_ptr<Engine::Promo::PromoCustomConditionNotice>& notice) override {
        asked.push_back(notice->Data.Code.value_or("?"));
        EXPECT_TRUE(notice->CustomCondition);
        notice->CustomCondition = notice->Data.Priority != 13;
    }
};

TEST_F(PromoConditionsTest, CustomAsksTheGameOnlyWhenTested) {
    // Has to run before the binding below: with no command on the key the preset true remains.
    Run(PromoCondition::Custom, {{"nobody answers", {}, true}});
    facade->BindCommand<Refuse>(Engine::Promo::PromoNoticeKey::CheckCustomConditionPromo);
    Run(PromoCondition::Custom,
        {{"the game passes it", {}, true},
         {"the game refuses it", [](PromoConditionsTest& t) { t.Change([](PromoData& p) { p.Priority = 13; }); }, false}});
    // Two cases ran after the binding, so two codes; the case before it left none.
    EXPECT_EQ(asked, (std::vector<std::string>{"p", "p"}));
    Reset();
    EXPECT_EQ(Ask("p", 129)->ConditionsMask, 129);
    EXPECT_EQ(asked.size(), 2u);  // mask 129 asks no custom rule
}

TEST_F(PromoConditionsTest, DaysAfterInstallAndLevel) {
    // Sets the same interval and the same value for level and for days after install, so one table
    // serves both conditions.
    auto interval = [](std::u16string brackets, std::int32_t from, std::int32_t to, std::int32_t value) {
        return [=](PromoConditionsTest& t) {
            t.Change([&](PromoData& p) {
                p.LevelLeftBracket = p.DaysAfterInstallLeftBracket = brackets[0];
                p.LevelRightBracket = p.DaysAfterInstallRightBracket = brackets[1];
                p.LevelFrom = p.DaysAfterInstallFrom = from;
                p.LevelTo = p.DaysAfterInstallTo = to;
            });
            t.player->SetLevel(value);
            t.player->SetDaysAfterInstall(value);
        };
    };
    // A square bracket includes its bound and a round one leaves it out: 1 passes [1,10] and fails
    // (1,10). The upper bound 32767 is what the list reads for "~". Two zero characters are not
    // square, so both bounds are left out and 0 does not lie between 0 and 0. They are built with
    // a count because a literal would end at its first zero character.
    for (const std::int32_t bit : {PromoCondition::Level, PromoCondition::DaysAfterInstall}) {
        SCOPED_TRACE(bit);
        Run(bit, {{"[1,10] at 1", interval(u"[]", 1, 10, 1), true},
                  {"[1,10] at 10", interval(u"[]", 1, 10, 10), true},
                  {"[1,10] at 0", interval(u"[]", 1, 10, 0), false},
                  {"[1,10] at 11", interval(u"[]", 1, 10, 11), false},
                  {"(1,10) at 2", interval(u"()", 1, 10, 2), true},
                  {"(1,10) at 9", interval(u"()", 1, 10, 9), true},
                  {"(1,10) at 1", interval(u"()", 1, 10, 1), false},
                  {"(1,10) at 10", interval(u"()", 1, 10, 10), false},
                  {"[3,~] at 32767", interval(u"[]", 3, 32767, 32767), true},
                  {"[3,~] at 3", interval(u"[]", 3, 32767, 3), true},
                  {"no interval (0,0 exclusive) at 0", interval(std::u16string(2, u'\0'), 0, 0, 0), false}});
    }
}

TEST_F(PromoConditionsTest, DontShowAgain) {
    // In the last case -1 stands for no completion and the final true is the player's refusal; the
    // time of the showing plays no part.
    Run(PromoCondition::DontShowAgain,
        {{"without history", {}, true},
         {"shown, not refused", [](PromoConditionsTest& t) { t.History("p", Seconds(60)); }, true},
         {"refused", [](PromoConditionsTest& t) { t.History("p", Seconds(60), Seconds(-1), 0, true); }, false}});
}

TEST_F(PromoConditionsTest, ShowFrequency) {
    // SavePromoShownTime takes no time and records the current one, so the past is made by moving
    // the clock on afterwards. The condition reads this choice time, not the player's history.
    auto chosen = [](double ago) {
        return [=](PromoConditionsTest& t) {
            t.list->SavePromoShownTime("p");
            t.clock->now = t.clock->now + Seconds(ago);
        };
    };
    // The same bound as for completions: 900 s fails, 901 s passes. The case without a choice
    // stands first, before any case has saved a time for "p".
    Run(PromoCondition::ShowFrequency, {{"never chosen since start-up", {}, true},
                                        {"chosen exactly 15 minutes ago", chosen(900), false},
                                        {"chosen 15 minutes and a second ago", chosen(901), true}});
    // The choice time before any choice is the smallest date-time, and the span to it is huge.
    EXPECT_EQ(list->GetPromoShownTime("never"), DateTime::MinValue());
    // From year 1 to 2026 is about 739,000 days, so a promotion that was never chosen passes
    // without a special case for it.
    EXPECT_GT((clock->now - list->GetPromoShownTime("never")).TotalDays(), 700000);
}

TEST_F(PromoConditionsTest, Periodic) {
    // The period is in hours and the interval in seconds.
    auto promo = [](double period, std::int32_t interval) {
        return [=](PromoConditionsTest& t) {
            t.Change([&](PromoData& p) {
                p.ShowPeriod = period;
                p.ActiveInterval = interval;
            });
        };
    };
    // Sets up the promotion first and then adds a history entry; a completedAgo of -1 means shown
    // but not completed.
    auto shown = [&](double period, std::int32_t interval, double shownAgo, double completedAgo = -1) {
        return [=](PromoConditionsTest& t) {
            promo(period, interval)(t);
            t.History("p", Seconds(shownAgo), Seconds(completedAgo));
        };
    };
    // With -1 the period alone counts: 2 h are 7200 s, so 7199 fails and 7200 already passes,
    // unlike the 15-minute rules, which need more. With a window of 600 s the promotion passes at
    // 300 s, unless it was completed within the window. At 601 s the window is over and it waits
    // until the 24 h, 86400 s, have passed.
    Run(PromoCondition::Periodic, {{"no period", shown(0, 600, 1), true},
                                   {"2 h, -1, shown 7199 s ago", shown(2, -1, 7199), false},
                                   {"2 h, -1, shown 7200 s ago", shown(2, -1, 7200), true},
                                   {"2 h, -1, without history", promo(2, -1), true},
                                   {"24 h, 600 s, without history", promo(24, 600), true},
                                   {"inside the window", shown(24, 600, 300), true},
                                   {"completed inside the window", shown(24, 600, 300, 100), false},
                                   {"window over, period not", shown(24, 600, 601), false},
                                   {"window over, period over", shown(24, 600, 86400), true}});
}

TEST_F(PromoConditionsTest, PlaceToShow) {
    // Written out without Run(), since here the place in the query changes from check to check.
    Reset();
    EXPECT_TRUE(Passes("p", PromoCondition::PlaceToShow, "lobby"));
    EXPECT_FALSE(Passes("p", PromoCondition::PlaceToShow, "Lobby"));
    EXPECT_FALSE(Passes("p", PromoCondition::PlaceToShow, std::nullopt));
    // The entry " lobby" keeps its leading space and so does not match "lobby", while "login"
    // does.
    Change([](PromoData& p) { p.PlaceToShow = Texts({"login", " lobby"}); });
    EXPECT_FALSE(Passes("p", PromoCondition::PlaceToShow, "lobby"));
    EXPECT_TRUE(Passes("p", PromoCondition::PlaceToShow, "login"));
}

TEST_F(PromoConditionsTest, WeekdaysFollowTheServersUtcDate) {
    // One second before midnight UTC: a date taken in a zone ahead of UTC would already be the
    // next day and fail these cases.
    auto days = [](std::vector<std::string> weekdays, int dayOfMonth) {
        return [=](PromoConditionsTest& t) {
            t.Change([&](PromoData& p) { p.Weekdays = Texts(weekdays); });
            t.clock->now = DateTime(2026, 3, dayOfMonth, 23, 59, 59, Platform::DateTimeKind::Utc);
        };
    };
    // "0" is Sunday and "6" Saturday; 7, 8 and 9 March 2026 are Saturday, Sunday and Monday. "all"
    // anywhere in the list is enough.
    Run(PromoCondition::Weekdays, {{"empty", days({}, 9), true},
                                   {"all", days({"1", "all"}, 9), true},
                                   {"weekend on Saturday", days({"6", "0"}, 7), true},
                                   {"weekend on Sunday", days({"6", "0"}, 8), true},
                                   {"weekend on Monday", days({"6", "0"}, 9), false},
                                   {"Monday", days({"1"}, 9), true}});
}

TEST_F(PromoConditionsTest, ActiveTimeLeft) {
    struct Row {
        const char* name;
        std::int32_t interval;
        double shownAgo, completedAgo;  // -1: no history at all
        double left;
    };
    // While the window runs, the time left is the interval less the time since the showing: 600 -
    // 300 = 300 and 3600 - 3000.5 = 599.5. A completion inside the window, a window that is over,
    // no window and no history each give 0, never a negative value.
    const Row rows[] = {
        {"inside the window", 600, 300, -1, 300},
        {"fractions kept", 3600, 3000.5, -1, 599.5},
        {"completed inside it", 600, 300, 100, 0},
        {"over", 600, 601, -1, 0},
        {"no window", 0, 10, -1, 0},
        {"no history", 600, -1, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        Change([&](PromoData& p) { p.ActiveInterval = row.interval; });
        // A negative shownAgo skips the entry altogether, whereas a completedAgo of -1 still
        // records a showing.
        if (row.shownAgo >= 0) History("p", Seconds(row.shownAgo), Seconds(row.completedAgo));
        // Filled whatever the mask.
        const auto query = Ask("p", 0);
        EXPECT_DOUBLE_EQ(query->ActiveTimeLeft.TotalSeconds(), row.left);
    }
}

}  // namespace

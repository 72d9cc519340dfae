// The daily and three-hourly bonuses: the four calls' forms, the countdowns on the server clock's
// ticks and the collect replies.
#include "BonusTestSupport.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusNotices.h"

#include <gmock/gmock.h>

namespace BonusTest {

using namespace BonusTesting;
using Engine::ServerTime::TimeNoticeKey;
using Engine::Users::PlayerNoticeKey;
using Project::Bonus::BonusApiConfig;
using Project::Bonus::TimeBonusNoticeKey;
using ::testing::ElementsAre;

// Drives the bonus commands directly, with no server: a test sets the player's last times and the
// clock, then either calls Tick or hands a reply text to a response notice, and reads the notices
// from the spy and the log. Requests are checked on the transport that records what was sent. Time
// stands still unless a test changes the clock, so the time left can be compared exactly. The spy
// keeps everything until it is cleared, usually after the times are set up.
class BonusTest : public BonusFixture {
protected:
    // Each notice is bound with the payload type it is sent with. The two change notices differ:
    // the daily one wraps its time in a PlayerNotice, while the hourly one carries a bare
    // DateTime.
    void SetUp() override {
        BonusFixture::SetUp();
        for (auto key : {TimeBonusNoticeKey::DailyBonusReady, TimeBonusNoticeKey::HourlyBonusReady})
            spy.BindSimple(*facade, key);
        for (auto key : {TimeBonusNoticeKey::DailyBonusUpdated, TimeBonusNoticeKey::HourlyBonusUpdated})
            Spy<Platform::TimeSpan>(key);
        Spy<bool>(PlayerNoticeKey::UpdatePlayer);
        Spy<Engine::Users::PlayerNotice<Platform::DateTime>>(PlayerNoticeKey::LastDailyBonusChanged);
        Spy<Platform::DateTime>(PlayerNoticeKey::LastHourlyBonusChanged);
    }
    // Plays one server-clock second with the current test time. It does not advance the clock
    // itself.
    void Tick() { facade->SendNotice(TimeNoticeKey::EverySecond, clock->now); }
};

TEST_F(BonusTest, EachCallPostsItsActionWithTheAuthKeyAndNothingElse) {
    for (const BonusApiConfig* call :
         {&BonusApiConfig::CollectDailyBonus(), &BonusApiConfig::CollectDailyWheel(),
          &BonusApiConfig::CollectHourlyBonus(), &BonusApiConfig::OpenChest()}) {
        SCOPED_TRACE(call->Action());
        // Emptied for each call, so that the single request expected below is this call's own.
        transport->ClearSent();
        facade->SendNotice(call->RequestNoticeKey());
        Frames(10);
        ASSERT_EQ(transport->Sent().size(), 1u);
        EXPECT_EQ(Field("action"), call->Action());
        EXPECT_EQ(Field("ak"), "key-1");
        // The auth key closes the form, after the other fields.
        EXPECT_EQ(FieldNames().back(), "ak");
    }
    EXPECT_EQ(BonusApiConfig::CollectHourlyBonus().RequestNoticeKey(),
              Quillon::NoticeKey("CollectHourlyBonusRequest"));
    EXPECT_EQ(BonusApiConfig::OpenChest().ResponseNoticeKey(), Quillon::NoticeKey("OpenChestResponse"));
}

TEST_F(BonusTest, TheCountdownsSendTheTimeLeftThenReadyEveryTickDailyFirst) {
    // 19 hours 59 minutes of the 20 have passed, which leaves one minute. The hourly time is
    // MinValue, never taken, so that bonus is ready at once.
    gamePlayer->SetLastDailyBonusTime(HoursAgo(19 + 59.0 / 60));
    gamePlayer->SetLastHourlyBonusTime(Platform::DateTime::MinValue());
    spy.Clear();
    Tick();
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"TimeBonusNoticeKey.DailyBonusUpdated",
                                                    "TimeBonusNoticeKey.HourlyBonusReady"}));
    EXPECT_THAT(SpiedOn<Platform::TimeSpan>(TimeBonusNoticeKey::DailyBonusUpdated),
                ElementsAre(Platform::TimeSpan::FromMinutes(1)));

    // With no time left the bonus is ready, not counting down from zero. The spy is not cleared,
    // so two ticks add four notices to the first two, and the daily ones sit at 2 and 4.
    clock->now = clock->now.AddMinutes(1);  // exactly 20 hours
    Tick();
    Tick();
    EXPECT_EQ(spy.Keys().size(), 6u);
    EXPECT_EQ(spy.Keys()[2], "TimeBonusNoticeKey.DailyBonusReady");
    EXPECT_EQ(spy.Keys()[4], "TimeBonusNoticeKey.DailyBonusReady");
    EXPECT_EQ(spy.Keys()[5], "TimeBonusNoticeKey.HourlyBonusReady");

    // 30 minutes into the three hours leaves 180 - 30 = 150 minutes.
    gamePlayer->SetLastHourlyBonusTime(clock->now.AddMinutes(-30));
    spy.Clear();
    Tick();
    EXPECT_THAT(SpiedOn<Platform::TimeSpan>(TimeBonusNoticeKey::HourlyBonusUpdated),
                ElementsAre(Platform::TimeSpan::FromMinutes(150)));
}

// Runs each reply text through both the daily and the hourly command. Either way the player is
// reloaded; only a true reading also sets the time to now.
TEST_F(BonusTest, ACollectReplySetsTheTimeOnlyWhenItReadsAsTrue) {
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {{"0", false}, {"false", false}, {"False", false}, {"1", true}, {"true", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both times are put back each round, so a time set by an earlier case cannot pass for
        // this one's result. The spy is cleared after that, to leave out any notice the reset
        // causes.
        gamePlayer->SetLastDailyBonusTime(Platform::DateTime::MinValue());
        gamePlayer->SetLastHourlyBonusTime(Platform::DateTime::MinValue());
        spy.Clear();
        Deliver(BonusApiConfig::CollectDailyBonus().ResponseNoticeKey(), c.text);
        Deliver(BonusApiConfig::CollectHourlyBonus().ResponseNoticeKey(), c.text);
        const Platform::DateTime expected = c.taken ? clock->now : Platform::DateTime::MinValue();
        EXPECT_EQ(gamePlayer->GetLastDailyBonusTime(), expected);
        EXPECT_EQ(gamePlayer->GetLastHourlyBonusTime(), expected);
        if (c.taken) {
            // The change is announced before the reload in each pair, and the daily pair comes
            // first because its reply is delivered first.
            EXPECT_EQ(spy.Keys(),
                      (std::vector<std::string>{
                          "PlayerNoticeKey.LastDailyBonusChanged", "PlayerNoticeKey.UpdatePlayer",
                          "PlayerNoticeKey.LastHourlyBonusChanged", "PlayerNoticeKey.UpdatePlayer"}));
            EXPECT_THAT(SpiedOn<bool>(PlayerNoticeKey::UpdatePlayer), ElementsAre(false, false));
            EXPECT_EQ(SpiedOn<Platform::DateTime>(PlayerNoticeKey::LastHourlyBonusChanged).at(0), clock->now);
        } else {
            // Not granted (a resend after a lost reply, say): the player is reloaded from the server.
            EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"PlayerNoticeKey.UpdatePlayer",
                                                            "PlayerNoticeKey.UpdatePlayer"}));
        }
    }
    // A refusal is an ordinary answer, so none of the five texts may log an error.
    EXPECT_EQ(CountLogged("E", ""), 0);
}

// Three kinds of failed reply: an error object from the server, a reply without a usable result
// and a null response pointer. The first is logged as a warning, the other two as errors.
TEST_F(BonusTest, AFailedCollectReplyIsLoggedAndReloadsThePlayerWithoutSettingTheTime) {
    gamePlayer->SetLastDailyBonusTime(HoursAgo(30));
    spy.Clear();
    Deliver(BonusApiConfig::CollectDailyBonus().ResponseNoticeKey(),
            R"({"error":{"code":"0111","message":"m"}})");
    Deliver(BonusApiConfig::CollectDailyBonus().ResponseNoticeKey(), "");
    facade->SendNotice(BonusApiConfig::CollectHourlyBonus().ResponseNoticeKey(),
                       Engine::Http::HttpResponsePtr());
    EXPECT_EQ(CountLogged("W", "code:0111"), 1);
    EXPECT_EQ(CountLogged("E", "CollectDailyBonusResponseCommand::Execute - Response is null"), 1);
    EXPECT_EQ(CountLogged("E", "CollectHourlyBonusResponseCommand::Execute - Response is null"), 1);
    // The clock has not moved, so HoursAgo(30) is the same moment as at the start and the old time
    // must have been kept.
    EXPECT_EQ(gamePlayer->GetLastDailyBonusTime(), HoursAgo(30));
    // One reload for each of the three failures, and no change notice among them.
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>(3, "PlayerNoticeKey.UpdatePlayer")));
}

// With an interval of 2 hours and 1 hour gone, 1 hour is left; the usual 20 hours would give 19.
// The settings data is copied, changed and set back whole, so its other values stay as they were.
TEST_F(BonusTest, AnIntervalFromTheSettingsIsUsed) {
    auto data = settings->GetData();
    data.DailyBonusInterval = 2;
    settings->SetData(data);
    gamePlayer->SetLastDailyBonusTime(HoursAgo(1));
    spy.Clear();
    Tick();
    EXPECT_THAT(SpiedOn<Platform::TimeSpan>(TimeBonusNoticeKey::DailyBonusUpdated),
                ElementsAre(Platform::TimeSpan::FromHours(1)));
}

}  // namespace BonusTest

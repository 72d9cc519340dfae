/*
 * Checks a clock service that reads the device time in whole seconds and, from a timer in game
 * time, announces each passing second, minute and five minutes. The fixture ties a settable device
 * clock to a game engine, and Run moves both together frame by frame. A test sets the device time,
 * registers the service, which takes its first reading, then starts the timer and runs. The
 * notices collected by the facade are then counted or their times compared.
 */
#include "Engine/ServerTime/Impl/Model/SyncronizedServerTimeService.h"

#include <chrono>
#include <set>

#include "Engine/LocalStorage/StorageTestSupport.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"
#include "Platform/Time/DateTime.h"

namespace ServerTimeTest {

using namespace std::chrono;
using namespace Engine::ServerTime;
using Engine::Utils::AsyncCall;
using Engine::Utils::TimerUtil;
using Platform::DateTime;
using Platform::DateTimeKind;

// A sys_seconds value counts whole seconds from the Unix epoch, so its count is already the Unix
// time.
std::int64_t UnixOf(sys_seconds at) {
    return at.time_since_epoch().count();
}

class ServerTimeFixture : public StorageTesting::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // AsyncCall and TimerUtil keep static state, so they are reset before and after each test
        // to stop timers of one test from running in the next.
        AsyncCall::ResetForTests();
        TimerUtil::ResetForTests();
        AsyncCall::Initialize(root);
    }
    void TearDown() override {
        // The service is taken off before the timer helpers are reset and the base takes down the
        // rest.
        if (facade) facade->RemoveProxy(Quillon::TypeKey::Of<ISyncronizedServerTimeService>());
        TimerUtil::ResetForTests();
        AsyncCall::ResetForTests();
        StorageFixture::TearDown();
    }
    void SetDevice(sys_time<milliseconds> at) { clock->SetUtc(at); }
    // Set the device time before this call, since registration takes the first reading. Clearing
    // `sent` makes later counts start after registration.
    void Register() {
        facade->RegisterProxy(Quillon::TypeKey::Of<ISyncronizedServerTimeService>(), service);
        facade->sent.clear();
    }
    // Frames of `frame` seconds of game time, the device clock moving with them.
    void Run(double seconds, double frame = 0.1) {
        // The added half rounds to the nearest frame count, so a quotient just under a whole
        // number loses no frame: 1.0 / 0.1 gives 10 frames, and 1800 / 0.3 gives 6000.
        for (int i = 0, n = static_cast<int>(seconds / frame + 0.5); i < n; ++i) {
            // The clock moves before the engine steps, so a tick in this frame reads the time at
            // the frame's end.
            clock->Advance(duration_cast<nanoseconds>(duration<double>(frame)));
            engine.Step(frame);
        }
    }
    // Times come back in sending order. Ask just for keys whose payload is a DateTime, because
    // any_cast throws on another type.
    std::vector<DateTime> Payloads(TimeNoticeKey key) const {
        std::vector<DateTime> at;
        for (const auto& notice : facade->sent)
            if (notice.key == Quillon::NoticeKey(key)) at.push_back(std::any_cast<DateTime>(notice.payload));
        return at;
    }
    std::size_t Count(TimeNoticeKey key) const { return facade->Count(key); }

    // Must stay declared above `root`, whose initializer uses it: members are initialized in the
    // order of declaration.
    Platform::GameEngine engine;
    std::shared_ptr<Platform::RootComponent> root =
        engine.CreateObject("Main")->AddComponent<Platform::RootComponent>();
    std::shared_ptr<SyncronizedServerTimeService> service = std::make_shared<SyncronizedServerTimeService>();
};

TEST_F(ServerTimeFixture, RegistrationReadsTheDeviceUtcTimeAndKeepsTheZoneOffsetApart) {
    clock->SetUtcOffset(hours(2));
    SetDevice(sys_days{year{2024} / 3 / 5} + 15h + 7min + 9s + 400ms);
    Register();
    // The local reading is cut to 17:07:09, which is "ahead" of the device's 15:07:09.4 UTC by
    // less than a second, so the reading rounds up to the next whole second.
    EXPECT_EQ(service->ServerUnixTime(), UnixOf(sys_days{year{2024} / 3 / 5} + 15h + 7min + 10s));
    // The two-hour offset shows in the local reading alone, while the rounding up to second 10
    // shows in both.
    EXPECT_EQ(service->ServerDateTimeUTC(), DateTime(2024, 3, 5, 15, 7, 10, DateTimeKind::Utc));
    EXPECT_EQ(service->ServerDateTime(), DateTime(2024, 3, 5, 17, 7, 10));
}

TEST_F(ServerTimeFixture, TheReadingIsTheDeviceTimeWhateverTheServerTimeAndStandsStillUntilTheFirstTick) {
    const auto deviceTime = sys_days{year{2024} / 3 / 5} + 15h;
    SetDevice(deviceTime);
    Register();
    // The second argument is a zone offset in minutes: 60 turns 15:00 UTC into 16:00 local. The 90
    // seconds of lead leave the reading at the device time.
    service->SetDate(UnixOf(deviceTime) + 90, 60);  // the server 90 s ahead
    EXPECT_EQ(service->ServerUnixTime(), UnixOf(deviceTime));
    EXPECT_EQ(service->ServerDateTime(), DateTime(2024, 3, 5, 16, 0, 0));

    clock->Advance(minutes(10));  // no tick yet: the reading does not move
    EXPECT_EQ(service->ServerUnixTime(), UnixOf(deviceTime));
    service->StartTimer();
    Run(1.0);
    EXPECT_EQ(service->ServerUnixTime(), UnixOf(deviceTime + minutes(10) + seconds(1)));
    // Notices follow ticks, not elapsed seconds: the reading jumps by 601 seconds, yet one notice
    // goes out.
    EXPECT_EQ(Count(TimeNoticeKey::EverySecond), 1u);
    EXPECT_EQ(Count(TimeNoticeKey::EveryMinute), 0u);  // the catch-up of the first tick passes no boundary
}

TEST_F(ServerTimeFixture, TicksSendTheSecondTheMinuteAndTheFiveMinutesInThatOrder) {
    SetDevice(sys_days{year{2024} / 3 / 5} + 12h + 34min + 58s + 500ms);
    Register();
    service->StartTimer();
    Run(1.0);  // 12:34:59.5 -> 12:34:59
    Run(1.0);  // 12:35:00
    // 12:35 is a whole minute and also a multiple of five, so the second tick sends three notices
    // and the first tick one.
    EXPECT_EQ(facade->Keys(),
              (std::vector<std::string>{"TimeNoticeKey.EverySecond", "TimeNoticeKey.EverySecond",
                                        "TimeNoticeKey.EveryMinute", "TimeNoticeKey.EveryFiveMinutes"}));
    EXPECT_EQ(Payloads(TimeNoticeKey::EveryFiveMinutes),
              (std::vector<DateTime>{DateTime(2024, 3, 5, 12, 35, 0, DateTimeKind::Utc)}));
    facade->sent.clear();
    // The device goes from 12:35:00.5 to 12:36:00.5. The minute 12:35 was already announced and is
    // not sent again.
    Run(60.0);  // up to 12:36:00: one more minute, no five minutes
    EXPECT_EQ(Count(TimeNoticeKey::EverySecond), 60u);
    EXPECT_EQ(Payloads(TimeNoticeKey::EveryMinute),
              (std::vector<DateTime>{DateTime(2024, 3, 5, 12, 36, 0, DateTimeKind::Utc)}));
    EXPECT_EQ(Count(TimeNoticeKey::EveryFiveMinutes), 0u);
}

// Here the first reading after the start is 12:40:00 itself, so the minute is sent, unlike a first
// tick that catches up to a time inside a minute.
TEST_F(ServerTimeFixture, TheFirstTickOnAWholeMinuteSendsIt) {
    SetDevice(sys_days{year{2024} / 3 / 5} + 12h + 39min + 59s + 500ms);
    Register();
    service->StartTimer();
    Run(1.0);
    EXPECT_EQ(Count(TimeNoticeKey::EveryMinute), 1u);
    EXPECT_EQ(Count(TimeNoticeKey::EveryFiveMinutes), 1u);
}

TEST_F(ServerTimeFixture, LateTicksNeverSkipAMinuteOrSendOneTwice) {
    // Each run waits a full second after the last one, so on 0.3 s frames the ticks land 1.2 s
    // apart and keep stepping over the second 0 of a minute.
    SetDevice(sys_days{year{2024} / 3 / 5} + 12h + 0min + 0s + 100ms);
    Register();
    service->StartTimer();
    // 6000 frames take the device from 12:00:00.1 to 12:30:00.1, so thirty minute boundaries are
    // passed.
    Run(30 * 60.0, 0.3);
    // This name hides std::chrono::minutes for the rest of the test.
    const auto minutes = Payloads(TimeNoticeKey::EveryMinute);
    ASSERT_EQ(minutes.size(), 30u);  // 12:01 ... 12:30
    std::set<int> distinct;
    // Each time becomes its minute of the day, 12:01 being 721 and 12:30 being 750. The set drops
    // repeats, so equal sizes prove that no minute was sent twice.
    for (const auto& at : minutes) distinct.insert(at.Hour() * 60 + at.Minute());
    EXPECT_EQ(distinct.size(), minutes.size());
    EXPECT_EQ(Count(TimeNoticeKey::EveryFiveMinutes), 6u);  // 12:05 ... 12:30
}

TEST_F(ServerTimeFixture, AClockSetBackwardsPassesNoBoundary) {
    SetDevice(sys_days{year{2024} / 3 / 5} + 12h + 0min + 30s);
    Register();
    service->StartTimer();
    Run(1.0);
    clock->SetUtc(sys_days{year{2024} / 3 / 5} + 11h + 58min + 0s);  // the device clock goes back
    facade->sent.clear();
    // The reading goes from 12:00:31 back to 11:58:01. It crosses 12:00 and 11:59 in reverse, and
    // neither counts as passed.
    Run(1.0);
    EXPECT_EQ(Count(TimeNoticeKey::EverySecond), 1u);
    EXPECT_EQ(Count(TimeNoticeKey::EveryMinute), 0u);
    EXPECT_EQ(service->ServerUnixTime(), UnixOf(sys_days{year{2024} / 3 / 5} + 11h + 58min + 1s));
    Run(60.0);  // then it goes on by the new time: 11:59:00 is passed once
    EXPECT_EQ(Count(TimeNoticeKey::EveryMinute), 1u);
}

TEST_F(ServerTimeFixture, TicksRunInGameTimeAndRestartingLeavesOneTimer) {
    SetDevice(sys_days{year{2024} / 3 / 5} + 12h + 0min + 10s);
    Register();
    service->StartTimer();
    // The second start must replace the first timer; two running timers would send six notices in
    // the three seconds below.
    service->StartTimer();
    EXPECT_EQ(TimerUtil::Count(), 1u);
    Run(3.0);
    EXPECT_EQ(Count(TimeNoticeKey::EverySecond), 3u);
    // At scale zero Run still moves the device clock, but game time stands still, so five device
    // seconds pass without a tick.
    engine.SetTimeScale(0);
    Run(5.0);
    EXPECT_EQ(Count(TimeNoticeKey::EverySecond), 3u);
    engine.SetTimeScale(1);
    Run(1.0);  // the next tick catches up with the device's elapsed time
    // 12:00:10 plus 3, 5 and 1 seconds: the frozen seconds return in the reading, though just one
    // more notice is sent for them.
    EXPECT_EQ(service->ServerUnixTime(), UnixOf(sys_days{year{2024} / 3 / 5} + 12h + 0min + 19s));
    service->StopTimer();
    Run(3.0);
    EXPECT_EQ(Count(TimeNoticeKey::EverySecond), 4u);
    EXPECT_FALSE(service->IsTimerRunning());
}

TEST_F(ServerTimeFixture, AnOutOfRangeServerTimeIsIgnored) {
    SetDevice(sys_days{year{2024} / 3 / 5} + 12h);
    Register();
    const auto before = service->ServerUnixTime();
    // Each call puts a different argument out of range, first the time and then the offset.
    service->SetDate(INT64_MAX / 2, 0);
    service->SetDate(0, INT64_MAX);
    EXPECT_EQ(service->ServerUnixTime(), before);
    EXPECT_TRUE(Logged("is out of range and is ignored"));
}

// A handler of EverySecond that resets the clock changes what decides EveryMinute in that tick.
class ResettingMediator : public Quillon::Patterns::Mediator<int> {
public:
    std::shared_ptr<SyncronizedServerTimeService> service;
    // Zero means there is no reset waiting.
    std::int64_t to = 0;
    void OnSecond(const DateTime&) {
        // The exchange clears `to` before SetDate runs, so the date is set once, on the first
        // second after a test fills it in.
        if (to) service->SetDate(std::exchange(to, 0), 0);
    }

protected:
    void OnRegister() override {
        AddContextHandler(TimeNoticeKey::EverySecond, &ResettingMediator::OnSecond);
    }
    void OnRemove() override {
        RemoveContextHandler(TimeNoticeKey::EverySecond, &ResettingMediator::OnSecond);
    }
};

TEST_F(ServerTimeFixture, AnEverySecondHandlerThatSetsTheDateDecidesTheMinute) {
    SetDevice(sys_days{year{2024} / 3 / 5} + 12h + 34min + 58s + 500ms);
    Register();
    auto mediator = std::make_shared<ResettingMediator>();
    mediator->service = service;
    facade->RegisterMediator(Quillon::TypeKey::Of<ResettingMediator>(), mediator);
    // A server time ahead of the device rounds the device's 12:34:59.5 up to the whole minute.
    mediator->to = UnixOf(sys_days{year{2024} / 3 / 5} + 13h);
    service->StartTimer();
    Run(1.0);
    // The second was announced with the reading taken before the handler ran, so it stays at
    // 12:34:59, while the minute in the same tick is decided from the new reading.
    EXPECT_EQ(Payloads(TimeNoticeKey::EverySecond),
              (std::vector<DateTime>{DateTime(2024, 3, 5, 12, 34, 59, DateTimeKind::Utc)}));
    EXPECT_EQ(Payloads(TimeNoticeKey::EveryMinute),
              (std::vector<DateTime>{DateTime(2024, 3, 5, 12, 35, 0, DateTimeKind::Utc)}));
    facade->RemoveMediator(Quillon::TypeKey::Of<ResettingMediator>());
}

}  // namespace ServerTimeTest

/*
 * Drives TimerUtil's timers on a simulated engine and checks their ids, repeat counts, waits,
 * cancelling, response to the time scale and behaviour when an action fails. The fixture hosts
 * AsyncCall on a component of its own engine, so time moves only when a test steps frames. Both
 * utilities keep state that outlives a test, so the fixture resets them before and after it, and
 * AsyncCall::Initialize has to come before a timer that is meant to run. Log output goes to a
 * recorder, which the tests read back to see reported errors.
 */
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "LogTestSupport.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace LogTesting;
using Engine::Utils::AsyncCall;
using Engine::Utils::TimerUtil;

class TimerUtilTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        AsyncCall::ResetForTests();
        // Without this reset the ids would go on from the previous test in the same process, and
        // the expectation that the first id is 1 would depend on test order.
        TimerUtil::ResetForTests();
        sink = InjectRecorder();
        AsyncCall::Initialize(root);
    }
    void TearDown() override {
        TimerUtil::ResetForTests();
        AsyncCall::ResetForTests();
        LogFixture::TearDown();
    }
    // Frames of 0.1 s until `seconds` of unscaled time have passed.
    void Run(double seconds) { engine.StepFrames(static_cast<int>(seconds * 10 + 0.5), 0.1); }

    Platform::GameEngine engine;
    // Must stay declared after engine: members are initialised in declaration order, and this
    // initialiser creates its object on that engine.
    std::shared_ptr<Platform::RootComponent> root =
        engine.CreateObject("Main")->AddComponent<Platform::RootComponent>();
    std::shared_ptr<RecordingLogger> sink;
};

TEST_F(TimerUtilTest, IdsStartAtOneAndOnlyEverIncrease) {
    int runs = 0;
    EXPECT_EQ(TimerUtil::SetTimeout([&] { ++runs; }, 100), 1u);
    // 0.1 s rounds to one frame of 0.1 s, just enough for the 100 ms timeout.
    Run(0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(TimerUtil::Contains(1));
    // The fired timer's id is not issued again: a caller still holding 1 cannot cancel this one.
    const auto second = TimerUtil::SetTimeout([&] { ++runs; }, 100);
    const auto third = TimerUtil::SetTimeout([&] { ++runs; }, 100);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(third, 3u);
    // Clearing a spent id has no effect on the others: timers 2 and 3 still fire, which takes runs
    // from 1 to 3.
    TimerUtil::Clear(1);
    Run(0.1);
    EXPECT_EQ(runs, 3);
}

TEST_F(TimerUtilTest, RepeatCountsAndFreshWaits) {
    struct Case {
        std::int32_t repeatCount;
        int runsIn2s;  // 250 ms interval
        bool listedAfter;
    };
    // 40 frames of 0.05 s make 2 s, and a 250 ms wait takes 5 frames, so an unlimited timer runs
    // 40 / 5 = 8 times. Counts of 0 and -1 both mean no limit; a timer with a positive count
    // leaves the list by itself after its last run.
    for (const auto& c : {Case{1, 1, false}, Case{3, 3, false}, Case{0, 8, true}, Case{-1, 8, true}}) {
        int runs = 0;
        const auto id = TimerUtil::SetInterval([&] { ++runs; }, 250, c.repeatCount);
        engine.StepFrames(40, 0.05);
        EXPECT_EQ(runs, c.runsIn2s) << c.repeatCount;
        EXPECT_EQ(TimerUtil::Contains(id), c.listedAfter) << c.repeatCount;
        // The further second would allow four more runs of an unlimited timer, so an unchanged
        // count shows that Clear stopped it.
        TimerUtil::Clear(id);
        engine.StepFrames(20, 0.05);
        EXPECT_EQ(runs, c.runsIn2s) << c.repeatCount;
    }
    // Lateness is never caught up: each wait starts after the run. 1 s on 0.3 s frames fires
    // at 1.2 s and then at 2.4 s, not at 2.1 s.
    std::vector<double> at;
    TimerUtil::SetInterval([&] { at.push_back(engine.Time()); }, 1000, 2);
    const double start = engine.Time();
    engine.StepFrames(10, 0.3);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0] - start, 1.2, 1e-9);
    EXPECT_NEAR(at[1] - start, 2.4, 1e-9);
}

TEST_F(TimerUtilTest, ClearAndReArmThroughTheCallersId) {
    // Clearing 0 or an id that was not issued is accepted silently.
    TimerUtil::Clear(0);
    TimerUtil::Clear(99);
    std::vector<std::string> runs;
    std::uint64_t held = 0;
    // This overload stores the new id in held and first cancels the timer held named before, so
    // re-arming replaces "first" instead of adding to it.
    TimerUtil::SetTimeout(
        held, [&] { runs.push_back("first"); }, 500);
    const auto first = held;
    TimerUtil::SetTimeout(
        held, [&] { runs.push_back("second"); }, 500);
    EXPECT_NE(held, first);
    EXPECT_FALSE(TimerUtil::Contains(first));
    Run(0.5);
    EXPECT_EQ(runs, std::vector<std::string>{"second"});

    TimerUtil::SetInterval(
        held, [&] { runs.push_back("tick"); }, 100, 0);
    Run(0.3);
    // Passing the id by reference also sets the caller's variable to 0, so a stale id is not left
    // behind.
    TimerUtil::Clear(std::ref(held));
    EXPECT_EQ(held, 0u);
    Run(0.5);
    EXPECT_EQ(runs, (std::vector<std::string>{"second", "tick", "tick", "tick"}));
    EXPECT_EQ(TimerUtil::Count(), 0u);
}

TEST_F(TimerUtilTest, TheGameTimeScaleHoldsOrHastensTimers) {
    int runs = 0;
    engine.SetTimeScale(0);
    TimerUtil::SetTimeout([&] { ++runs; }, 1000);
    Run(5);
    EXPECT_EQ(runs, 0);
    engine.SetTimeScale(2);
    // At scale 2, 0.4 s of unscaled time is 0.8 s of game time, still short of 1000 ms; the next
    // 0.1 s brings it to 1 s.
    Run(0.4);
    EXPECT_EQ(runs, 0);
    Run(0.1);  // half a second of real time
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerUtilTest, AnActionMayClearItsOwnTimerOrFail) {
    int runs = 0;
    std::uint64_t self = 0;
    // The action reads self by reference. That works because the first run needs a frame step, by
    // which time the returned id has been assigned.
    self = TimerUtil::SetInterval(
        [&] {
            if (++runs == 2) TimerUtil::Clear(std::ref(self));
        },
        100, 0);
    Run(1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(self, 0u);

    // An action that re-arms its own holder's id.
    std::uint64_t again = 0;
    int rearms = 0;
    // The function captures itself by reference, so it has to outlive the timers that call it.
    // Runs 1 and 2 re-arm and run 3 does not, which leaves three runs and an empty list.
    std::function<void()> rearm = [&] {
        if (++rearms < 3) TimerUtil::SetTimeout(again, rearm, 100);
    };
    TimerUtil::SetTimeout(again, rearm, 100);
    Run(1);
    EXPECT_EQ(rearms, 3);
    EXPECT_EQ(TimerUtil::Count(), 0u);

    // A failing action ends its timer's runs; the timer stays listed until cleared, and the
    // error is kept at Fatal.
    int failures = 0;
    const auto failing = TimerUtil::SetInterval(
        [&] {
            ++failures;
            throw std::runtime_error("action failed");
        },
        100, 0);
    Run(1);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(TimerUtil::Contains(failing));
    ASSERT_FALSE(sink->Lines().empty());
    EXPECT_EQ(sink->Lines().front(), "03:07:09 - [F] std::runtime_error: action failed");
    TimerUtil::Clear(failing);
    EXPECT_FALSE(TimerUtil::Contains(failing));
}

TEST_F(TimerUtilTest, TimersSetWithoutAHostNeverRunAndPurgeLeavesThemListed) {
    int runs = 0;
    const auto running = TimerUtil::SetInterval([&] { ++runs; }, 100, 0);
    Run(0.2);
    AsyncCall::TryPurge();  // stops every routine, timers included
    Run(1);
    // Both runs come from the two frames before the purge; the ten frames after it add none.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(TimerUtil::Contains(running));

    // With no host the call still issues an id and lists the timer, but its routine is refused
    // with a logged error. Initializing again afterwards does not start it.
    const auto orphan = TimerUtil::SetTimeout([&] { ++runs; }, 0);
    AsyncCall::Initialize(root);
    Run(1);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(TimerUtil::Contains(orphan));
    EXPECT_EQ(sink->Lines(),
              std::vector<std::string>{
                  "03:07:09 - [E] AsyncCall::StartRoutine - AsyncCall has not been initialized yet"});
}

}  // namespace

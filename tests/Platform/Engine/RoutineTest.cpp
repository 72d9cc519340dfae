/*
 * Checks when coroutine routines resume, how they end and who may end them. A routine belongs to a
 * host component, runs up to its first wait when it is started, and is resumed by the engine's
 * steps. The tests note frame numbers or short texts at each resume and compare the whole list, so
 * a resume that is early, late or extra shows up. Errors are read back from the recorded console,
 * which the fixture clears before and after each test.
 */
#include "Platform/Console/Console.h"
#include "Platform/Engine/GameEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Platform;

// Has no callbacks of its own, so whatever happens in these tests comes from its routines.
class Host : public Component {};

// Picks out the exceptions only, so messages of other kinds do not disturb the counts.
std::vector<std::string> ReportedExceptions() {
    std::vector<std::string> texts;
    for (const auto& line : Console::Recorded())
        if (line.kind == ConsoleKind::Exception) texts.push_back(line.text);
    return texts;
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Console::Reset(); }
    void TearDown() override { Console::Reset(); }

    // The order of these members matters: each is made from the one before it, and the engine is
    // destroyed last.
    GameEngine engine;
    std::shared_ptr<SceneObject> object = engine.CreateObject("Host");
    std::shared_ptr<Host> host = object->AddComponent<Host>();
};

// Notes the frame count at its start and after each of two waits.
template <class Wait>
Routine Twice(GameEngine& engine, std::vector<std::int64_t>& frames, Wait wait) {
    // The engine and the list are references kept by the suspended routine, so both have to stay
    // alive until it ends. The wait is a copy and is used twice.
    frames.push_back(engine.FrameCount());
    co_await wait;
    frames.push_back(engine.FrameCount());
    co_await wait;
    frames.push_back(engine.FrameCount());
}

TEST(RoutineWaitTest, WaitsResumeInTheRightFrame) {
    using Make = std::function<Routine(GameEngine&, std::vector<std::int64_t>&)>;
    // Each wait is a type of its own; storing a function that makes the routine lets all cases
    // share one table.
    struct Case {
        const char* name;
        double timeScale;
        Make make;
        std::vector<std::int64_t> frames;  // at the start, after the first wait, after the second
    };
    // A frame adds 0.25 s × scale of game time. One second therefore takes four frames at scale 1
    // and two at scale 2, and is never reached at scale 0. Real seconds ignore the scale, so 0.5 s
    // takes two frames even at 0.
    const std::vector<Case> cases = {
        {"next frame", 1, [](auto& e, auto& f) { return Twice(e, f, NextFrame{}); }, {0, 1, 2}},
        {"end of frame, started between frames",
         1,
         [](auto& e, auto& f) { return Twice(e, f, EndOfFrame{}); },
         {0, 1, 2}},
        {"1 s on 0.25 s frames", 1, [](auto& e, auto& f) { return Twice(e, f, WaitSeconds{1}); }, {0, 4, 8}},
        {"0 s is the next frame", 1, [](auto& e, auto& f) { return Twice(e, f, WaitSeconds{0}); }, {0, 1, 2}},
        {"negative is the next frame",
         1,
         [](auto& e, auto& f) { return Twice(e, f, WaitSeconds{-3}); },
         {0, 1, 2}},
        {"time scale 2 halves it",
         2,
         [](auto& e, auto& f) { return Twice(e, f, WaitSeconds{1}); },
         {0, 2, 4}},
        {"time scale 0 holds game time",
         0,
         [](auto& e, auto& f) { return Twice(e, f, WaitSeconds{0.5}); },
         {0}},
        {"time scale 0 still runs frames",
         0,
         [](auto& e, auto& f) { return Twice(e, f, NextFrame{}); },
         {0, 1, 2}},
        {"real seconds ignore the scale",
         0,
         [](auto& e, auto& f) { return Twice(e, f, WaitRealSeconds{0.5}); },
         {0, 2, 4}},
    };
    for (const auto& c : cases) {
        // A new engine for each case makes the frame count start at 0.
        GameEngine engine;
        auto host = engine.CreateObject("Host")->AddComponent<Host>();
        engine.SetTimeScale(c.timeScale);
        std::vector<std::int64_t> frames;
        EXPECT_TRUE(host->StartRoutine(c.make(engine, frames))) << c.name;
        // Ten frames go beyond the longest case, which ends in frame 8, so a surplus resume would
        // be noticed too.
        engine.StepFrames(10, 0.25);
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

TEST(RoutineWaitTest, EndOfFrameComesAfterUpdatesAndRoutinesOfTheSameFrame) {
    GameEngine engine;
    std::vector<std::string> order;
    struct Recorder : Component {
        std::vector<std::string>* order;
        explicit Recorder(std::vector<std::string>* o) : order(o) {}
        void Update() override { order->push_back("update " + std::to_string(GetEngine()->FrameCount())); }
    };
    auto host = engine.CreateObject("Host")->AddComponent<Recorder>(&order);
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        order.push_back("routine " + std::to_string(engine.FrameCount()));
        co_await EndOfFrame{};
        order.push_back("end " + std::to_string(engine.FrameCount()));
        co_await EndOfFrame{};  // awaited at the end of a frame: the next frame's end
        order.push_back("end " + std::to_string(engine.FrameCount()));
    };
    host->StartRoutine(routine());
    engine.StepFrames(3, 0.1);
    // In frame 1 the update, the resumed routine and the end of the frame follow each other. The
    // second end-of-frame wait carries over to frame 2, and by frame 3 the routine is over and
    // only the update remains.
    EXPECT_EQ(order,
              (std::vector<std::string>{"update 1", "routine 1", "end 1", "update 2", "end 2", "update 3"}));
}

TEST_F(RoutineTest, StartRunsTheFirstStepAndStopsByHandleRoutineOrHost) {
    // Counts the routines whose locals still exist, which shows whether stopping one really
    // destroys its state.
    struct Alive {
        int* count;
        explicit Alive(int* c) : count(c) { ++*count; }
        ~Alive() { --*count; }
    };
    int alive = 0;
    int steps = 0;
    // A coroutine reads captured variables through the lambda object, so the lambda is kept in a
    // named variable that outlives the routines made from it.
    auto forever = [&]() -> Routine {
        Alive guard(&alive);
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };

    auto byHandle = host->StartRoutine(forever());
    EXPECT_TRUE(byHandle.IsRunning());
    EXPECT_EQ(steps, 1);  // ran up to its first wait
    // Kept under a name so that it can later be stopped and queried through the routine itself
    // instead of a handle.
    Routine routine = forever();
    host->StartRoutine(routine);
    auto third = host->StartRoutine(forever());
    EXPECT_EQ(alive, 3);
    EXPECT_EQ(engine.RunningRoutineCount(), 3u);

    host->StopRoutine(byHandle);
    EXPECT_FALSE(byHandle.IsRunning());
    EXPECT_EQ(alive, 2);  // a stopped routine's locals are destroyed at once
    host->StopRoutine(routine);
    EXPECT_TRUE(routine.IsFinished());
    engine.Step(0.1);
    // Three first steps at the start plus one from the only routine left.
    EXPECT_EQ(steps, 4);                        // only the third ran
    EXPECT_FALSE(host->StartRoutine(routine));  // a routine starts once

    // Another host cannot stop it; its own host can, with all its routines.
    auto other = engine.CreateObject("Other")->AddComponent<Host>();
    // A stop from a host that does not own the routine is ignored without an error.
    other->StopRoutine(third);
    EXPECT_TRUE(third.IsRunning());
    host->StopAllRoutines();
    EXPECT_FALSE(third.IsRunning());
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsToItsNextWaitThenEnds) {
    std::vector<std::string> seen;
    RoutineHandle self;
    auto routine = [&]() -> Routine {
        // This first wait lets StartRoutine return and fill in self. Without it the routine would
        // try to stop an empty handle.
        co_await NextFrame{};
        host->StopRoutine(self);
        seen.push_back("after stop");
        // The stop takes effect here: the routine is ended at this wait and not resumed.
        co_await NextFrame{};
        seen.push_back("never");
    };
    self = host->StartRoutine(routine());
    engine.StepFrames(3, 0.1);
    EXPECT_EQ(seen, std::vector<std::string>{"after stop"});
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, AnErrorEndsThatRoutineOnlyAndIsReported) {
    int other = 0;
    auto failing = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto counting = [&]() -> Routine {
        for (;;) {
            ++other;
            co_await NextFrame{};
        }
    };
    auto bad = host->StartRoutine(failing());
    host->StartRoutine(counting());
    engine.StepFrames(3, 0.1);
    EXPECT_FALSE(bad.IsRunning());
    // One pass when started and one in each of the three frames, untouched by the other routine's
    // failure.
    EXPECT_EQ(other, 4);
    EXPECT_EQ(ReportedExceptions(),
              std::vector<std::string>{
                  "std::runtime_error: boom\n  at Routine step of Host ((anonymous namespace)::Host)"});

    // A failing condition ends its routine the same way.
    auto condition = [&]() -> Routine {
        int calls = 0;
        // The condition is tested once at the wait itself, where it returns false, and throws on
        // the second test in the next frame. The counter is a local of the suspended routine, so
        // the reference to it stays valid.
        co_await WaitUntil{[&calls] {
            if (++calls > 1) throw std::logic_error("bad condition");
            return false;
        }};
    };
    auto waiting = host->StartRoutine(condition());
    engine.Step(0.1);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_EQ(ReportedExceptions().size(), 2u);
}

TEST_F(RoutineTest, ConditionsCompletionsAndOtherRoutines) {
    bool flag = false;
    Completion<std::string> reply;
    Completion<> done;
    std::vector<std::string> seen;
    auto child = [&]() -> Routine {
        co_await WaitSeconds{0.5};
        seen.push_back("child");
    };
    auto routine = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        seen.push_back("flag " + std::to_string(engine.FrameCount()));
        seen.push_back("reply " + co_await reply);
        co_await done;
        seen.push_back("done " + std::to_string(engine.FrameCount()));
        co_await WaitFor(host->StartRoutine(child()));
        seen.push_back("after child");
        co_await WaitUntil{[] { return true; }};  // already true: no wait at all
        seen.push_back("same frame " + std::to_string(engine.FrameCount()));
    };
    auto handle = host->StartRoutine(routine());
    engine.Step(0.1);
    flag = true;
    engine.Step(0.1);
    EXPECT_EQ(seen, std::vector<std::string>{"flag 2"});
    // Setting a result does not resume the waiter on the spot. Both results are set between frames
    // 2 and 3, and the routine takes both in frame 3, since a completion that is already set costs
    // no further frame.
    EXPECT_TRUE(reply.Set("ok"));
    EXPECT_FALSE(reply.Set("second"));  // the first result stays
    done.Set();
    engine.Step(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"flag 2", "reply ok", "done 3"}));
    engine.StepFrames(6, 0.1);  // the child ends at 0.8 s (frame 8); its waiter sees that one frame later
    EXPECT_EQ(seen, (std::vector<std::string>{"flag 2", "reply ok", "done 3", "child", "after child",
                                              "same frame 9"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(reply.Value(), "ok");
}

TEST_F(RoutineTest, RoutinesLiveOnlyWhileTheirHostIsAliveAndActive) {
    auto forever = []() -> Routine {
        for (;;) co_await NextFrame{};
    };
    auto a = host->StartRoutine(forever());
    // Deactivating the object ends its routines for good instead of pausing them.
    object->SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    // A refused start gives a handle that tests as false, and the reason goes to the console.
    EXPECT_FALSE(host->StartRoutine(forever()));
    EXPECT_EQ(Console::Recorded().back().text, "A routine cannot start: the object \"Host\" is inactive");

    object->SetActive(true);
    auto b = host->StartRoutine(forever());
    host->Destroy();  // outside a frame: at once
    EXPECT_FALSE(host->IsAlive());
    EXPECT_FALSE(b.IsRunning());
    // A destroyed host refuses new routines even though the shared pointer still keeps the object
    // in memory.
    EXPECT_FALSE(host->StartRoutine(forever()));
}

}  // namespace

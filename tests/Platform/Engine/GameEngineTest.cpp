/*
 * Drives the engine frame by frame and compares the order of callbacks, the reported errors and
 * the passage of time with exact expectations. Components write into logs owned by the tests, and
 * a step of fixed length makes each frame repeatable. The run loops are tested on a manual clock
 * that moves only through the loop's own waiting or an explicit advance, so pacing is measured
 * without real delays. Console and clock are shared by the process and are reset around each
 * fixture test.
 */
#include "Platform/Console/Console.h"
#include "Platform/Engine/Clock.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using namespace std::chrono_literals;

class Recorder : public Component {
public:
    // The log is held by reference and has to outlive the component. The fixture's member does,
    // since each engine is local to a test body.
    Recorder(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    bool failUpdate = false;

protected:
    void Awake() override { Note("awake"); }
    void Start() override { Note("start"); }
    // The note is written before the throw, so a failing update still appears in the log.
    void Update() override {
        Note("update");
        if (failUpdate) throw std::runtime_error("update failed");
    }
    void OnApplicationQuit() override { Note("quit"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { _log.push_back(_tag + " " + what); }
    std::vector<std::string>& _log;
    std::string _tag;
};

class GameEngineTest : public ::testing::Test {
protected:
    void SetUp() override { Console::Reset(); }
    void TearDown() override {
        Console::Reset();
        Clock::ResetSource();
    }
    std::vector<std::string> log;
};

TEST_F(GameEngineTest, LifecycleCallbacksFollowActivityEnablingAndDestruction) {
    GameEngine engine;
    auto parent = engine.CreateObject("Parent");
    auto a = parent->AddComponent<Recorder>(log, "a");
    auto child = parent->CreateChild("Child");
    // The child is made inactive before it gets its component, which holds back Awake until the
    // activation below.
    child->SetActive(false);
    auto b = child->AddComponent<Recorder>(log, "b");  // inactive: no Awake yet
    EXPECT_EQ(log, std::vector<std::string>{"a awake"});

    engine.Step(0.1);
    child->SetActive(true);
    engine.Step(0.1);
    // This switches off the component and not its object, so the child below keeps updating.
    a->SetEnabled(false);
    engine.Step(0.1);
    // The first step gives a's start and update. Activating the child wakes b at once, but its
    // start waits for the second step, where it comes before that frame's updates. In the third
    // step a is disabled and only b updates.
    EXPECT_EQ(log, (std::vector<std::string>{"a awake", "a start", "a update", "b awake", "b start",
                                             "a update", "b update", "b update"}));

    // Destroying during a frame takes effect at its end; the parent takes its child along.
    log.clear();
    a->SetEnabled(true);
    struct Destroyer : Component {
        std::shared_ptr<SceneObject> target;
        void Update() override {
            target->Destroy();
            // Destroy only marks the object during a frame, so it still counts as alive here.
            EXPECT_TRUE(target->IsAlive());
        }
    };
    auto destroyer = engine.CreateObject("Destroyer")->AddComponent<Destroyer>();
    destroyer->target = parent;
    engine.Step(0.1);
    // Enabling a again does not repeat its start. Both components still update in the frame that
    // destroys them, and the parent's component goes before the child's.
    EXPECT_EQ(log, (std::vector<std::string>{"a update", "b update", "a destroy", "b destroy"}));
    EXPECT_FALSE(a->IsAlive());
    EXPECT_FALSE(child->IsAlive());
    EXPECT_EQ(engine.Find("Parent"), nullptr);
    EXPECT_NE(engine.Find("Destroyer"), nullptr);
}

TEST_F(GameEngineTest, AnUpdateErrorEndsThatCallbackOnly) {
    GameEngine engine;
    auto bad = engine.CreateObject("Bad")->AddComponent<Recorder>(log, "bad");
    engine.CreateObject("Good")->AddComponent<Recorder>(log, "good");
    bad->failUpdate = true;
    engine.StepFrames(2, 0.1);
    // Both starts come before the first update of the frame. The failing component is not switched
    // off: its update is called again in the second frame.
    EXPECT_EQ(log, (std::vector<std::string>{"bad awake", "good awake", "bad start", "good start",
                                             "bad update", "good update", "bad update", "good update"}));
    const auto lines = Console::Recorded();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, ConsoleKind::Exception);
    // The report gives the exception's type and message, then the callback, the object's name and
    // the component's type.
    EXPECT_EQ(lines[0].text,
              "std::runtime_error: update failed\n  at Update of Bad ((anonymous namespace)::Recorder)");
}

TEST_F(GameEngineTest, TheRootReportsStartAndQuitAndAsksToQuit) {
    GameEngine engine;
    auto root = engine.CreateObject("Main")->AddComponent<RootComponent>();
    engine.CreateObject("Other")->AddComponent<Recorder>(log, "other");
    root->AddStartListener([&] { log.push_back("root started"); });
    // A listener that throws must neither stop the frame nor keep the other components from
    // starting.
    root->AddStartListener([] { throw std::runtime_error("listener failed"); });
    const auto removed = root->AddStartListener([&] { log.push_back("removed"); });
    root->RemoveListener(removed);
    root->AddQuitListener([&] { log.push_back("root quits"); });

    engine.Step(0.1);
    EXPECT_TRUE(root->HasStarted());
    // Asked for between two frames, the quit still waits for the end of the next one, so Other
    // gets one more update.
    root->QuitApplication();
    EXPECT_FALSE(engine.HasQuit());
    engine.Step(0.1);  // the quit happens at the end of the frame
    EXPECT_TRUE(engine.HasQuit());
    // The entry "removed" must be missing. At the end the quit listeners and callbacks run while
    // the objects still exist, and destruction follows.
    EXPECT_EQ(log, (std::vector<std::string>{"other awake", "root started", "other start", "other update",
                                             "other update", "root quits", "other quit", "other destroy"}));
    EXPECT_TRUE(engine.RootObjects().empty());
    const auto frames = engine.FrameCount();
    // A step after the quit does nothing, not even count a frame.
    engine.Step(0.1);
    EXPECT_EQ(engine.FrameCount(), frames);
    EXPECT_EQ(Console::Recorded().size(), 1u);  // the failed listener, reported
}

TEST_F(GameEngineTest, TimeScaleScalesGameTimeOnly) {
    GameEngine engine;
    engine.Step(0.5);
    engine.SetTimeScale(2);
    engine.Step(0.25);
    engine.SetTimeScale(0);
    engine.Step(1);
    engine.SetTimeScale(-1);  // counts as 0
    engine.Step(1);
    // Game time is 0.5 × 1 + 0.25 × 2 + 1 × 0 + 1 × 0 = 1.0, while unscaled time is the plain sum
    // 0.5 + 0.25 + 1 + 1 = 2.75.
    EXPECT_DOUBLE_EQ(engine.Time(), 1.0);
    EXPECT_DOUBLE_EQ(engine.UnscaledTime(), 2.75);
    EXPECT_DOUBLE_EQ(engine.DeltaTime(), 0);
    EXPECT_DOUBLE_EQ(engine.UnscaledDeltaTime(), 1);
    EXPECT_EQ(engine.FrameCount(), 4);
}

// Quits the engine after a number of frames, noting each frame's delta; it changes what is drawn
// every frame, so the real-time loop never idles.
class QuitAfter : public RootComponent {
public:
    QuitAfter(int frames, std::vector<double>& deltas) : _left(frames), _deltas(deltas) {}

protected:
    void Update() override {
        _deltas.push_back(GetEngine()->UnscaledDeltaTime());
        MarkChanged();
        // With 10 the count reaches zero in the tenth update, and since the quit waits for the end
        // of the frame, that frame is still counted.
        if (--_left == 0) QuitApplication();
    }

private:
    int _left;
    std::vector<double>& _deltas;
};

// Notes the device's wall and steady clocks at each frame.
class ClockReader : public Component {
public:
    ClockReader(std::vector<UtcTimePoint>& walls, std::vector<SteadyTimePoint>& steadies)
        : _walls(walls), _steadies(steadies) {}

protected:
    void Update() override {
        _walls.push_back(Clock::UtcNow());
        _steadies.push_back(Clock::SteadyNow());
    }

private:
    std::vector<UtcTimePoint>& _walls;
    std::vector<SteadyTimePoint>& _steadies;
};

TEST_F(GameEngineTest, TheRunLoopsPaceFramesOnTheClockSource) {
    const auto clock = std::make_shared<ManualClockSource>();
    Clock::SetSource(clock);
    const auto start = clock->SteadyNow();
    std::vector<double> deltas;

    {  // Real time: a frame every 1/50 s, measured.
        GameEngine engine;
        engine.SetTargetFrameRate(50);
        engine.CreateObject("Main")->AddComponent<QuitAfter>(10, deltas);
        engine.RunRealTime();
        EXPECT_EQ(engine.FrameCount(), 10);
        EXPECT_NEAR(engine.Time(), 0.2, 1e-9);
        // Ten frames of 20 ms each. The clock stands still unless the loop waits on it, so the
        // total is exact.
        EXPECT_EQ(clock->SteadyNow() - start, 200ms);
        for (double d : deltas) EXPECT_NEAR(d, 0.02, 1e-9);
    }

    {  // Fast: fixed steps without sleeping, and real pacing only while something is in flight.
        GameEngine engine;
        engine.SetTargetFrameRate(50);
        deltas.clear();
        int polls = 0;
        // The first six polls answer false and the rest true. With one poll a frame, frames 7 to
        // 10 are held to real pace, which gives 4 × 20 ms = 80 ms.
        engine.SetFastModeHold([&] { return ++polls > 6; });  // in flight from the 7th frame on
        engine.CreateObject("Main")->AddComponent<QuitAfter>(10, deltas);
        std::vector<UtcTimePoint> walls;
        std::vector<SteadyTimePoint> steadies;
        engine.CreateObject("Clocks")->AddComponent<ClockReader>(walls, steadies);
        const auto before = clock->SteadyNow();
        const auto wallBefore = clock->UtcNow();
        engine.RunFast();
        EXPECT_EQ(engine.FrameCount(), 10);
        EXPECT_NEAR(engine.Time(), 0.2, 1e-9);
        EXPECT_EQ(clock->SteadyNow() - before, 80ms);  // four frames waited one real frame each
        for (double d : deltas) EXPECT_NEAR(d, 0.02, 1e-9);
        // The device's wall clock moved with the frames (20 ms each) from the real time, while
        // its steady clock kept the real pace; the run hands the clock back when it ends.
        ASSERT_EQ(walls.size(), 10u);
        // The first reading is already one step ahead, hence i + 1: 20 ms for the first frame and
        // 200 ms for the tenth.
        for (std::size_t i = 0; i < walls.size(); ++i) EXPECT_EQ(walls[i] - wallBefore, 20ms * (i + 1));
        EXPECT_EQ(steadies.back() - before, 80ms);
        EXPECT_EQ(Clock::Source(), clock);
    }
}

// Draws something in its first frames, then waits on a timer and quits.
class MovesThenWaits : public Component {
public:
    MovesThenWaits(int movingFrames, std::vector<double>& frameTimes) : _moving(movingFrames), _times(frameTimes) {}

protected:
    void Start() override {
        // The component is passed as a parameter because a coroutine keeps its parameters, while
        // the lambda object is a temporary that is gone after this statement. A captured this
        // would dangle at the first resume.
        StartRoutine([](MovesThenWaits* self) -> Routine {
            co_await WaitRealSeconds{0.35};
            self->GetEngine()->Quit();
        }(this));
    }
    void Update() override {
        _times.push_back(GetEngine()->UnscaledTime());
        // With 3 the first three frames mark a change; after that the counter just runs on below
        // zero.
        if (_moving-- > 0) MarkChanged();
    }

private:
    int _moving;
    std::vector<double>& _times;
};

TEST_F(GameEngineTest, TheRealTimeLoopIdlesUntilAnEventATimerOrTheTick) {
    const auto clock = std::make_shared<ManualClockSource>();
    Clock::SetSource(clock);
    GameEngine engine;
    engine.SetTargetFrameRate(50);
    std::vector<double> times, waits;
    engine.CreateObject("Main")->AddComponent<MovesThenWaits>(3, times);
    // Stands in for waiting on events: it moves the clock by the whole time asked for and returns
    // false, meaning that no event came.
    engine.SetIdleWait([&](double seconds) {
        waits.push_back(seconds);
        // The cast is needed to turn fractional seconds into whole nanoseconds; it cuts off the
        // rest, which the tolerance of 1e-6 below absorbs.
        clock->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
        return false;
    });
    engine.RunRealTime();
    // Paced while it draws and in the frame that shows the last change, then one frame a tick
    // until the timer's own time (started in the first frame, so due at 0.37).
    const std::vector<double> expected{0.02, 0.04, 0.06, 0.08, 0.18, 0.28, 0.37};
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-6) << i;
    // One wait for each of the last three frames. The steps from 0.08 to 0.18 and on to 0.28 are
    // full ticks of 0.1 s, and the last one is 0.09 s, from which the frame period of 0.02 s is
    // taken off to leave 0.07.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_NEAR(waits[0], 0.08, 1e-6);  // the tick less the frame period already slept
    EXPECT_NEAR(waits[2], 0.07, 1e-6);  // only up to the timer

    // An event ends the wait at once, but never sooner than the target rate.
    GameEngine woken;
    woken.SetTargetFrameRate(50);
    times.clear();
    woken.CreateObject("Main")->AddComponent<MovesThenWaits>(0, times);
    // Returns at once without moving the clock, so the 0.02 s between frames can only come from
    // the loop's own pacing.
    woken.SetIdleWait([](double) { return true; });
    woken.RunRealTime();
    // With fewer than two frames the loop below would compare nothing.
    ASSERT_GE(times.size(), 2u);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.02, 1e-6);
}

TEST_F(GameEngineTest, SceneTreePathsAndParents) {
    GameEngine engine;
    auto top = engine.CreateObject("Top");
    auto panel = top->CreateChild("Panel");
    auto ok = panel->CreateChild("Ok");
    EXPECT_EQ(engine.Find("Top/Panel/Ok"), ok);
    EXPECT_EQ(top->Find("Panel/Ok"), ok);
    EXPECT_EQ(engine.Find("Top/Missing"), nullptr);
    EXPECT_EQ(ok->Path(), "Top/Panel/Ok");

    // Accepting this would close a ring in the tree. The refusal is reported by the return value.
    EXPECT_FALSE(top->SetParent(ok.get()));  // not under its own descendant
    auto other = engine.CreateObject("Other");
    other->SetActive(false);
    auto recorder = ok->AddComponent<Recorder>(log, "ok");
    EXPECT_TRUE(ok->SetParent(other.get()));
    EXPECT_EQ(engine.Find("Other/Ok"), ok);
    // Activity in the tree depends on the parents too, while the object's own flag stays as it
    // was.
    EXPECT_FALSE(ok->IsActiveInHierarchy());
    EXPECT_TRUE(ok->IsActiveSelf());
    // A null parent makes the object a root, found again by its bare name.
    EXPECT_TRUE(ok->SetParent(nullptr));
    EXPECT_EQ(engine.Find("Ok"), ok);
    EXPECT_EQ(ok->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(GameEngine::Current(), &engine);
}

TEST_F(GameEngineTest, TheClockReadsItsInjectedSource) {
    const auto utc = std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + 15h + 7min + 9s;
    const auto clock = std::make_shared<ManualClockSource>(utc, std::chrono::seconds{-5h});
    Clock::SetSource(clock);
    EXPECT_EQ(Clock::UtcNow(), utc);
    // The two time points are compared as plain counts since the epoch: 15:07:09 less five hours
    // reads as 10:07:09 local time.
    EXPECT_EQ(Clock::LocalNow().time_since_epoch(), (utc - 5h).time_since_epoch());
    EXPECT_EQ(Clock::TickCount(), 0);
    clock->Advance(1500ms);
    EXPECT_EQ(Clock::TickCount(), 1500);
    EXPECT_EQ(Clock::UtcNow(), utc + 1500ms);
    Clock::ResetSource();
    // After the reset the system clock is read again; the five seconds leave room for a slow
    // machine.
    EXPECT_LT(std::chrono::abs(Clock::UtcNow() - std::chrono::system_clock::now()), 5s);
}

}  // namespace

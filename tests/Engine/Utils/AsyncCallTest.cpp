/*
 * Checks the static AsyncCall against a game engine stepped by hand: calls without a host are
 * refused and logged, calls with one run coroutines on it, and a purge or the host's destruction
 * leads back to the refused state. The host is static state shared between tests, so the fixture
 * resets it before and after each one. Count makes the progress of a routine visible, and the
 * recorder shows which calls complained.
 */
#include "Engine/Utils/API/AsyncCall.h"
#include "LogTestSupport.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace LogTesting;
using Engine::Utils::AsyncCall;
using Platform::NextFrame;
using Platform::Routine;

class AsyncCallTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        AsyncCall::ResetForTests();
        sink = InjectRecorder();
    }
    void TearDown() override {
        AsyncCall::ResetForTests();
        LogFixture::TearDown();
    }

    // Adds one at the start and one after each awaited frame. The loop has no end of its own, and
    // the counter is held by reference, so it must outlive every step.
    static Routine Count(int& steps) {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }

    // Must stay above root, whose initializer uses it: members are initialized in declaration
    // order.
    Platform::GameEngine engine;
    std::shared_ptr<Platform::RootComponent> root =
        engine.CreateObject("Main")->AddComponent<Platform::RootComponent>();
    std::shared_ptr<RecordingLogger> sink;
};

TEST_F(AsyncCallTest, EveryCallIsRefusedAndLoggedUntilInitialized) {
    int steps = 0;
    Routine routine = Count(steps);
    EXPECT_FALSE(AsyncCall::IsInitialized());
    EXPECT_FALSE(AsyncCall::StartRoutine(routine));
    AsyncCall::StopRoutine(routine);
    // An empty handle does not skip the host check, so this call logs the third line.
    AsyncCall::StopRoutine(Platform::RoutineHandle{});
    AsyncCall::TryPurge();  // nothing to purge, nothing logged
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(sink->Lines(),
              (std::vector<std::string>{
                  "03:07:09 - [E] AsyncCall::StartRoutine - AsyncCall has not been initialized yet",
                  "03:07:09 - [E] AsyncCall::StopRoutine - AsyncCall has not been initialized yet",
                  "03:07:09 - [E] AsyncCall::StopRoutine - AsyncCall has not been initialized yet",
              }));
}

TEST_F(AsyncCallTest, RoutinesRunOnTheOneHostUntilPurged) {
    AsyncCall::Initialize(root);
    auto other = engine.CreateObject("Other")->AddComponent<Platform::RootComponent>();
    AsyncCall::Initialize(other);  // the first host stays
    EXPECT_EQ(sink->Lines(),
              std::vector<std::string>{"03:07:09 - [E] AsyncCall::Initialize - AsyncCall has already "
                                       "been initialized. You can do it only once"});

    int a = 0, b = 0;
    Routine byRoutine = Count(a);
    AsyncCall::StartRoutine(byRoutine);
    // The Routine is a temporary that is gone after this line, yet its coroutine keeps running and
    // the handle still reports on it.
    const auto byHandle = AsyncCall::StartRoutine(Count(b));
    EXPECT_TRUE(byHandle.IsRunning());
    engine.Step(0.1);
    AsyncCall::StopRoutine(byRoutine);
    engine.Step(0.1);
    // Starting runs the body up to its first await: a gets 1 there and 1 from the first frame
    // before its stop, b gets 1 + 1 + 1.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);

    AsyncCall::TryPurge();
    EXPECT_FALSE(byHandle.IsRunning());
    EXPECT_FALSE(AsyncCall::IsInitialized());
    AsyncCall::Initialize(other);  // allowed again after the purge
    EXPECT_TRUE(AsyncCall::IsInitialized());
    EXPECT_EQ(sink->Lines().size(), 1u);
}

TEST_F(AsyncCallTest, ADestroyedHostCountsAsNone) {
    AsyncCall::Initialize(root);
    root->Object()->Destroy();
    EXPECT_FALSE(AsyncCall::IsInitialized());
    int steps = 0;
    EXPECT_FALSE(AsyncCall::StartRoutine(Count(steps)));
    auto next = engine.CreateObject("Next")->AddComponent<Platform::RootComponent>();
    AsyncCall::Initialize(next);
    // No purge was needed first, and replacing a destroyed host does not log the "already been
    // initialized" error.
    EXPECT_TRUE(AsyncCall::StartRoutine(Count(steps)));
    EXPECT_EQ(sink->Lines(),
              std::vector<std::string>{
                  "03:07:09 - [E] AsyncCall::StartRoutine - AsyncCall has not been initialized yet"});
}

}  // namespace

/*
 * Exercises a slot that holds one shared implementation, a call log of limited length, and a queue
 * that gives answers at once or on request. The slot is reached through static calls and outlives
 * a test, while the log and the queue are local objects.
 */
#include "Platform/Device/StandIn.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Platform;

struct IThing {
    virtual ~IThing() = default;
    virtual int Value() const = 0;
};
struct DefaultThing : IThing {
    int Value() const override { return 1; }
};
struct OtherThing : IThing {
    int Value() const override { return 2; }
};
using ThingSlot = PlatformSlot<IThing, DefaultThing>;

TEST(PlatformSlotTest, MakesTheDefaultOnceAndTakesAReplacementUntilReset) {
    const auto first = ThingSlot::Get();
    EXPECT_EQ(first->Value(), 1);
    EXPECT_EQ(ThingSlot::Get(), first);
    ThingSlot::Set(std::make_shared<OtherThing>());
    EXPECT_EQ(ThingSlot::Get()->Value(), 2);
    ThingSlot::Reset();
    EXPECT_EQ(ThingSlot::Get()->Value(), 1);
    // The test still holds the first object, so its address cannot be reused and the inequality
    // proves that a new default was made.
    EXPECT_NE(ThingSlot::Get(), first);
    ThingSlot::Reset();
}

TEST(CallRecordTest, KeepsTheNewestCallsWithinItsLimit) {
    CallRecord record(3);
    // Adds Even(0), Odd(1), Even(2), Odd(3) and Even(4); with a limit of 3 the two oldest are
    // dropped.
    for (int i = 0; i < 5; ++i) record.Add(i % 2 ? "Odd" : "Even", {std::to_string(i)});
    const std::vector<StandInCall> expected{{"Even", {"2"}}, {"Odd", {"3"}}, {"Even", {"4"}}};
    EXPECT_EQ(record.Calls(), expected);
    EXPECT_EQ(record.Count("Even"), 2u);
    EXPECT_EQ(record.CallsOf("Odd"), (std::vector<StandInCall>{{"Odd", {"3"}}}));
    EXPECT_EQ(ToString(record.Calls().back()), "Even(4)");
}

TEST(AnswerQueueTest, AnswersAtOnceUnlessHeldAndKeepsTheOrder) {
    AnswerQueue answers;
    std::vector<int> given;
    answers.Post([&] { given.push_back(1); });
    EXPECT_EQ(given, std::vector<int>{1});

    answers.SetHoldAnswers(true);
    answers.Post([&] {
        given.push_back(2);
        answers.Post([&] { given.push_back(4); });  // asked while delivering: waits for the next round
    });
    answers.Post([&] { given.push_back(3); });
    EXPECT_EQ(answers.Pending(), 2u);
    EXPECT_EQ(answers.DeliverPending(), 2u);
    EXPECT_EQ(given, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(answers.DeliverPending(), 1u);
    EXPECT_EQ(given, (std::vector<int>{1, 2, 3, 4}));
}

TEST(AnswerQueueTest, AnAnswerThatRaisesLeavesTheLaterOnesWaiting) {
    AnswerQueue answers;
    answers.SetHoldAnswers(true);
    int later = 0;
    answers.Post([] { throw std::runtime_error("handler failed"); });
    answers.Post([&] { ++later; });
    EXPECT_THROW(answers.DeliverPending(), std::runtime_error);
    EXPECT_EQ(later, 0);
    // The handler that threw has left the queue, so the next delivery starts with the later answer
    // and does not raise again.
    EXPECT_EQ(answers.Pending(), 1u);
    answers.DeliverPending();
    EXPECT_EQ(later, 1);
}

}  // namespace

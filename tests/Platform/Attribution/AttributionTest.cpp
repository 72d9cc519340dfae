/*
 * Runs StandInAttributionSdk through a set-up sequence and compares its call record, its event
 * list and its echoed lines with what is expected. A second test covers a start with an empty key,
 * which is seen through the console's shared record.
 */
#include "Platform/Attribution/Attribution.h"

#include "Platform/Console/Console.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::Attribution;
using Platform::StandInCall;

TEST(AttributionTest, KeepsTheSetUpOrderMasksTheKeyAndEchoesEventsWithoutIt) {
    StandInAttributionSdk sdk;
    std::vector<std::string> echoed;
    sdk.SetEventEcho([&](std::string_view line) { echoed.emplace_back(line); });
    // Logged before Start on purpose: the event is still recorded and echoed, but its
    // reportedAfterStart stays false.
    sdk.LogEvent("af_early");
    sdk.SetDeveloperKey("dev-key-secret");
    sdk.SetIsDebug(false);
    sdk.SetAppId("com.heathmoor.bingo");
    sdk.Start("dev-key-secret");
    sdk.LogEvent("af_level", {{"af_level", "7"}, {"af_a", "1"}});

    const std::vector<StandInCall> expected{
        {"LogEvent", {"af_early"}},
        {"SetDeveloperKey", {"***"}},
        {"SetIsDebug", {"false"}},
        {"SetAppId", {"com.heathmoor.bingo"}},
        {"Start", {"***"}},
        {"LogEvent", {"af_level", "af_level=7", "af_a=1"}},  // parameters in the order given
    };
    EXPECT_EQ(sdk.Record().Calls(), expected);
    EXPECT_TRUE(sdk.IsStarted());
    // The mask applies to the record only; the getter still returns the key as given.
    EXPECT_EQ(sdk.DeveloperKey(), "dev-key-secret");
    EXPECT_FALSE(sdk.Events()[0].reportedAfterStart);
    EXPECT_TRUE(sdk.Events()[1].reportedAfterStart);
    EXPECT_EQ(echoed, (std::vector<std::string>{"Attribution event af_early",
                                                "Attribution event af_level af_level=7 af_a=1"}));
}

TEST(AttributionTest, AnEmptyDeveloperKeyDoesNotStartIt) {
    // The console record is shared by the whole process, so it is emptied first for the count of
    // one warning to hold.
    Platform::Console::Reset();
    StandInAttributionSdk sdk;
    sdk.SetDeveloperKey("");
    sdk.Start("");
    EXPECT_FALSE(sdk.IsStarted());
    ASSERT_EQ(Platform::Console::Recorded().size(), 1u);
    EXPECT_EQ(Platform::Console::Recorded()[0].kind, Platform::ConsoleKind::Warning);
    Platform::Console::Reset();
}

}  // namespace

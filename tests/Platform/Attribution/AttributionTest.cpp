#include "Platform/Attribution/Attribution.h"

#include "Platform/Console/Console.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::Attribution;
using Platform::StandInCall;

TEST(AttributionTest, KeepsTheSetUpOrderAndMasksTheDeveloperKey) {
    StandInAttributionSdk sdk;
    sdk.LogEvent("af_early");
    sdk.SetDebug(false);
    sdk.Initialize("dev-key-secret", "com.heathmoor.bingo");
    sdk.Start("dev-key-secret");
    sdk.LogEvent("af_loaded");
    sdk.LogEvent("af_platform_android", {{"vendor", "android"}});

    const std::vector<StandInCall> expected{
        {"LogEvent", {"af_early"}},
        {"SetDebug", {"false"}},
        {"Initialize", {"***", "com.heathmoor.bingo"}},
        {"Start", {"***"}},
        {"LogEvent", {"af_loaded"}},
        {"LogEvent", {"af_platform_android", "vendor=android"}},
    };
    EXPECT_EQ(sdk.Record().Calls(), expected);
    EXPECT_TRUE(sdk.IsStarted());
    EXPECT_EQ(sdk.DeveloperKey(), "dev-key-secret");
    EXPECT_EQ(sdk.AppId(), "com.heathmoor.bingo");
    EXPECT_EQ(sdk.EventNames(), (std::vector<std::string>{"af_early", "af_loaded", "af_platform_android"}));
    EXPECT_FALSE(sdk.Events()[0].reportedAfterStart);
    EXPECT_TRUE(sdk.Events()[1].reportedAfterStart);
}

TEST(AttributionTest, AnEmptyDeveloperKeyDoesNotStartIt) {
    Platform::Console::Reset();
    StandInAttributionSdk sdk;
    sdk.Initialize("", "app");
    sdk.Start("");
    EXPECT_FALSE(sdk.IsStarted());
    ASSERT_EQ(Platform::Console::Recorded().size(), 1u);
    EXPECT_EQ(Platform::Console::Recorded()[0].kind, Platform::ConsoleKind::Warning);
    Platform::Console::Reset();
}

}  // namespace

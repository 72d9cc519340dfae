/*
 * Checks the conversions between Unix seconds and DateTime, and the age worked out from a birth
 * date text. The fixture installs a manual clock two hours ahead of UTC, so local and UTC readings
 * differ and a mix-up shows in the result. Tests that depend on today's date set the clock first.
 */
#include "Engine/Utils/API/TimeUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Platform/Engine/Clock.h"
#include "Platform/Time/DateTime.h"

namespace {

using namespace Engine::Utils;
using Platform::DateTime;
using Platform::DateTimeKind;

class TimeUtilTest : public ::testing::Test {
protected:
    // Local time is UTC + 2 h.
    void SetUp() override {
        clock =
            std::make_shared<Platform::ManualClockSource>(Platform::UtcTimePoint{}, std::chrono::hours(2));
        Platform::Clock::SetSource(clock);
    }
    void TearDown() override { Platform::Clock::ResetSource(); }
    void SetLocalToday(int y, int m, int d) {
        // Noon UTC is 14:00 local time, so the date passed in is also the local date.
        clock->SetUtc(DateTime(y, m, d, 12, 0, 0, DateTimeKind::Utc).ToTimePoint());
    }
    std::shared_ptr<Platform::ManualClockSource> clock;
};

TEST_F(TimeUtilTest, UnixSeconds) {
    EXPECT_EQ(TimeUtil::ToDateTime(0), DateTime(1970, 1, 1));
    // Checked separately because the comparison above passes although its right side has no kind
    // given.
    EXPECT_EQ(TimeUtil::ToDateTime(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeUtil::ToDateTime(std::int32_t{-86400}), DateTime(1969, 12, 31));
    EXPECT_EQ(TimeUtil::ToDateTime(4102444800LL), DateTime(2100, 1, 1));
    EXPECT_THROW(TimeUtil::ToDateTime(INT64_MAX), std::out_of_range);

    const DateTime epoch = TimeUtil::Epoch();
    EXPECT_EQ(TimeUtil::ToUnixTimestamp(epoch.AddMilliseconds(1900)), 1);
    // Fractions are cut toward zero and not rounded down: 1.9 gives 1, -0.5 gives 0 and -1.5 gives
    // -1.
    EXPECT_EQ(TimeUtil::ToUnixTimestamp(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)), 0);
    EXPECT_EQ(TimeUtil::ToUnixTimestamp(DateTime(1969, 12, 31, 23, 59, 58, 500, DateTimeKind::Utc)), -1);
    // A local reading: ToUnixTimestamp counts it as UTC, TotalSeconds converts it first.
    const DateTime local(1970, 1, 1, 2, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(TimeUtil::ToUnixTimestamp(local), 7200);
    EXPECT_EQ(TimeUtil::TotalSeconds(local), 0);
    EXPECT_EQ(TimeUtil::TotalSeconds(DateTime(1970, 1, 1, 2, 0, 0)), 0);  // unspecified is local too
    EXPECT_EQ(TimeUtil::TotalSeconds(DateTime(1970, 1, 1, 2, 0, 0, DateTimeKind::Utc)), 7200);
}

TEST_F(TimeUtilTest, FullYearsOld) {
    SetLocalToday(2024, 5, 16);
    // 2024 - 1990 is 34, less one because the birthday is still a day away.
    EXPECT_EQ(TimeUtil::GetFullYearsOld("1990-05-17"), 33);
    EXPECT_EQ(TimeUtil::GetFullYearsOld("1990-04-30"), 34);
    EXPECT_EQ(TimeUtil::GetFullYearsOld("1990-6"), 33);  // the day is not needed
    SetLocalToday(2024, 5, 17);
    EXPECT_EQ(TimeUtil::GetFullYearsOld("1990-05-17"), 34);  // the birthday itself counts
    EXPECT_EQ(TimeUtil::GetFullYearsOld(""), 0);
    EXPECT_EQ(TimeUtil::GetFullYearsOld(std::optional<std::string>()), 0);
    // "1990-05" fails although "1990-6" passed: in the birth month itself the day decides, so it
    // must be there.
    for (const char* bad : {"1990-05", "1990", "abc-01-01", "1990-x-01", "1990-05-xx"}) {
        EXPECT_THROW(TimeUtil::GetFullYearsOld(bad), std::invalid_argument) << bad;
    }
}

TEST_F(TimeUtilTest, TodayIsTheLocalDate) {
    // 23:30 UTC is already the next day here.
    clock->SetUtc(DateTime(2024, 5, 16, 23, 30, 0, DateTimeKind::Utc).ToTimePoint());
    // With the two hours added it is 01:30 on 17 May, the birthday; the UTC date would give 33.
    EXPECT_EQ(TimeUtil::GetFullYearsOld("1990-05-17"), 34);
}

}  // namespace

#pragma once
// The shown forms of durations and shares, named once so every countdown and league text reads
// alike.
//
// Durations come in two styles, each with a day form when at least one whole day is left:
//
//     FormatLongDuration(TimeSpan::FromSeconds(93784))   // "1d 02h 03m"
//     FormatLongDuration(TimeSpan::FromSeconds(7384))    // "02h 03m 04s"
//     FormatShortDuration(TimeSpan::FromSeconds(93784))  // "1:02:03"
//     FormatShortDuration(TimeSpan::FromSeconds(10798))  // "02:59:58"
//
// Hours, minutes and seconds have two digits, days none. A negative duration prints its absolute
// value (ConvertUtil::Format): callers that count down clamp at zero first.
//
// A league's share of users (0..1) is shown as a whole percentage, the double product truncated:
// SharePercent(0.25) is 25, SharePercent(0.999) is 99 and SharePercent(0.57) is 56 (0.57 x 100 is
// 56.99999... in doubles).
#include "Platform/Time/TimeFwd.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Project::Utils {

// The long style's patterns (ConvertUtil::Format): with a day, and under a day.
inline constexpr std::string_view kLongDurationWithDay = "d'd 'hh'h 'mm'm'";
inline constexpr std::string_view kLongDurationWithoutDay = "hh'h 'mm'm 'ss's'";
// The short style's patterns.
inline constexpr std::string_view kShortDurationWithDay = "d':'hh':'mm";
inline constexpr std::string_view kShortDurationWithoutDay = "hh':'mm':'ss";

std::string FormatLongDuration(Platform::TimeSpan duration);
std::string FormatShortDuration(Platform::TimeSpan duration);

// share x 100 as a double, truncated toward zero.
std::int32_t SharePercent(double share);

}  // namespace Project::Utils

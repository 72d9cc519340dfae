/*
 * Turns durations into text by handing ConvertUtil::Format a pattern with days and one without,
 * and turns a share into a whole percentage held inside the int32 range.
 */
#include "Project/Utils/API/DisplayFormats.h"

#include "Engine/Utils/API/ConvertUtil.h"
#include "Platform/Time/DateTime.h"

#include <cmath>
#include <limits>

namespace Project::Utils {

std::string FormatLongDuration(Platform::TimeSpan duration) {
    return Engine::Utils::ConvertUtil::Format(duration, kLongDurationWithDay, kLongDurationWithoutDay);
}

std::string FormatShortDuration(Platform::TimeSpan duration) {
    return Engine::Utils::ConvertUtil::Format(duration, kShortDurationWithDay, kShortDurationWithoutDay);
}

std::int32_t SharePercent(double share) {
    const double percent = std::trunc(share * 100.0);
    // A share from a malformed reply must not overflow the cast.
    if (std::isnan(percent)) return 0;
    // NaN had to go first, since it fails both comparisons and would reach the cast. A share of
    // 1e9 gives 1e11, above 2147483647, and so returns 2147483647.
    if (percent >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (percent <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(percent);
}

}  // namespace Project::Utils

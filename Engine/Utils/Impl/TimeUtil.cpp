/*
 * Converts between Unix seconds and DateTime ticks, and works out an age from a birthday written
 * as year-month-day.
 */
#include "Engine/Utils/API/TimeUtil.h"

#include <stdexcept>
#include <vector>

#include "Platform/Text/Invariant.h"
#include "Platform/Time/DateTime.h"

namespace Engine::Utils {
using Platform::DateTime;
using Platform::TimeSpan;

const DateTime& TimeUtil::Epoch() {
    static const DateTime epoch = DateTime::UnixEpoch();
    return epoch;
}

DateTime TimeUtil::ToDateTime(std::int64_t unixSeconds) {
    constexpr std::int64_t limit = DateTime::MaxTicks / TimeSpan::TicksPerSecond;
    // Checked before multiplying: within this bound the product stays inside MaxTicks in size, so
    // the 64-bit multiplication below cannot overflow.
    if (unixSeconds > limit || unixSeconds < -limit) {
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    }
    return Epoch().AddTicks(unixSeconds * TimeSpan::TicksPerSecond);
}

std::int64_t TimeUtil::ToUnixTimestamp(const DateTime& value) {
    // The division truncates toward zero, so 1.9 seconds after the epoch gives 1 and 1.9 seconds
    // before it gives -1. The ticks are taken as they stand, with no time zone conversion.
    return (value.Ticks() - Epoch().Ticks()) / TimeSpan::TicksPerSecond;
}

std::int64_t TimeUtil::TotalSeconds(const DateTime& value) {
    return ToUnixTimestamp(value.ToUniversalTime());
}

int TimeUtil::GetFullYearsOld(std::string_view birthday) {
    if (birthday.empty()) return 0;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dash = birthday.find('-', start);
        parts.push_back(
            birthday.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    const auto part = [&](std::size_t index) {
        if (index >= parts.size())
            throw std::invalid_argument("The birthday has no " + std::string(index == 1 ? "month" : "day") +
                                        ".");
        const auto value = Platform::Invariant::ParseInt32(parts[index]);
        if (!value) throw std::invalid_argument("Input string was not in a correct format.");
        return *value;
    };
    const int year = part(0);
    const int month = part(1);
    const DateTime today = DateTime::Today();
    int age = today.Year() - year;
    // The year difference is one too high until the birthday has come round. For 2000-05-20 it is
    // 24 throughout 2024, so May 19 gives 23 and May 20 gives 24. The day is parsed only when the
    // current month is the birth month.
    if (today.Month() < month || (today.Month() == month && today.Day() < part(2))) --age;
    return age;
}

}  // namespace Engine::Utils

#pragma once
// Unix time and ages. Static; the epoch is fixed; the "today" of GetFullYearsOld is the local
// date of Platform::Clock (so tests set it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Utils/API/TextArgs.h"
#include "Platform/Time/TimeFwd.h"

namespace Engine::Utils {

class TimeUtil {
public:
    TimeUtil() = delete;

    // 1970-01-01 00:00:00 UTC.
    static const Platform::DateTime& Epoch();
    // The UTC date-time that many seconds after the epoch (32- or 64-bit counts); raises
    // std::out_of_range beyond the calendar.
    static Platform::DateTime ToDateTime(std::int64_t unixSeconds);
    // Whole seconds from the epoch, the value taken as it stands whatever its kind (a local
    // reading counts as if it were UTC); fractions cut toward zero.
    static std::int64_t ToUnixTimestamp(const Platform::DateTime& value);
    // Whole seconds from the epoch after converting a Local or Unspecified value to UTC.
    static std::int64_t TotalSeconds(const Platform::DateTime& value);
    // Age in full years today for "year-month-day" ("1990-05-17"); null or empty gives 0.
    // Raises std::invalid_argument when a needed part is missing or not a whole number.
    static int GetFullYearsOld(std::string_view birthday);
    template <Detail::NullableText O>
    static int GetFullYearsOld(const O& birthday) {
        return birthday ? GetFullYearsOld(std::string_view(*birthday)) : 0;
    }
};

}  // namespace Engine::Utils

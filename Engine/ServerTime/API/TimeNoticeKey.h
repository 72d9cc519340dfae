#pragma once
// The server clock's notice keys. StartTimer and StopTimer carry nothing; the three ticks carry
// the clock's UTC date-time (Platform::DateTime) at the moment they are sent.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::ServerTime {

enum class TimeNoticeKey : std::int32_t {
    StartTimer = 0,
    StopTimer = 1,
    EverySecond = 2,
    EveryMinute = 3,
    EveryFiveMinutes = 4,
};
BOOST_DESCRIBE_ENUM(TimeNoticeKey, StartTimer, StopTimer, EverySecond, EveryMinute, EveryFiveMinutes)

}  // namespace Engine::ServerTime

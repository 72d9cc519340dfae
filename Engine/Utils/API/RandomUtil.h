#pragma once
// One pseudo-random generator shared by the whole program, made at first use and seeded from
// the millisecond tick count. Random holds the generator's lock for its draw, so any thread
// may call it.
#include <cstdint>

namespace Engine::Utils {

class RandomUtil {
public:
    RandomUtil() = delete;

    // From `min` inclusive to `max` exclusive (`min` when they are equal); raises
    // std::out_of_range when min > max.
    static std::int32_t Random(std::int32_t min, std::int32_t max);
    // The same from a fresh generator seeded from the tick count (two calls within one
    // millisecond with the same bounds give the same number). Takes no lock.
    static std::int32_t RandomWithoutLock(std::int32_t min, std::int32_t max);

    // Tests: restart the shared generator from a known seed.
    static void Reseed(std::uint64_t seed);
};

}  // namespace Engine::Utils

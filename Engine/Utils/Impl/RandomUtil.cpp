/*
 * Draws integers either from one mutex-guarded generator that can be reseeded or from a generator
 * made for the single call, with Draw applying the same range rules to both.
 */
#include "Engine/Utils/API/RandomUtil.h"

#include <mutex>
#include <random>
#include <stdexcept>

#include "Platform/Engine/Clock.h"

namespace Engine::Utils {
namespace {

struct Shared {
    std::mutex mutex;
    std::mt19937_64 generator{static_cast<std::uint64_t>(Platform::Clock::TickCount())};
};

Shared& Randomizer() {
    static Shared shared;
    return shared;
}

std::int32_t Draw(std::mt19937_64& generator, std::int32_t min, std::int32_t max) {
    if (min > max) throw std::out_of_range("'minValue' cannot be greater than maxValue.");
    if (min == max) return min;
    // The distribution includes both its ends, so max - 1 keeps max out: bounds 0 and 3 give 0, 1
    // or 2.
    std::uniform_int_distribution<std::int64_t> range(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<std::int32_t>(range(generator));
}

}  // namespace

std::int32_t RandomUtil::Random(std::int32_t min, std::int32_t max) {
    Shared& shared = Randomizer();
    std::lock_guard lock(shared.mutex);
    return Draw(shared.generator, min, max);
}

std::int32_t RandomUtil::RandomWithoutLock(std::int32_t min, std::int32_t max) {
    // Seeded afresh on each call, so calls that read the same tick count with the same bounds
    // return the same number.
    std::mt19937_64 generator(static_cast<std::uint64_t>(Platform::Clock::TickCount()));
    return Draw(generator, min, max);
}

void RandomUtil::Reseed(std::uint64_t seed) {
    Shared& shared = Randomizer();
    std::lock_guard lock(shared.mutex);
    shared.generator.seed(seed);
}

}  // namespace Engine::Utils

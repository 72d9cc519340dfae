/*
 * Checks the random-number, type-name and path helpers by calling their static functions directly.
 * The random tests touch state shared by the whole process: the generator's seed, and the clock
 * source, which one test replaces and puts back before it ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/Utils/API/RandomUtil.h"
#include "Engine/Utils/Impl/PathUtil.h"
#include "Engine/Utils/Impl/TypeUtil.h"
#include "Platform/Engine/Clock.h"

namespace GeneralUtilTestTypes {
// The expected names further down leave the namespace out: "UserData", and "Proxy<UserData>" for
// the template.
struct UserData {};
template <class T>
class Proxy {};
}  // namespace GeneralUtilTestTypes

namespace {

using namespace Engine::Utils;
using GeneralUtilTestTypes::Proxy;
using GeneralUtilTestTypes::UserData;

TEST(RandomUtilTest, BoundsAndErrors) {
    EXPECT_EQ(RandomUtil::Random(5, 5), 5);
    EXPECT_EQ(RandomUtil::RandomWithoutLock(-3, -3), -3);
    EXPECT_THROW(RandomUtil::Random(6, 5), std::out_of_range);
    EXPECT_THROW(RandomUtil::RandomWithoutLock(6, 5), std::out_of_range);
    // The upper bound is exclusive, so only -1, 0 and 1 can come up; 500 draws make missing one of
    // the three practically impossible.
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int v = RandomUtil::Random(-1, 2);
        EXPECT_TRUE(v >= -1 && v < 2) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    // The width of this range, 2^32 - 1, does not fit in an int, so subtracting the bounds as ints
    // would overflow.
    const int wide = RandomUtil::Random(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomUtilTest, SeededSequencesRepeatAndThreadsShareTheGenerator) {
    RandomUtil::Reseed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(RandomUtil::Random(0, 1000));
    RandomUtil::Reseed(42);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(RandomUtil::Random(0, 1000));
    EXPECT_EQ(first, second);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 2'000; ++i) (void)RandomUtil::Random(0, 10);
        });
    }
    for (auto& t : threads) t.join();

    // Within one millisecond the unlocked form draws the same number.
    Platform::Clock::SetSource(std::make_shared<Platform::ManualClockSource>());
    EXPECT_EQ(RandomUtil::RandomWithoutLock(0, 1'000'000), RandomUtil::RandomWithoutLock(0, 1'000'000));
    // The checks above are EXPECT and not ASSERT, so a failure still reaches this reset and later
    // tests get the normal clock.
    Platform::Clock::ResetSource();
}

TEST(TypeUtilTest, DisplayNamesMatchTheTypeKeys) {
    EXPECT_EQ(TypeUtil::Parse<Proxy<UserData>>(), "Proxy<UserData>");
    EXPECT_EQ(TypeUtil::Parse<UserData>(), "UserData");
    EXPECT_EQ(TypeUtil::Parse<std::vector<int>>(), "List<Int32>");
    EXPECT_EQ(TypeUtil::Parse(Quillon::TypeKey::Of<Proxy<UserData>>()),
              Quillon::TypeKey::Of<Proxy<UserData>>().Name());

    std::string buffer = "Install ";
    EXPECT_TRUE(TypeUtil::AppendToBufferIfGenericType<Proxy<UserData>>(buffer));
    EXPECT_EQ(buffer, "Install Proxy<UserData>");
    // A type that is not generic gives false and leaves the buffer as it was.
    EXPECT_FALSE(TypeUtil::AppendToBufferIfGenericType<UserData>(buffer));
    EXPECT_EQ(buffer, "Install Proxy<UserData>");
}

TEST(PathUtilTest, TwoFoldersAboveTheCodeFile) {
    EXPECT_EQ(PathUtil::GetProjectFullPath(), std::string(HEATHMOOR_SOURCE_DIR) + "/Engine/");
}

}  // namespace

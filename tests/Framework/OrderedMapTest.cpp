/*
 * Checks the order in which OrderedMap and OrderedSet are walked: entries come out by position, an
 * erased entry leaves its position open, and a later insert takes the position freed last before
 * the container grows at its end. Short hand-written sequences pin the rule for the map and the
 * set, and a long random run compares the map with a plain model of the same rule. Keys turns a
 * container into a list of words, so an expected order is written as one line.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Framework/Core/OrderedMap.h"

namespace {

using Quillon::OrderedMap;
using Quillon::OrderedSet;

// Serves maps and sets alike: the requires test is settled at compile time, so an entry with a
// `first` gives its key and any other entry is taken as the key itself.
template <class Container>
std::vector<std::string> Keys(const Container& c) {
    std::vector<std::string> out;
    for (const auto& entry : c) {
        if constexpr (requires { entry.first; }) {
            out.push_back(entry.first);
        } else {
            out.push_back(entry);
        }
    }
    return out;
}

using Words = std::vector<std::string>;

TEST(OrderedMapTest, FreedPositionsAreReusedMostRecentFirst) {
    OrderedMap<std::string, int> map;
    for (const char* k : {"a", "b", "c", "d"}) map.try_emplace(k, 0);
    EXPECT_TRUE(map.erase("b"));
    EXPECT_TRUE(map.erase("a"));
    // A second erase finds nothing and must not free position 0 again, or f would land there
    // instead of on b's position.
    EXPECT_FALSE(map.erase("a"));
    map.try_emplace("e", 1);  // a's position, freed last
    map.try_emplace("f", 2);  // b's position
    map.try_emplace("g", 3);  // the end
    EXPECT_EQ(Keys(map), (Words{"e", "f", "c", "d", "g"}));
    EXPECT_EQ(map.size(), 5u);
    // An existing key keeps its value and position.
    EXPECT_FALSE(map.try_emplace("c", 9).second);
    EXPECT_EQ(*map.Find("e"), 1);
    EXPECT_EQ(map.Find("zz"), nullptr);
}

// Becoming empty must not reset the positions: a map that started afresh would list x, y, z here.
TEST(OrderedMapTest, EmptiedMapStillReusesFreedPositions) {
    OrderedMap<std::string, int> map;
    for (const char* k : {"a", "b", "c"}) map.try_emplace(k, 0);
    for (const char* k : {"a", "b", "c"}) map.erase(k);
    for (const char* k : {"x", "y", "z"}) map.try_emplace(k, 0);
    // Positions 2, 1, 0 are taken in that order.
    EXPECT_EQ(Keys(map), (Words{"z", "y", "x"}));
}

TEST(OrderedMapTest, AgreesWithASimpleModelUnderRandomUse) {
    // The model: a vector of positions and a stack of freed ones, exactly the rule.
    std::vector<std::optional<int>> positions;
    std::vector<std::size_t> freed;
    OrderedMap<int, int> map;
    // A fixed seed gives the same steps on each run, so a failure can be repeated.
    std::mt19937 random(42);
    for (int step = 0; step < 20000; ++step) {
        // With only 300 keys over 20000 steps, inserts and erases meet both present and absent
        // keys many times.
        int key = static_cast<int>(random() % 300);
        auto at = std::find(positions.begin(), positions.end(), std::optional<int>(key));
        if (random() % 2) {
            bool inserted = map.try_emplace(key, key * 2).second;
            ASSERT_EQ(inserted, at == positions.end());
            if (inserted) {
                if (freed.empty()) {
                    positions.push_back(key);
                } else {
                    positions[freed.back()] = key;
                    freed.pop_back();
                }
            }
        } else {
            bool erased = map.erase(key);
            ASSERT_EQ(erased, at != positions.end());
            if (erased) {
                // The slot is emptied but stays in the vector, so the indexes held in freed keep
                // pointing at the right positions.
                at->reset();
                freed.push_back(static_cast<std::size_t>(at - positions.begin()));
            }
        }
        if (step % 97 == 0) {
            std::vector<int> expected, got;
            for (auto& p : positions)
                if (p) expected.push_back(*p);
            for (auto& [k, v] : map) {
                got.push_back(k);
                ASSERT_EQ(v, k * 2);
            }
            ASSERT_EQ(got, expected);
            for (int probe = 0; probe < 300; ++probe) {
                bool present = std::find(expected.begin(), expected.end(), probe) != expected.end();
                ASSERT_EQ(map.contains(probe), present) << probe;
            }
        }
    }
}

// The refused second "a" takes no position, so the erase frees position 0 and d goes there, ahead
// of b and c.
TEST(OrderedSetTest, SameOrderRule) {
    OrderedSet<std::string> set;
    EXPECT_TRUE(set.insert("a"));
    EXPECT_TRUE(set.insert("b"));
    EXPECT_FALSE(set.insert("a"));
    EXPECT_TRUE(set.insert("c"));
    set.erase("a");
    set.insert("d");
    EXPECT_EQ(Keys(set), (Words{"d", "b", "c"}));
    EXPECT_TRUE(set.contains("b"));
    EXPECT_NE(set.Find("c"), nullptr);
}

}  // namespace

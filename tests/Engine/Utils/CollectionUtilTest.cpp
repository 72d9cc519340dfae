/*
 * Pins down the rules of the collection helpers: what counts as a default value, when two lists
 * are the same, how arrays are built, joined, cast and parsed from text, and how a list becomes a
 * map ordered by key. The record types at the top differ in whether their fields are described to
 * Boost.Describe, which decides how IsDefault judges them. Bad input must end in an exception, not
 * in a partial result.
 */
#include "Engine/Utils/API/CollectionUtil.h"
#include "Platform/Time/DateTime.h"

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Utils::ArrayUtil;
using Engine::Utils::CompareUtil;
using Engine::Utils::SortedListUtil;

struct Score {
    int Points = 7;  // a declared default is not the type's default
    std::optional<std::string> Name;
    Platform::DateTime When;
};
// Lists bases and then members. A field added to the struct must be added here too, or code that
// walks the description does not see it.
BOOST_DESCRIBE_STRUCT(Score, (), (Points, Name, When))

struct RankedScore : Score {
    std::string Rank;
};
BOOST_DESCRIBE_STRUCT(RankedScore, (Score), (Rank))

// No description: compared against what its declaration gives.
struct Undescribed {
    // The nonzero initializer matters: Undescribed{} holds 1 and still counts as default, while a
    // described record with a nonzero field does not.
    int Level = 1;
    std::string Title;
    friend bool operator==(const Undescribed&, const Undescribed&) = default;
};

TEST(CompareUtilTest, IsDefault) {
    EXPECT_TRUE(CompareUtil::IsDefault(0));
    EXPECT_FALSE(CompareUtil::IsDefault(0.5));
    EXPECT_TRUE(CompareUtil::IsDefault(std::shared_ptr<int>()));
    // The pointer itself is judged, not the zero it points to.
    EXPECT_FALSE(CompareUtil::IsDefault(std::make_shared<int>(0)));
    EXPECT_TRUE(CompareUtil::IsDefault(std::optional<std::string>()));
    // An optional that holds a text is not default even if that text is empty, while an empty text
    // on its own is.
    EXPECT_FALSE(CompareUtil::IsDefault(std::optional<std::string>("")));
    // A date-time only at zero ticks, whatever its kind.
    EXPECT_TRUE(CompareUtil::IsDefault(Platform::DateTime(0, Platform::DateTimeKind::Utc)));
    EXPECT_FALSE(CompareUtil::IsDefault(Platform::DateTime(1)));
    // A record field by field.
    EXPECT_FALSE(CompareUtil::IsDefault(Score{}));
    EXPECT_TRUE(CompareUtil::IsDefault(Score{0, std::nullopt, {}}));
    EXPECT_FALSE(CompareUtil::IsDefault(Score{0, std::nullopt, Platform::DateTime(5)}));
    // Texts and lists are default when empty; a described base's fields count.
    EXPECT_TRUE(CompareUtil::IsDefault(std::string()));
    EXPECT_FALSE(CompareUtil::IsDefault(std::vector<int>{0}));
    // Name and When start out empty and Points is cleared next, so the checks below turn on one
    // field at a time: first Rank of the derived type, then Points of the base.
    RankedScore ranked;
    ranked.Points = 0;
    EXPECT_TRUE(CompareUtil::IsDefault(ranked));
    ranked.Rank = "gold";
    EXPECT_FALSE(CompareUtil::IsDefault(ranked));
    ranked.Rank.clear();
    ranked.Points = 7;
    EXPECT_FALSE(CompareUtil::IsDefault(ranked));
    EXPECT_TRUE(CompareUtil::IsDefault(Undescribed{}));
    // Without a description the value is compared with a freshly made Undescribed, whose Level is
    // 1, so zero is the value that differs.
    EXPECT_FALSE(CompareUtil::IsDefault(Undescribed{0, ""}));
}

TEST(CompareUtilTest, AreTheSameComparesAsSetsOfEqualCount) {
    using V = std::vector<int>;
    EXPECT_TRUE(CompareUtil::AreTheSame(V{}, V{}));
    // How often a value occurs does not matter: both lists have three items and both reduce to the
    // set {1, 2}. In the last case below the sets match too, but the counts 2 and 3 do not.
    EXPECT_TRUE(CompareUtil::AreTheSame(V{1, 1, 2}, V{1, 2, 2}));
    EXPECT_TRUE(CompareUtil::AreTheSame(V{1, 2}, V{2, 1}));
    EXPECT_FALSE(CompareUtil::AreTheSame(V{1, 2}, V{1, 3}));
    EXPECT_FALSE(CompareUtil::AreTheSame(V{1, 2}, V{1, 2, 2}));
}

TEST(CompareUtilTest, SetIfNotEqual) {
    std::string destination = "a";
    // The result tells whether the destination was changed.
    EXPECT_FALSE(CompareUtil::SetIfNotEqual(destination, std::string("a")));
    EXPECT_TRUE(CompareUtil::SetIfNotEqual(destination, std::string("b")));
    EXPECT_EQ(destination, "b");
}

TEST(ArrayUtilTest, CreateAndConcat) {
    EXPECT_TRUE(ArrayUtil::CreateArray<int>(0, 4).empty());
    EXPECT_EQ(ArrayUtil::CreateArray<int>(3, 4), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(ArrayUtil::CreateArray<int>(2), (std::vector<int>{0, 0}));
    // Zero columns still give two rows, each of them empty.
    const auto rows = ArrayUtil::CreateArray2D<int>(2, 0, 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].empty() && rows[1].empty());

    // Returns the text of an invalid_argument, or "no error" if the call went through. An
    // exception of another type escapes and fails the test.
    auto message = [](auto call) {
        try {
            call();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { ArrayUtil::CreateArray<int>(-1); }), "Parameter [length] must be positive");
    // Both sizes are bad here, and the message names rows, so rows are checked first.
    EXPECT_EQ(message([] { ArrayUtil::CreateArray2D<int>(-1, -1); }), "Parameter [rows] must be positive");
    EXPECT_EQ(message([] { ArrayUtil::CreateArray2D<int>(1, -1); }), "Parameter [columns] must be positive");

    EXPECT_EQ(ArrayUtil::Concat(std::vector<int>{1, 2}, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ArrayUtil::Concat(std::vector<int>{1}, std::vector<int>{2, 3}), (std::vector<int>{1, 2, 3}));
}

struct Animal {
    // The virtual destructor makes the type polymorphic, so the real type of an element can be
    // told at run time when casting down.
    virtual ~Animal() = default;
};
struct Cat : Animal {};
struct Dog : Animal {};

TEST(ArrayUtilTest, Casts) {
    auto cat = std::make_shared<Cat>();
    // The null element must keep its place in both directions, so the sizes and indexes of the
    // lists still match.
    const auto animals = ArrayUtil::UpCast<Animal>(std::vector<std::shared_ptr<Cat>>{cat, nullptr});
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[0].get(), cat.get());
    const auto cats = ArrayUtil::DownCast<Cat>(animals);
    EXPECT_EQ(cats[0], cat);
    EXPECT_EQ(cats[1], nullptr);
    const std::vector<std::shared_ptr<Animal>> mixed{cat, std::make_shared<Dog>()};
    // A Dog among the cats makes the whole cast throw instead of leaving a null in its place.
    EXPECT_THROW(ArrayUtil::DownCast<Cat>(mixed), Quillon::Exceptions::InvalidCastError);
}

TEST(ArrayUtilTest, NumberLists) {
    EXPECT_EQ(ArrayUtil::ConvertToInt32Array("3, 5,7"), (std::vector<std::int32_t>{3, 5, 7}));
    EXPECT_EQ(ArrayUtil::ConvertToInt32Array(" -4 "), (std::vector<std::int32_t>{-4}));
    EXPECT_TRUE(ArrayUtil::ConvertToInt32Array(std::nullopt).empty());
    EXPECT_TRUE(ArrayUtil::ConvertToInt32Array("").empty());
    EXPECT_EQ(ArrayUtil::ConvertToInt64Array("9000000000,+1"), (std::vector<std::int64_t>{9000000000, 1}));
    // An empty list is fine, but an empty item between or after commas is not. The last text is a
    // valid number above the 32-bit maximum of 2147483647.
    for (const char* bad : {"1,,2", "1,", "x", "1.5", "9000000000"})
        EXPECT_THROW(ArrayUtil::ConvertToInt32Array(bad), std::invalid_argument) << bad;
    EXPECT_THROW(ArrayUtil::ConvertToInt64Array("99999999999999999999"), std::invalid_argument);
}

TEST(SortedListUtilTest, OrdersByKeyAndRefusesDuplicates) {
    struct Card {
        std::int64_t Id;
        int Number;
    };
    const std::vector<Card> cards{{3, 30}, {1, 10}, {2, 20}};
    // The first function picks the key and the second the stored value. Without the second, as
    // below, the whole element is stored.
    const auto byId = SortedListUtil::ToSortedList(
        cards, [](const Card& c) { return c.Id; }, [](const Card& c) { return c.Number; });
    std::vector<std::int64_t> keys;
    for (const auto& [id, number] : byId) keys.push_back(id);
    EXPECT_EQ(keys, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(byId.at(2), 20);

    const auto whole = SortedListUtil::ToSortedList(cards, [](const Card& c) { return c.Number; });
    EXPECT_EQ(whole.begin()->second.Id, 1);
    // The key 1 comes twice. A plain std::map insert would quietly keep the first entry, so the
    // duplicate has to be detected.
    EXPECT_THROW(SortedListUtil::ToSortedList(std::vector<int>{1, 2, 1}, [](int v) { return v; }),
                 std::invalid_argument);
}

}  // namespace

#include <gtest/gtest.h>

#include "Framework/Quillon.h"
#include "FrameworkFixture.h"

namespace FrameworkTest {
namespace Outer {
struct Inner {};
// The virtual members make this type polymorphic, which typeid(*thing) needs to report the
// run-time class instead of the static one.
class IThing {
public:
    virtual ~IThing() = default;
    virtual void Do() = 0;
};
class Thing : public IThing {
public:
    void Do() override {}
};
// Has the same shape as IThing, so only its name can make IsInterface answer differently for the
// two.
class Abstract {
public:
    virtual ~Abstract() = default;
    virtual void Do() = 0;
};
template <class A, class B>
struct Pair2 {};
template <class T>
struct Renamed {};
}  // namespace Outer
}  // namespace FrameworkTest

// A later feature naming its own template.
template <class T>
struct Quillon::DisplayName<FrameworkTest::Outer::Renamed<T>> {
    // The argument goes back through TypeName, so it follows the same naming rules: bool becomes
    // Boolean and the whole is Box<Boolean>.
    static std::string Get() { return "Box<" + Quillon::TypeName<T>() + ">"; }
};

namespace FrameworkTest {
namespace {

struct NameCase {
    std::string got;
    std::string expected;
};

TEST(TypeNameTest, WritesTypesAsTheLogsDo) {
    // Some rows drop part of the C++ type: const disappears, a shared_ptr is written as what it
    // points to, and optional<string> is plain String while optional<int> keeps Nullable.
    const NameCase cases[] = {
        {TypeName<int>(), "Int32"},
        {TypeName<std::int64_t>(), "Int64"},
        {TypeName<long long>(), "Int64"},
        {TypeName<unsigned>(), "UInt32"},
        {TypeName<bool>(), "Boolean"},
        {TypeName<float>(), "Single"},
        {TypeName<double>(), "Double"},
        {TypeName<std::string>(), "String"},
        {TypeName<const std::string>(), "String"},
        {TypeName<std::any>(), "Object"},
        {TypeName<std::vector<int>>(), "List<Int32>"},
        {TypeName<std::unordered_map<std::string, std::any>>(), "Dictionary<String, Object>"},
        {TypeName<OrderedMap<std::string, std::any>>(), "Dictionary<String, Object>"},
        {TypeName<std::map<std::string, int>>(), "SortedDictionary<String, Int32>"},
        {TypeName<std::optional<int>>(), "Nullable<Int32>"},
        {TypeName<std::optional<std::string>>(), "String"},
        {TypeName<Outer::Inner>(), "Inner"},
        {TypeName<Outer::Thing>(), "Thing"},
        {TypeName<AlphaNoticeKey>(), "AlphaNoticeKey"},
        {TypeName<std::shared_ptr<Outer::Thing>>(), "Thing"},
        {TypeName<PlayerNotice<int>>(), "PlayerNotice<Int32>"},
        {TypeName<Outer::Pair2<std::vector<std::string>, Outer::Inner>>(), "Pair2<List<String>, Inner>"},
        {TypeName<Outer::Renamed<bool>>(), "Box<Boolean>"},
        {TypeName<Action<>>(), "Action"},
        {TypeName<Action<int>>(), "Action<Int32>"},
        {TypeName<Action<PlayerNotice<int>>>(), "Action<PlayerNotice<Int32>>"},
        {TypeName<Interfaces::ICustomCommand<PlayerNotice<int>>>(), "ICustomCommand<PlayerNotice<Int32>>"},
        {TypeName<std::function<void(const CountNotice&)>>(), "Action<CountNotice>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TypeKeyTest, IdentityNameAndKind) {
    EXPECT_EQ(TypeKey::Of<Outer::Thing>(), TypeKey::Of<Outer::Thing>());
    EXPECT_FALSE(TypeKey::Of<Outer::Thing>() == TypeKey::Of<Outer::IThing>());
    // Equal keys must hash alike, or a hash table keyed by TypeKey would miss its entries.
    EXPECT_EQ(TypeKey::Of<Outer::Thing>().Hash(), TypeKey::Of<Outer::Thing>().Hash());

    // Interfaces are abstract and named I + capital; abstract classes and plain classes are not.
    EXPECT_TRUE(TypeKey::Of<Outer::IThing>().IsInterface());
    EXPECT_TRUE(TypeKey::Of<Interfaces::ICustomCommand<int>>().IsInterface());
    EXPECT_FALSE(TypeKey::Of<Outer::Abstract>().IsInterface());
    EXPECT_FALSE(TypeKey::Of<Outer::Thing>().IsInterface());

    EXPECT_TRUE(TypeKey::Of<std::vector<int>>().IsGeneric());
    EXPECT_FALSE(TypeKey::Of<Outer::Thing>().IsGeneric());
}

TEST(TypeKeyTest, RunTimeTypeIsTheSameKey) {
    std::unique_ptr<Outer::IThing> thing = std::make_unique<Outer::Thing>();
    EXPECT_EQ(TypeKey::OfDynamic(typeid(*thing)), TypeKey::Of<Outer::Thing>());
    EXPECT_EQ(TypeKey::OfDynamic(typeid(*thing)).Name(), "Thing");

    // A type first met at run time keeps its key when later named at compile time.
    struct LateComer {};
    // This call has to come before Of<LateComer>. The struct is local to the test, so nothing else
    // can have asked for its key earlier.
    TypeKey early = TypeKey::OfDynamic(typeid(LateComer));
    EXPECT_EQ(early.Name(), "LateComer");
    EXPECT_EQ(early, TypeKey::Of<LateComer>());
}

}  // namespace
}  // namespace FrameworkTest

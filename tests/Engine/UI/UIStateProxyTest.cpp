#include "Engine/UI/API/UIStateProxy.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace UIStateTest {

using Engine::UI::UIStateProxy;

class TestComponent : public Engine::UI::UIComponentConfigBase {
public:
    TestComponent() : UIComponentConfigBase(std::nullopt) {}
};

enum class Step { First = 1, Second = 2, Third = 3 };

struct Reward {
    int Amount = 0;
    bool operator==(const Reward&) const = default;
};

TEST(UIStateProxyTest, TypedReadsAnswerOnlyTheExactType) {
    UIStateProxy store;
    TestComponent popup, other;
    store.SetComponentState(&popup, 7);
    store.SetComponentState(&popup, "Reward", Reward{5});
    EXPECT_EQ(store.GetComponentState<int>(&popup), 7);
    // An integer stored where an enum is asked for gives the enum's default, not the number.
    EXPECT_EQ(store.GetComponentState<Step>(&popup), Step{});
    EXPECT_EQ(store.GetComponentState<Reward>(&popup, "Reward"), Reward{5});
    EXPECT_EQ(store.GetComponentState<std::optional<Reward>>(&popup, "Reward"),
              std::optional<Reward>(Reward{5}));
    EXPECT_EQ(store.GetComponentState<std::optional<Reward>>(&popup, "Missing"), std::nullopt);
    // Reading never creates an entry.
    EXPECT_EQ(store.GetComponentState<int>(&other), 0);
    EXPECT_TRUE(store.Data.find(&other) == store.Data.end());
    store.SetComponentStates(&other, std::nullopt);
    EXPECT_TRUE(store.GetComponentStates(&other).empty());
    EXPECT_TRUE(store.Data.find(&other) != store.Data.end());
}

TEST(UIStateProxyTest, TheQueueIsReadAsACopyAndRemovalDropsEverything) {
    UIStateProxy store;
    TestComponent cards;
    auto queue = std::make_shared<std::map<Step, std::string>>(
        std::map<Step, std::string>{{Step::Third, "c"}, {Step::First, "a"}, {Step::Second, "b"}});
    store.SetComponentStateQueue(&cards, queue);
    auto read = store.GetComponentStateQueue<Step, std::string>(&cards);
    ASSERT_EQ(read.begin()->second, "a");
    read.erase(read.begin());
    EXPECT_EQ((store.GetComponentStateQueue<Step, std::string>(&cards).size()), 3u);
    // The stored list is the object given, not a copy.
    queue->erase(Step::First);
    EXPECT_EQ((store.GetComponentStateQueue<Step, std::string>(&cards).size()), 2u);
    // A queue of other types reads as empty.
    EXPECT_TRUE((store.GetComponentStateQueue<int, std::string>(&cards).empty()));
    // So does a configuration with no queue; the read creates no state for it.
    TestComponent none;
    auto empty = store.GetComponentStateQueue<Step, std::string>(&none);
    EXPECT_TRUE(empty.empty());
    empty.erase(Step::First);
    EXPECT_TRUE(store.Data.find(&none) == store.Data.end());
    store.SetCurrentTabName(&cards, "Tab1");
    store.SetNextTabName(&cards, "Tab2");
    EXPECT_EQ(store.GetCurrentTabName(&cards), "Tab1");
    store.RemoveComponentState(&cards);
    EXPECT_EQ(store.GetCurrentTabName(&cards), "");
    EXPECT_EQ(store.GetNextTabName(&cards), "");
    EXPECT_TRUE((store.GetComponentStateQueue<Step, std::string>(&cards).empty()));
}

// Readers see the states in the order they were first stored, so a chest's tiles follow the
// reply; replacing a value keeps its place.
TEST(UIStateProxyTest, NamedStatesKeepTheirOrder) {
    UIStateProxy store;
    TestComponent chest;
    Engine::UI::ComponentStates rewards;
    for (const char* name : {"credits", "single_daub", "double_xp", "instant_win", "gift_box"})
        rewards[name] = 1;
    store.SetComponentStates(&chest, rewards);
    store.SetComponentState(&chest, "double_xp", 5);
    store.SetComponentState(&chest, "ruby", 2);
    std::vector<std::string> names;
    for (const auto& [name, value] : store.GetComponentStates(&chest)) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"credits", "single_daub", "double_xp", "instant_win", "gift_box",
                                               "ruby"}));
    EXPECT_EQ(store.GetComponentState<int>(&chest, "double_xp"), 5);
}

}  // namespace UIStateTest

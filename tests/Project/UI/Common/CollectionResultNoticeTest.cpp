/*
 * Builds one notice from twelve arguments and reads each back through its getter, so swapped or
 * dropped constructor parameters show up as a mismatch; a default-built notice must report itself
 * empty.
 */
#include "Project/GameUI/API/UpdateCollectionsResultNotice.h"

#include <gtest/gtest.h>

namespace {

using Project::GameUI::UpdateCollectionsResultNotice;

TEST(CollectionResultNoticeTest, TheConstructorTakesTheTwelveFieldsInOrderAndDefaultMeansNone) {
    // The test only compares this pointer, so a made-up non-null address is enough to tell it from
    // the nullptr passed before it.
    const Engine::UI::UIComponentConfigBase* view =
        reinterpret_cast<const Engine::UI::UIComponentConfigBase*>(0x10);
    // Bit 40 lies beyond 32 bits, so a mask narrowed on its way through would not compare equal.
    const UpdateCollectionsResultNotice result("autumn", 3600, 500, 2, true, false, std::int64_t{1} << 40, 7,
                                               48, nullptr, view, 41);
    EXPECT_EQ(result.Code(), "autumn");
    EXPECT_EQ(result.TimeLeft(), 3600);
    EXPECT_EQ(result.CreditsAmount(), 500);
    EXPECT_EQ(result.ChestsAmount(), 2);
    EXPECT_TRUE(result.IsCompleted());
    EXPECT_FALSE(result.AreAwardsAvailable());
    EXPECT_EQ(result.CollectedItemsMask(), std::int64_t{1} << 40);
    EXPECT_EQ(result.CollectedItemsCount(), 7);
    EXPECT_EQ(result.TotalItemsCount(), 48);
    EXPECT_EQ(result.AssetGroupConfig(), nullptr);
    EXPECT_EQ(result.ComponentConfig(), view);
    EXPECT_EQ(result.ActiveItemId(), 41);
    EXPECT_FALSE(result.IsEmpty());
    EXPECT_TRUE(UpdateCollectionsResultNotice().IsEmpty());
}

}  // namespace

// The new-achievements reply adds the rewards popup's achievements tab through the game UI's
// binding of AddAchievementsTab.
#include "../Quests/QuestTestSupport.h"

#include "Engine/UI/API/UIStateProxy.h"
#include "Project/Achievements/API/AchievementsApiConfig.h"
#include "Project/Rewards/API/RewardsCommands.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/Configs/GameUIBindings.h"

#include <gmock/gmock.h>

namespace RewardsAchievementsReplyTest {

using namespace QuestTesting;
using Project::Rewards::RewardsTabOrder;
using ::testing::ElementsAre;
using ::testing::Pair;

// Runs the whole path from request to tab: the test sends the request notice, hands in a JSON
// reply, and reads what the bound command left in the UI state proxy under the rewards popup.
class RewardsAchievementsReplyTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>(), states);
        const Quillon::NoticeKey key(Project::UI::RewardsNoticeKey::AddAchievementsTab);
        // The command is bound from the table's row and not by hand, so a missing row leaves the
        // notice without this handler and the checks on the queue and the stored list fail.
        for (const auto& row : Project::UI::GameUIBindings())
            if (row.key == key) {
                // The bind names its command type at compile time, so the row has to name the same
                // one. The assertion is fatal: on a mismatch SetUp returns before the bind and the
                // test body is skipped.
                ASSERT_EQ(row.type, Quillon::TypeKey::Of<Project::Rewards::RewardsAddAchievementsTabCommand>());
                facade->BindCommand<Project::Rewards::RewardsAddAchievementsTabCommand>(key);
            }
    }
    std::shared_ptr<Engine::UI::UIStateProxy> states = std::make_shared<Engine::UI::UIStateProxy>();
};

TEST_F(RewardsAchievementsReplyTest, TheReplysNewAchievementsQueueTheirTab) {
    const auto* popup = Project::UI::TabbedPopupConfig::Rewards().AsPopup();
    facade->SendNotice(Project::Achievements::AchievementsApiConfig::GetNewAchievements().RequestNoticeKey());
    Flush();
    Reply(R"({"achievements":{"a":{"code":"gold_rush_silver","id":11,"value":9,"enabled":1}}})");
    EXPECT_THAT((states->GetComponentStateQueue<RewardsTabOrder, std::string>(popup)),
                ElementsAre(Pair(RewardsTabOrder::Achievement, "Achievements")));
    const auto stored = states->GetComponentState<Project::Achievements::AchievementDataArrayPtr>(
        popup, Project::Rewards::RewardsStateName::NewAchievements);
    ASSERT_TRUE(stored);
    // Fatal, because at(0) below would throw on an empty list.
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->at(0).Code, "gold_rush_silver");
}

}  // namespace RewardsAchievementsReplyTest

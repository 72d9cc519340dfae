// One reward has one picture and one colour in every tab of the rewards popup: each tab's
// counters, built from its own template, show the rewards' table of pictures untinted, whatever
// colour the template gave them.
#include "Project/UI/ProjectUITestWorld.h"

#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabBaseBehaviour.h"

#include <map>
#include <string>
#include <utility>

namespace RewardPicturesTest {

using namespace ProjectUITest;

class RewardPicturesTest : public World {};

TEST_F(RewardPicturesTest, EveryTabShowsEachRewardWithTheSamePictureUntinted) {
    // tab template -> the path of its counters
    const std::pair<const char*, const char*> tabs[] = {
        {"Popups/RewardsTabs/RewardsLevelUpTab", "RightBoosters"},
        {"Popups/RewardsTabs/RewardsChestsTab", "RightBoosters"},
        {"Popups/RewardsTabs/RewardsQuestsTab", "RightBoosters"},
        {"Popups/RewardsTabs/RewardsAchievementsTab", "RightBoosters"},
        {"Popups/RewardsTabs/RewardsStarTourneyTab", "ItemsContainer/RightBoosters"},
    };
    auto& templates = Platform::UI::TemplateRegistry::Shared();
    for (const auto& [path, counters] : tabs) {
        SCOPED_TRACE(path);
        auto tab = templates.Instantiate(engine, path, nullptr);
        ASSERT_TRUE(tab);
        auto list = tab->Find(counters);
        ASSERT_TRUE(list);
        std::size_t shown = 0;
        for (const auto& [reward, sprite] : Project::UI::RewardsTabParts::RewardPictures()) {
            auto icon = list->Find(std::string(reward) + "/Icon");
            if (!icon) continue;
            ++shown;
            const auto image = icon->GetComponent<Platform::UI::Image>();
            ASSERT_TRUE(image) << reward;
            EXPECT_EQ(image->Sprite(), sprite) << reward;
            const auto colour = image->GetColor();
            EXPECT_EQ(std::make_tuple(colour.r, colour.g, colour.b), std::make_tuple(1.0f, 1.0f, 1.0f)) << reward;
        }
        EXPECT_GE(shown, 7u) << "the tickets and the six boosters";
        tab->Destroy();
    }
}

}  // namespace RewardPicturesTest

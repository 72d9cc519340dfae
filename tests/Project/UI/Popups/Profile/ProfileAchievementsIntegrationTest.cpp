// The profile's achievements tab in this process against heathmoor-server: a guest with 12 bingos,
// bronze collected and silver reached, opens the tab through the shell's button, claims silver
// once through the screen (a second tap asks nothing), and the server pays the 25 tickets once; the confirmation's
// player refresh moves the row on to gold, 12 of 50.
#include "Client/ClientRunner.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTab.h"
#include "Support/InProcessGame.h"
#include "Support/ScreenDriver.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <string>

namespace {

const char* const kAccount = "achievements-device|gst";

const std::string kProfile = "VeltraUI/Canvas/ModalPopups/Profile/";

class ProfileAchievementsIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    ProfileAchievementsIntegrationTest() : ClientScreenTest("achievements-device") {}
    std::int64_t Credits() {
        const auto result = Control("_test/account?id=achievements-device%7Cgst");
        EXPECT_EQ(result.statusCode, 200) << result.body;
        return boost::json::parse(result.body).at("credits").to_number<std::int64_t>();
    }
    std::size_t AwardRequests(std::size_t from, const char* id) {
        std::size_t count = 0;
        const auto all = Requests();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].action == "getAwardForAchievements" && all[i].Field("idAchievements") == id) ++count;
        return count;
    }
    void Settle() {
        RunSeconds(1);
        TestSupport::RunUntilIdle(*engine);
    }
};

TEST_F(ProfileAchievementsIntegrationTest, ClaimingSilverPaysOnceAndTheRowMovesOnToGold) {
    StartToLobby();
    SkipTutorial();
    TestSupport::RunUntilIdle(*engine);
    Post("_test/account",
         {{"id", kAccount},
          {"keys", R"({"achievementsCounters": {"winBingo": {"counter": 12, "counterChanged": 0}},
                       "achievements": {"1": {"idAchievements": 1, "completed": 1, "notificated": 1, "awarded": 1,
                                              "completedDate": 0, "awardedDate": 0},
                                        "2": {"idAchievements": 2, "completed": 1, "notificated": 1, "awarded": 0,
                                              "completedDate": 0, "awardedDate": 0}}})"}});
    // The player's data comes again with the seeded keys.
    facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    Settle();
    const std::int64_t credits = Credits();

    Click("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnProfile");
    Until([&] { return Active(kProfile + "Content/ProfileMainTab/TxtUserName"); });
    Click(kProfile + "Achievements");
    const std::string tab = kProfile + "Content/ProfileAchievementsTab/";
    const std::string row = tab + "List/Viewport/Content/element_bingo_silver";
    Until([&] { return Clickable(row + "/BtnClaim"); });
    ASSERT_TRUE(Clickable(row + "/BtnClaim"));
    EXPECT_EQ(TextOf(tab + "TxtAchievementsCompleted"), "2 of 9 achievements completed");
    auto silver = Find(row)->GetComponent<Project::UI::ProfileAchievementElementBehaviour>();
    EXPECT_EQ(silver->StarSprites()[2], silver->EmptyStar());
    EXPECT_NE(silver->StarSprites()[1], silver->EmptyStar());

    // A second tap before the server answers asks nothing more.
    const std::size_t before = Requests().size();
    Click(row + "/BtnClaim");
    if (Clickable(row + "/BtnClaim")) Click(row + "/BtnClaim");
    Settle();
    Settle();
    EXPECT_EQ(AwardRequests(before, "2"), 1u);
    EXPECT_EQ(silver->Code, "bingo_gold");
    EXPECT_EQ(TextOf(row + "/ProgressText"), "12/50");
    EXPECT_EQ(Credits(), credits + 25);
}

}  // namespace

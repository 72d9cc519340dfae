// The profile's achievements tab in this process against heathmoor-server: a guest with 12 bingos,
// bronze collected and silver reached, opens the tab through the shell's button, claims silver
// once (a second tap asks nothing), and the server pays the 25 tickets once; the confirmation's
// player refresh moves the row on to gold, 12 of 50.
#include "Client/ClientRunner.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTab.h"
#include "Support/InProcessGame.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <string>

namespace {

// This is the device id that the fixture's constructor hands to its base, followed by "|gst".
// Credits() spells the same id with the bar as %7C because it stands in a query string, so the
// three places must change together.
const char* const kAccount = "achievements-device|gst";

// The helpers look at the two ends of one claim. Credits() and AwardRequests() read the balance
// and the requests made, while Find() and TextOf() read the live scene. The test compares both, so
// a row that looks right without a payment fails, and so does a payment without a new row.
class ProfileAchievementsIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    ProfileAchievementsIntegrationTest() : InProcessGameTest("achievements-device") {}
    static std::shared_ptr<Project::ProjectFacade> Game() {
        return Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    }
    // The balance comes from the server's own account data, not from the client's copy of the
    // player, so the text on screen cannot influence it. A reply without "credits" makes at()
    // throw, which fails the test.
    std::int64_t Credits() {
        const auto result = Control("_test/account?id=achievements-device%7Cgst");
        EXPECT_EQ(result.statusCode, 200) << result.body;
        return boost::json::parse(result.body).at("credits").to_number<std::int64_t>();
    }
    // Paths are relative to the live child named "Profile" in the popup's layer. While the popup
    // is still missing the result is null, which is what lets RunUntil poll with this method.
    static std::shared_ptr<Platform::SceneObject> Find(const std::string& path) {
        const auto* profile = Project::UI::TabbedPopupConfig::Profile().AsPopup();
        for (const auto& child : profile->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Profile")
                if (auto found = child->Find(path)) return found;
        return nullptr;
    }
    static std::string TextOf(const std::shared_ptr<Platform::SceneObject>& part) {
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    // `from` is a position in the request list, taken before the action under test, so requests
    // made earlier are left out of the count.
    std::size_t AwardRequests(std::size_t from, const char* id) {
        std::size_t count = 0;
        const auto all = Requests();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].action == "getAwardForAchievements" && all[i].Field("idAchievements") == id) ++count;
        return count;
    }
};

TEST_F(ProfileAchievementsIntegrationTest, ClaimingSilverPaysOnceAndTheRowMovesOnToGold) {
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    TestSupport::RunUntil(engine, TestSupport::InLobby);
    TestSupport::RunUntilIdle(engine);
    // Achievement 2 is completed but not awarded, which leaves the silver claim open. Achievement
    // 1 is completed too, and the two together give the "2 of 9" expected below.
    Post("_test/account",
         {{"id", kAccount},
          {"keys", R"({"achievementsCounters": {"winBingo": {"counter": 12, "counterChanged": 0}},
                       "achievements": {"1": {"idAchievements": 1, "completed": 1, "notificated": 1, "awarded": 1,
                                              "completedDate": 0, "awardedDate": 0},
                                        "2": {"idAchievements": 2, "completed": 1, "notificated": 1, "awarded": 0,
                                              "completedDate": 0, "awardedDate": 0}}})"}});
    // The player's data comes again with the seeded keys.
    Game()->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    TestSupport::RunSeconds(engine, 1);
    TestSupport::RunUntilIdle(engine);
    // The balance is read after seeding and before the claim, so the last check is on the
    // difference of 25, whatever the guest started with.
    const std::int64_t credits = Credits();

    Game()->SendNotice(
        Engine::UI::UINoticeKey::ShowPopupAtTab,
        Engine::UI::UIComponentTabNotice{Project::UI::TabbedPopupConfig::Profile().AsPopup(), "Main"});
    TestSupport::RunUntil(engine, [] { return Find("Achievements") && Find("Content/ProfileMainTab"); });
    Find("Achievements")->GetComponent<Platform::UI::Button>()->Click();
    const std::string row = "Content/ProfileAchievementsTab/List/Viewport/Content/element_bingo_silver";
    // The claim button may exist while it is hidden, so the wait also asks for it to be active
    // through all its parents.
    TestSupport::RunUntil(engine, [&] {
        auto claim = Find(row + "/BtnClaim");
        return claim && claim->IsActiveInHierarchy();
    });
    ASSERT_TRUE(Find(row + "/BtnClaim"));
    TestSupport::RunSeconds(engine, 0.5);
    EXPECT_EQ(TextOf(Find("Content/ProfileAchievementsTab/TxtAchievementsCompleted")),
              "2 of 9 achievements completed");
    auto silver = Find(row)->GetComponent<Project::UI::ProfileAchievementElementBehaviour>();
    // Star indexes start at 0: with silver reached, index 1 is filled and index 2 is still empty.
    EXPECT_EQ(silver->StarSprites()[2], silver->EmptyStar());
    EXPECT_NE(silver->StarSprites()[1], silver->EmptyStar());

    const std::size_t before = Requests().size();
    auto claim = Find(row + "/BtnClaim")->GetComponent<Platform::UI::Button>();
    claim->Click();
    // No frame runs between the two clicks, so the second one has to be turned away before the
    // server could have answered the first.
    claim->Click();
    TestSupport::RunSeconds(engine, 1);
    TestSupport::RunUntilIdle(engine);
    // A second round of waiting leaves time for the player refresh that follows the award's
    // answer.
    TestSupport::RunSeconds(engine, 1);
    TestSupport::RunUntilIdle(engine);
    EXPECT_EQ(AwardRequests(before, "2"), 1u);
    // `silver` was fetched before the claim, so this shows that the same row object now holds the
    // gold achievement. Its scene name stays element_bingo_silver, which is why the next line can
    // still use the old path.
    EXPECT_EQ(silver->Code, "bingo_gold");
    EXPECT_EQ(TextOf(Find(row + "/ProgressText")), "12/50");
    EXPECT_EQ(Credits(), credits + 25);
}

}  // namespace

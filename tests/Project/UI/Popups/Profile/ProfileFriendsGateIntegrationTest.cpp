// The profile's "My friends" gate end to end, in-process against heathmoor-server and the social
// network stand-in: the popup the gate asks for displaces the profile, and the profile comes back
// where the player was (or at the friends tab once they may see them). Clicks go through the hit
// test as the scripted input's do.
#include "Platform/Social/SocialNetwork.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Support/ScreenDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace ProfileFriendsGateIntegrationTest {

using Client::ScriptAction;

const std::string kProfile = "VeltraUI/Canvas/ModalPopups/Profile/";
const std::string kPermissions = "VeltraUI/Canvas/ModalPopups/Permissions/Window/";
const std::string kBeSocial = "VeltraUI/Canvas/ModalPopups/BeSocial/Window/";
constexpr const char* kConnect = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnConnect";

class ProfileFriendsGateIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    ProfileFriendsGateIntegrationTest() : ClientScreenTest("profile-friends-device") {}
    void SetUp() override {
        ClientScreenTest::SetUp();
        social->SetGeneratedFriends(3);
        Platform::Social::SocialNetworkSlot::Set(social);
    }
    // The lobby with its tutorial, if any, out of the way.
    void Lobby(std::vector<ScriptAction> script) {
        StartToLobby(std::nullopt, std::move(script));
        RunSeconds(2);
        if (facade->HasProxy(Quillon::TypeKey::Of<Project::UI::Game::TutorialProxy>())) SkipTutorial();
    }
    // The profile opened from the status bar, at `tab`.
    void ProfileAt(const std::string& tab, const std::string& content) {
        Click("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnProfile");
        Until([&] { return Clickable(kProfile + tab); });
        Click(kProfile + tab);
        Until([&] { return Active(kProfile + "Content/" + content); });
        ASSERT_TRUE(Active(kProfile + "Content/" + content));
    }

    std::shared_ptr<Platform::Social::StandInSocialNetworkSdk> social =
        Platform::Social::StandInSocialNetworkSdk::FromPackaged();
};

// A connected player without the friends permission: "My friends" asks for it first; closing the
// question brings the profile back at the tab it was on, granting it opens the friends tab.
TEST_F(ProfileFriendsGateIntegrationTest,
       MyFriendsWithoutThePermissionAsksFirstAndOpensTheFriendsOnTheGrant) {
    Lobby({{ScriptAction::Kind::Await, 30, kConnect}, {ScriptAction::Kind::Click, 0, kConnect}});
    ProfileAt("Achievements", "ProfileAchievementsTab");

    Click(kProfile + "MyFriends");
    Until([&] { return Clickable(kPermissions + "BtnClose"); });
    ASSERT_TRUE(Clickable(kPermissions + "BtnClose")) << "the permission is asked for before the tab";
    EXPECT_FALSE(Active(kProfile + "Content/ProfileMyFriendsTab"));
    Click(kPermissions + "BtnClose");
    Until([&] { return Active(kProfile + "Content/ProfileAchievementsTab"); });
    EXPECT_TRUE(Active(kProfile + "Content/ProfileAchievementsTab"))
        << "a refusal returns to the tab it was on";

    Click(kProfile + "MyFriends");
    Until([&] { return Clickable(kPermissions + "BtnOk"); });
    Click(kPermissions + "BtnOk");
    Until([&] { return Active(kProfile + "Content/ProfileMyFriendsTab"); });
    EXPECT_TRUE(Active(kProfile + "Content/ProfileMyFriendsTab")) << "the grant opens the friends tab";
    RunSeconds(2);
    EXPECT_FALSE(Active("VeltraUI/Canvas/ModalPopups/Permissions")) << "asked once";
    EXPECT_TRUE(Active(kProfile + "Content/ProfileMyFriendsTab"));
}

// A guest's "My friends" shows the be-social popup; its close brings the profile back at the tab
// the guest left, not at the first tab.
TEST_F(ProfileFriendsGateIntegrationTest, AGuestComesBackFromBeSocialAtTheTabItLeft) {
    Lobby(Client::PlayAsGuest());
    ProfileAt("Collections", "ProfileCollectionsTab");
    Click(kProfile + "MyFriends");
    Until([&] { return Clickable(kBeSocial + "BtnClose"); });
    Click(kBeSocial + "BtnClose");
    Until([&] { return Active(kProfile + "Content/ProfileCollectionsTab"); });
    EXPECT_TRUE(Active(kProfile + "Content/ProfileCollectionsTab"));
    EXPECT_FALSE(Active(kProfile + "Content/ProfileMainTab"));
}

}  // namespace ProfileFriendsGateIntegrationTest

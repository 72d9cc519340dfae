// The merge choice in this process against heathmoor-server and the social network stand-in: a
// guest with progress connects an account with progress of its own, the question shows both
// balances as the server served them, and keeping the guest's sends one choice and loads the
// kept account.
#include "Client/ClientRunner.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Support/InProcessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace MergeAccountsIntegrationTest {

using Client::ScriptAction;
using Platform::Social::AnswerKind;
using Platform::Social::StandInSocialNetworkSdk;

constexpr const char* kConnect = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnConnect";
const std::string kPopup = "VeltraUI/Canvas/ModalPopups/MergeAccounts/Window/";

class MergeAccountsIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    MergeAccountsIntegrationTest() : InProcessGameTest("merge-device") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        Platform::Social::SocialNetworkSlot::Set(social);
        Client::QuitSignalled().store(false);
    }
    std::shared_ptr<Platform::SceneObject> Element(const std::string& path) const {
        return Platform::UI::FindElement(*engine, kPopup + path).object;
    }
    std::string TextOf(const std::string& path) const {
        auto object = Element(path);
        auto text = object ? object->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<missing>";
    }
    // How much of its bar the panel's fill covers, in percent.
    int FillOf(const std::string& panel) const {
        auto bar = Element(panel + "/ProgressBar");
        auto fill = Element(panel + "/ProgressBar/Fill");
        if (!bar || !fill) return -1;
        const float full = Platform::UI::RectOf(*bar)->WorldRect().width;
        return full > 0 ? static_cast<int>(100 * Platform::UI::RectOf(*fill)->WorldRect().width / full + 0.5f) : -1;
    }

    std::shared_ptr<StandInSocialNetworkSdk> social = StandInSocialNetworkSdk::FromPackaged();
    Platform::GameEngine* engine = nullptr;
};

TEST_F(MergeAccountsIntegrationTest, TheGuestsBalanceIsKeptByOneChoice) {
    social->SetLoginUser("100000000000002", "local-access-token-2");
    social->SetGraphAnswer("/me", AnswerKind::Success,
                           R"({"id":"100000000000002","first_name":"Bram","last_name":"Moor","gender":"male"})");
    engine = &StartEngine();
    // The guest gets its progress while the preloader waits, before CONNECT is pressed.
    auto scene = Client::BuildClientScene(*engine, 0,
                                          {{ScriptAction::Kind::Await, 30, kConnect},
                                           {ScriptAction::Kind::Wait, 5, {}},
                                           {ScriptAction::Kind::Click, 0, kConnect}});
    int frames = 0;
    TestSupport::RunUntil(*engine, [&] {
        return ++frames % 20 == 0 && TestSupport::CountOf(Requests(), "loadUserAuthData") > 0;
    });
    const auto guest = TestSupport::Only(Requests(), "game", {"loadUserAuthData"}).front().Field("eid");
    Post("_test/account", {{"id", guest}, {"keys", R"({"level":3,"rating":300,"credits":120})"}});
    TestSupport::RunUntil(*engine, [&] {
        auto button = Element("BtnGuest");
        return button && button->IsActiveInHierarchy() && TextOf("SocialPanel/TxtLevel") == "7";
    });
    TestSupport::RunSeconds(*engine, 1);

    // Level 3 runs from 250 to 500: a rating of 300 is a fifth of the way. The served level table
    // ends at level 5, so the social account's level 7 shows no progress.
    EXPECT_EQ(TextOf("GuestPanel/TxtLevel"), "3");
    EXPECT_EQ(TextOf("GuestPanel/TxtTickets"), "120");
    EXPECT_EQ(FillOf("GuestPanel"), 20);
    EXPECT_EQ(TextOf("SocialPanel/TxtLevel"), "7");
    EXPECT_EQ(TextOf("SocialPanel/TxtTickets"), "2350");
    EXPECT_EQ(FillOf("SocialPanel"), 0);

    const auto before = Requests().size();
    // The first press counts; the second button, pressed while the popup hides, sends nothing.
    Element("BtnGuest")->GetComponent<Platform::UI::Button>()->Click();
    if (auto other = Element("BtnSocial")) other->GetComponent<Platform::UI::Button>()->Click();
    TestSupport::RunUntil(*engine, [&] {
        const auto asked = Requests();
        std::size_t loads = 0;
        for (std::size_t i = before; i < asked.size(); ++i) loads += asked[i].action == "getUserData";
        return loads > 0;
    });
    (void)scene;
    TestSupport::RunUntilIdle(*engine);
    const auto asked = Requests();
    std::vector<TestSupport::RecordedRequest> after(asked.begin() + static_cast<std::ptrdiff_t>(before), asked.end());
    const auto choices = TestSupport::Only(after, "game", {"setActiveBalance"});
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].Field("activeBalance"), "guest");
    // Named by the social id the profile reply gave the player; the server finds the device's guest.
    EXPECT_EQ(choices[0].Field("eid"), "100000000000002|fb");
    std::size_t choice = after.size(), load = after.size();
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].action == "setActiveBalance" && choice == after.size()) choice = i;
        if (after[i].action == "getUserData" && load == after.size()) load = i;
    }
    std::string actions;
    for (const auto& one : after) actions += one.server + ":" + one.action + " ";
    EXPECT_LT(choice, load) << actions;
    EXPECT_EQ(load < after.size() ? after[load].Field("eid") : "", "100000000000002|fb") << actions;
    TestSupport::RunSeconds(*engine, 2);
    EXPECT_FALSE(Element("BtnGuest") && Element("BtnGuest")->IsActiveInHierarchy());
}

}  // namespace MergeAccountsIntegrationTest

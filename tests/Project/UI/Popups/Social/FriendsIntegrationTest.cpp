// The friends lists in this process against heathmoor-server and the social network stand-in: a
// connected player grants the friends permission, the 25 generated friends arrive, the profile's
// friends tab gives one a gift and the friend picker sends a help request to the friends that
// take one, each as "send_message" on the server.
#include "Client/ClientRunner.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/Storage/Folders.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsNotices.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMyFriendsTab.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsViews.h"
#include "Support/InProcessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Client::ScriptAction;
using Engine::Facebook::FacebookNoticeKey;
using Platform::Social::StandInSocialNetworkSdk;

constexpr const char* kConnect = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnConnect";

class FriendsIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    FriendsIntegrationTest() : InProcessGameTest("friends-device") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        social->SetGeneratedFriends(25);
        Platform::Social::SocialNetworkSlot::Set(social);
    }
    static std::shared_ptr<Project::ProjectFacade> Game() {
        return Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    }
    // Connected, in the lobby, with the friends permission granted and the friends loaded.
    Client::ClientScene Play() {
        auto& engine = StartEngine();
        // Shot and the tests reach the engine through this pointer, so Play has to run before any
        // of them uses it.
        _engine = &engine;
        // The script awaits the connect button before it clicks it, as the preloader needs time to
        // show it. The callers hold the returned scene in a local until the test ends.
        auto scene = Client::BuildClientScene(
            engine, 0, {{ScriptAction::Kind::Await, 30, kConnect}, {ScriptAction::Kind::Click, 0, kConnect}});
        TestSupport::RunUntil(engine, TestSupport::InLobby);
        TestSupport::RunUntilIdle(engine);
        // The permission request carries GetFriendsRequest as a second notice, so the friends are
        // asked for as a follow-up to the permission and not by a separate call here.
        Game()->SendNotice(FacebookNoticeKey::PermissionsRequest,
                           Engine::Facebook::FacebookPermissionsRequestNotice{
                               std::vector<std::string>{"user_friends"},
                               Quillon::Patterns::Notice(FacebookNoticeKey::GetFriendsRequest)});
        TestSupport::RunSeconds(engine, 2);
        TestSupport::RunUntilIdle(engine);
        return scene;
    }
    // Looks below each living child of the popup's layer for the path and returns the first TView
    // found there, or null when there is none. The pointer owns nothing and is good only while the
    // popup's object lives, so a test should fetch it after the popup has opened.
    template <class TView>
    TView* ViewOf(const Engine::UI::PopupConfigBase* popup, const char* path) {
        for (const auto& child : popup->Layer()->Container()->Children())
            if (auto found = child->IsAlive() ? child->Find(path) : nullptr)
                if (auto view = found->template GetComponent<TView>()) return view.get();
        return nullptr;
    }
    // Picks the "send_message" requests out of the log, starting at index `from`. A test takes
    // Requests().size() before its click and passes it in: with 12 requests logged, Sent(12)
    // starts at the thirteenth, so traffic from the start-up cannot be counted as the click's.
    std::vector<TestSupport::RecordedRequest> Sent(std::size_t from) {
        std::vector<TestSupport::RecordedRequest> sent;
        const auto all = Requests();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].action == "send_message") sent.push_back(all[i]);
        return sent;
    }
    void Shot(const std::string& name) {
        auto& renderer = Platform::Screen::Renderer::Of(*_engine);
        // The frame is rendered just before it is written, so the picture shows the present state.
        // A failed write marks the test as failed but lets it run on.
        renderer.Render();
        std::string error;
        EXPECT_TRUE(renderer.WritePng((Platform::Storage::Folders::Cache() / name).string(), &error)) << error;
    }

    std::shared_ptr<StandInSocialNetworkSdk> social = StandInSocialNetworkSdk::FromPackaged();
    Platform::GameEngine* _engine = nullptr;
};

TEST_F(FriendsIntegrationTest, TheProfilesFriendsTabGivesAFriendAGift) {
    auto scene = Play();
    const auto* profile = Project::UI::TabbedPopupConfig::Profile().AsPopup();
    Game()->SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{profile, "MyFriends"});
    TestSupport::RunSeconds(*_engine, 2);
    TestSupport::RunUntilIdle(*_engine);
    auto* tab = ViewOf<Project::UI::ProfileMyFriendsTabBehaviour>(profile, "Content/ProfileMyFriendsTab");
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->ElementsCount(), 11) << "one invite-all row and the first ten friends";
    Shot("profile-friends.png");

    std::shared_ptr<Project::UI::ProfileFriendElementBehaviour> first;
    // The order of the conditions matters: the invite-all row is ruled out before "Friend/BtnGift"
    // is looked up, because the result of Find is used without a null check. IsActiveInHierarchy
    // also rules out a button whose parent is hidden.
    for (const auto& row : tab->ListRealElements())
        if (!row->IsAllFriends() && row->Object()->IsActiveSelf() &&
            row->Object()->Find("Friend/BtnGift")->IsActiveInHierarchy()) {
            first = row;
            break;
        }
    ASSERT_TRUE(first) << "a friend in the game with a gift button";
    auto gift = first->Object()->Find("Friend/BtnGift")->GetComponent<Platform::UI::Button>();
    ASSERT_TRUE(gift->Interactable());
    const auto before = Requests().size();
    gift->Click();
    TestSupport::RunSeconds(*_engine, 1);
    TestSupport::RunUntilIdle(*_engine);
    const auto sent = Sent(before);
    ASSERT_EQ(sent.size(), 1u);
    // The message field is compared as text, so the fragment must match the written JSON exactly,
    // without spaces after the colon.
    EXPECT_NE(sent[0].Field("message").find("\"currency\":\"boosters\""), std::string::npos);
    EXPECT_NE(sent[0].Field("to").find("|fb"), std::string::npos);
}

TEST_F(FriendsIntegrationTest, ThePickerAsksTheFriendsThatTakeAHelpRequest) {
    auto scene = Play();
    // Three of the first friends have been asked today.
    auto others = TestSupport::Get<Engine::Users::IAnotherPlayerProxy>();
    ASSERT_TRUE(others);
    std::vector<std::string> friends;
    for (const auto& id : others->GetKeys())
        if (others->GetIsFriend(id)) friends.push_back(id);
    ASSERT_EQ(friends.size(), 25u);
    // The flags go off before the picker opens, since the list is filtered by them; a friend
    // already listed would stay when its flag turns off.
    for (int i : {0, 2, 4}) others->SetCanAskFor(friends[i], false);

    Game()->SendNotice(Project::UI::ProjectUINoticeKey::ShowSelectFriends,
                       Project::UI::ShowSelectFriendsNotice(Project::MessageCenter::ProjectMessageCenterNoticeKey::AskFor,
                                                            "boosters", "help_request", "ASK_FOR_BOOSTERS", "ASK"));
    TestSupport::RunSeconds(*_engine, 2);
    TestSupport::RunUntilIdle(*_engine);
    const auto* picker = Project::UI::PopupConfig::SelectFriends().AsPopup();
    Project::UI::SelectFriendsBehaviour* view = nullptr;
    // Here the view sits on the popup's root object itself, so the component is asked of the child
    // and not of a path below it as in ViewOf. With several matches the last one wins.
    for (const auto& child : picker->Layer()->Container()->Children())
        if (auto found = child->IsAlive() ? child->GetComponent<Project::UI::SelectFriendsBehaviour>() : nullptr)
            view = found.get();
    ASSERT_TRUE(view);
    // Only a lower bound: a first page holds ten, and more rows may have been loaded by now.
    EXPECT_GE(view->ElementsCount(), 10);
    Shot("picker.png");

    const auto before = Requests().size();
    for (const auto& child : picker->Layer()->Container()->Children())
        if (auto send = child->Find("BtnSend")) send->GetComponent<Platform::UI::Button>()->Click();
    TestSupport::RunSeconds(*_engine, 1);
    TestSupport::RunUntilIdle(*_engine);
    const auto sent = Sent(before);
    ASSERT_EQ(sent.size(), 1u);
    const std::string to = sent[0].Field("to");
    EXPECT_NE(sent[0].Field("message").find("\"code\":\"help_request\""), std::string::npos);
    for (int i : {0, 2, 4}) EXPECT_EQ(to.find(friends[i]), std::string::npos) << friends[i] << " was asked today";
    // Guards the loop above, which an empty recipient list would pass as well.
    EXPECT_NE(to.find(friends[1]), std::string::npos);
}

}  // namespace

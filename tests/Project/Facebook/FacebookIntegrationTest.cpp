// The social network connection in this process against heathmoor-server and the social network
// stand-in with its packaged defaults: CONNECT on the preloader, the account switch and its merge
// choice, a cancelled login, the start-up of a connected device, the friends paged in 50s, the
// permissions popup, and the app requests' tray notifications; the log never holds the token or
// an e-mail address.
#include "Client/ClientRunner.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Dump/Dump.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/Storage/Folders.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Support/InProcessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Client::ScriptAction;
using Engine::Facebook::FacebookNoticeKey;
using Platform::Social::AnswerKind;
using Platform::Social::StandInSocialNetworkSdk;

// Both buttons sit on the same ConnectPanel, so a script answers the start-up's choice by pressing
// one of them.
constexpr const char* kConnect = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnConnect";
constexpr const char* kGuest = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest";
// One device name for a whole test, so a second Play starts as the device that the server already
// knows from the first.
constexpr const char* kDevice = "social-device";

class FacebookIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    FacebookIntegrationTest() : InProcessGameTest(kDevice) {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        Platform::Social::SocialNetworkSlot::Set(social);
        // The mirror lambda captures nothing and finds the running test's lines through this
        // static pointer. It drops a line when the pointer is null.
        captured = &lines;
        Engine::Utils::Log::SetMirror([](std::string_view line) {
            if (captured) captured->emplace_back(line);
        });
        // The quit flag is shared by the process, so one raised by an earlier run must not carry
        // over into this test.
        Client::QuitSignalled().store(false);
    }
    void TearDown() override {
        // The mirror goes before the base takes the game down, so log lines written during that
        // are not added to the fixture.
        Engine::Utils::Log::SetMirror(nullptr);
        captured = nullptr;
        InProcessGameTest::TearDown();
    }
    // The await step comes first because the button is not there yet when the script starts.
    static std::vector<ScriptAction> Press(const char* path) {
        return {{ScriptAction::Kind::Await, 30, path}, {ScriptAction::Kind::Click, 0, path}};
    }
    // A game started with `script`, run to the lobby.
    Client::ClientScene Play(std::vector<ScriptAction> script) {
        // Each call starts another engine and points _engine at it, so Engine() means the latest
        // game.
        auto& engine = StartEngine();
        _engine = &engine;
        auto scene = Client::BuildClientScene(engine, 0, std::move(script));
        // Play does not assert that the lobby was reached, so the tests check InLobby themselves
        // afterwards.
        TestSupport::RunUntil(engine, TestSupport::InLobby);
        TestSupport::RunUntilIdle(engine);
        return scene;
    }
    // Valid only after Play. The merge test starts its engine itself and uses its own reference
    // instead.
    Platform::GameEngine& Engine() { return *_engine; }
    static std::shared_ptr<Project::ProjectFacade> Game() {
        return Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    }
    // Keeps the order in which the server recorded the requests, so a test can look at what came
    // just before or after an action.
    std::vector<std::string> GameActions() {
        std::vector<std::string> actions;
        for (const auto& request : TestSupport::Only(Requests(), "game")) actions.push_back(request.action);
        return actions;
    }
    // Searches everything logged since SetUp or the last lines.clear(), so with two runs in a test
    // a match may come from either.
    bool LogHas(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
    }
    void Send(const Quillon::NoticeKey& key) { Game()->SendNotice(key); }
    // T is deduced from the argument, so the caller passes the exact payload type: std::string()
    // and not "", which would be deduced as a character array.
    template <class T>
    void Send(const Quillon::NoticeKey& key, const T& payload) {
        Game()->SendNotice(key, payload);
    }
    // A picture of the frame, in the test's cache folder.
    void Shot(const std::string& name) {
        // Rendered here so that the picture shows the UI as it is now and not an earlier frame.
        auto& renderer = Platform::Screen::Renderer::Of(Engine());
        renderer.Render();
        std::string error;
        EXPECT_TRUE(renderer.WritePng((Platform::Storage::Folders::Cache() / name).string(), &error)) << error;
    }
    // Whether the active UI shows this text.
    bool TrayShows(const std::string& text) {
        return Platform::UI::DumpTree(Engine()).find(text) != std::string::npos;
    }
    // A missing proxy counts as not queued, so this can be polled from the first frame on, while
    // the game is still starting.
    bool PopupQueued(const Engine::UI::PopupConfigBase* popup) {
        auto popups = TestSupport::Get<Engine::UI::PopupProxy>();
        return popups && popups->ContainsPopup(popup);
    }

    std::shared_ptr<StandInSocialNetworkSdk> social = StandInSocialNetworkSdk::FromPackaged();
    Platform::GameEngine* _engine = nullptr;
    std::vector<std::string> lines;
    static inline std::vector<std::string>* captured = nullptr;
};

// A guest pressing CONNECT has its data saved with updateUserData, is switched with changeNetwork,
// and is then loaded again with getUserData under the account's id. The second run has an empty
// script, so it can reach the lobby only if no choice is waiting.
TEST_F(FacebookIntegrationTest, ConnectSwitchesTheGuestAndASecondRunConnectsAtOnce) {
    Play(Press(kConnect));
    ASSERT_TRUE(TestSupport::InLobby());
    const auto actions = GameActions();
    const auto change = std::find(actions.begin(), actions.end(), "changeNetwork");
    // These two checks keep the next lines in range: find gives end() when the action is missing,
    // and at begin() there would be no element for change - 1.
    ASSERT_NE(change, actions.end());
    ASSERT_NE(change, actions.begin());
    EXPECT_EQ(*(change - 1), "updateUserData");
    EXPECT_NE(std::find(change, actions.end(), "getUserData"), actions.end());
    // The last account call is the one that counts, since an earlier one could belong to the
    // guest. It carries the login's token, and its eid is the network id followed by "|fb".
    const auto account = TestSupport::Only(Requests(), "game", {"getUserData"});
    ASSERT_FALSE(account.empty());
    EXPECT_EQ(account.back().Field("external_data"), "local-access-token");
    EXPECT_EQ(account.back().Field("eid"), "100000000000001|fb");
    auto player = TestSupport::Get<Engine::Users::IPlayerProxy>();
    EXPECT_EQ(player->GetFirstName(), "Ada");
    EXPECT_EQ(player->GetNetwork(), "fb");
    EXPECT_EQ(social->GraphCalls().front().path, "/me");

    // A friends page (the packaged Bram, with his address) once the permission is granted.
    Send(FacebookNoticeKey::PermissionsRequest,
         Engine::Facebook::FacebookPermissionsRequestNotice{
             std::vector<std::string>{"user_friends"}, Quillon::Patterns::Notice(FacebookNoticeKey::GetFriendsRequest)});
    // The permissions notice carries GetFriendsRequest as its follow-up, so that single Send leads
    // through the permission and the friends page to the server's getFriendsInfo.
    TestSupport::RunSeconds(Engine(), 1);
    TestSupport::RunUntilIdle(Engine());
    EXPECT_TRUE(TestSupport::Get<Engine::Users::IAnotherPlayerProxy>()->HasData("100000000000002|fb"));
    const auto friendsInfo = TestSupport::Only(Requests(), "game", {"getFriendsInfo"});
    ASSERT_EQ(friendsInfo.size(), 1u);
    EXPECT_EQ(friendsInfo[0].Field("ids"), "100000000000002|fb");

    // The log of the login and the page holds neither the token nor an address.
    for (const auto& line : lines)
        for (const char* secret : {"local-access-token", "ada.heath@example.org", "bram.moor@example.org"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;

    // Without this the first run's lines would answer for the second in the LogHas checks below.
    lines.clear();
    Play({});
    EXPECT_TRUE(TestSupport::InLobby());
    EXPECT_FALSE(LogHas("FacebookNoticeKey.ShowPreConnectToFacebook"));
    EXPECT_TRUE(LogHas("FacebookNoticeKey.FacebookConnected"));
    EXPECT_EQ(TestSupport::Get<Engine::Users::IPlayerProxy>()->GetExternalId(), "100000000000001|fb");
}

TEST_F(FacebookIntegrationTest, AGuestWithProgressConnectingAnAccountWithProgressChoosesTheBalance) {
    // The login and the "/me" answer must name the same user, and both are set before the engine
    // starts so that the first login already uses them.
    social->SetLoginUser("100000000000002", "local-access-token-2");
    social->SetGraphAnswer("/me", AnswerKind::Success,
                           R"({"id":"100000000000002","first_name":"Bram","last_name":"Moor","gender":"male"})");
    auto& engine = StartEngine();
    // The guest gets its progress while the choice waits, before CONNECT is pressed.
    auto scene = Client::BuildClientScene(engine, 0,
                                          {{ScriptAction::Kind::Await, 30, kConnect},
                                           {ScriptAction::Kind::Wait, 5, {}},
                                           {ScriptAction::Kind::Click, 0, kConnect}});
    int frames = 0;
    // && stops at the first false test, so the request record is looked at on frames 20, 40 and so
    // on, and not on each frame.
    TestSupport::RunUntil(engine, [&] {
        return ++frames % 20 == 0 && TestSupport::CountOf(Requests(), "loadUserAuthData") > 0;
    });
    const auto guest = TestSupport::Only(Requests(), "game", {"loadUserAuthData"}).front().Field("eid");
    // The script's Wait step holds CONNECT back, which leaves time for this post. If the progress
    // came after the switch, there would be nothing on the guest's side to choose between.
    Post("_test/account", {{"id", guest}, {"keys", R"({"level":4,"rating":120})"}});
    TestSupport::RunUntil(engine, [&] { return PopupQueued(Project::UI::PopupConfig::MergeAccounts().AsPopup()); });
    // Asked again because RunUntil may also end without its condition being met.
    EXPECT_TRUE(PopupQueued(Project::UI::PopupConfig::MergeAccounts().AsPopup()));
    const auto change = TestSupport::Only(Requests(), "game", {"changeNetwork"});
    // A single changeNetwork shows that the switch was tried once and that the game now waits for
    // the player's choice.
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].Field("eid"), "100000000000002|fb");
}

TEST_F(FacebookIntegrationTest, ACancelledLoginBringsTheChoiceBackAndPlayAsGuestDisconnects) {
    Play(Press(kConnect));
    ASSERT_TRUE(TestSupport::InLobby());
    // Changed only after the first Play, whose login has to succeed. The logout then makes the
    // next start log in again and meet the cancel.
    social->SetLoginAnswer(AnswerKind::Cancel);
    social->LogOut();
    // The connected device's next start logs in, is cancelled, and is offered the choice again.
    Play(Press(kGuest));
    // The lines of both runs are searched here, but the first login succeeded, so these texts come
    // from the second.
    EXPECT_TRUE(LogHas("User cancelled login"));
    EXPECT_TRUE(LogHas("FacebookNoticeKey.CannotAuthorize"));
    EXPECT_EQ(TestSupport::CountOf(Requests(), "disconnect"), 1u);
    EXPECT_TRUE(TestSupport::InLobby());
    EXPECT_EQ(TestSupport::Get<Engine::Users::IPlayerProxy>()->GetNetwork(), "gst");
}

TEST_F(FacebookIntegrationTest, FriendsComeInPagesAfterThePermissionIsGranted) {
    // With pages of 50, 120 friends make 50, 50 and 20, so the last page is a partly filled one.
    social->SetGeneratedFriends(120);
    Play(Press(kConnect));
    ASSERT_TRUE(TestSupport::InLobby());
    // Marks where the record stands now, because connecting has already sent an updateUserData
    // that must not count as a page.
    const auto before = Requests().size();
    // Without "user_friends" the permissions popup is asked for and nothing is fetched.
    Send(FacebookNoticeKey::GetFriendsRequest, std::string());
    EXPECT_TRUE(PopupQueued(Project::UI::PopupConfig::Permissions().AsPopup()));
    // The one call is the login's "/me", so no friends page was asked for.
    EXPECT_EQ(social->GraphCalls().size(), 1u);

    // The network answers later, as a real one does: each page's reply comes after the frame.
    social->Answers().SetHoldAnswers(true);
    Send(FacebookNoticeKey::PermissionsRequest,
         Engine::Facebook::FacebookPermissionsRequestNotice{
             std::vector<std::string>{"user_friends"}, Quillon::Patterns::Notice(FacebookNoticeKey::GetFriendsRequest)});
    // Each round delivers the held replies and runs the game, so that it can ask for the next
    // page. The limit of 20 rounds lets a missing FriendsReady fail the check below instead of
    // looping forever.
    for (int round = 0; round < 20 && !LogHas("SendNotice(Key:FacebookNoticeKey.FriendsReady)"); ++round) {
        social->Answers().DeliverPending();
        TestSupport::RunSeconds(Engine(), 0.2);
        TestSupport::RunUntilIdle(Engine());
    }
    EXPECT_TRUE(LogHas("SendNotice(Key:FacebookNoticeKey.FriendsReady)"));
    std::vector<std::string> pages;
    std::vector<std::size_t> sizes;
    const auto all = Requests();
    for (std::size_t i = before; i < all.size(); ++i) {
        if (all[i].action == "updateUserData" || all[i].action == "getFriendsInfo") pages.push_back(all[i].action);
        if (all[i].action == "getFriendsInfo") {
            const auto ids = all[i].Field("ids");
            // The ids are joined by commas, so 49 commas mean 50 ids.
            sizes.push_back(static_cast<std::size_t>(std::count(ids.begin(), ids.end(), ',') + 1));
        }
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{50, 50, 20}));
    // The strict alternation shows that a page's users are stored on the server before their
    // information is asked for, and that pages do not overlap.
    EXPECT_EQ(pages, (std::vector<std::string>{"updateUserData", "getFriendsInfo", "updateUserData", "getFriendsInfo",
                                               "updateUserData", "getFriendsInfo"}));
    for (const auto& line : lines) EXPECT_EQ(line.find("@example.org"), std::string::npos) << line;
}

TEST_F(FacebookIntegrationTest, AppRequestsShowTheirTrayNotifications) {
    Play(Press(kConnect));
    ASSERT_TRUE(TestSupport::InLobby());
    Send(FacebookNoticeKey::SendAppRequest,
         Engine::Facebook::FacebookSendAppRequestNotice{{"100000000000002|fb"}, "send", "A gift for you", "Gift"});
    TestSupport::RunSeconds(Engine(), 0.5);
    EXPECT_TRUE(TrayShows("Request sent successfully"));
    Shot("tray-sent.png");
    EXPECT_TRUE(LogHas("Message:\"RequestSuccessfullySent\""));
    // The notice named the friend as "100000000000002|fb", but the network gets its own id without
    // the "|fb" suffix.
    EXPECT_EQ(social->AppRequests().back().to, std::vector<std::string>{"100000000000002"});
    Send(FacebookNoticeKey::SendAppRequest, Engine::Facebook::FacebookSendAppRequestNotice{{}, "send", "Hi", "Gift"});
    // The tray shows one notification at a time: the second follows the first.
    for (int i = 0; i < 20 && !TrayShows("Request cancelled"); ++i) TestSupport::RunSeconds(Engine(), 0.5);
    EXPECT_TRUE(TrayShows("Request cancelled"));
    Shot("tray-cancelled.png");
    EXPECT_TRUE(LogHas("Message:\"RequestCancelled\""));
}

}  // namespace

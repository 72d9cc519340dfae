/*
 * Sends notices through the facade and judges the commands by what is shown, what the states hold
 * and which show and hide notices went out. The fixture binds the two tab commands to its own
 * keys, opens the profile popup and leaves an empty spy, so a test counts its own traffic alone.
 * Opening a tab while another is current sends a CloseTab notice, which a second command turns
 * into a hide, and the target is shown in the container the notice carries. Showing and hiding
 * take frames, so the tests let some pass before they read IsShown. The system message records are
 * plain values and are checked without the fixture.
 */
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Users/API/PlayerProxy.h"
#include "Platform/WebView/WebView.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanelNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICommands.h"
#include "ProjectUITestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/describe/enum.hpp>

namespace ProjectUITest {

using Project::GameUI::TabActionNotice;
using Project::GameUI::TabActionNoticePtr;
using C = UIComponentConfig;

enum class TestTabKey { OpenTab = 0, TabOpened = 1, CloseTab = 2 };
// Boost.Describe takes the enumerators from this list, not from the enum itself, so a new key has
// to be added in both places.
BOOST_DESCRIBE_ENUM(TestTabKey, OpenTab, TabOpened, CloseTab)

class TestOpenTabCommand : public Project::UI::OpenTabCommand {
protected:
    // The close leaves as a notice of its own instead of a direct call. SetUp binds the key to
    // TestCloseTabCommand, so opening a second tab runs both commands, and the hide the spy sees
    // comes through this path.
    void CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) override {
        SendNotice(TestTabKey::CloseTab, std::make_shared<TabActionNotice>(tab, popup));
    }
};
class TestCloseTabCommand : public Project::UI::CloseTabCommand {};

class ScreenCommandsTest : public World {
protected:
    // The order matters: the commands and the spy are bound before anything is sent, and the popup
    // gets five frames to appear before its layer's container is read. The final Clear drops what
    // opening the popup itself sent, so counts such as "one show" hold from the first line of a
    // test.
    void SetUp() override {
        World::SetUp();
        facade->BindCommand<TestOpenTabCommand>(TestTabKey::OpenTab);
        facade->BindCommand<TestCloseTabCommand>(TestTabKey::CloseTab);
        // A hide carries a bare config pointer and a show carries a UIComponentNotice. The type
        // given here is the one each test has to name again in spy.On.
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
        spy.Bind<Engine::UI::UIComponentNotice>(*facade, UINoticeKey::ShowUIComponent);
        facade->SendNotice(UINoticeKey::ShowPopup, profile().AsPopup());
        Frames(5);
        container = Engine::UI::SceneLayerConfig::Popups().Container();
        spy.Clear();
    }
    static const TabbedPopupConfig& profile() { return TabbedPopupConfig::Profile(); }
    // Gives the address of the popup's own tab config. The expectations on hide notices compare
    // these pointers, so identity counts, not equal content.
    const Engine::UI::TabConfigBase* Tab(const std::string& name) const { return profile().Tabs().at(name); }
    // The name is set after construction so that a real name, an empty one and no name at all go
    // the same way. The notice is shared with the command, which may write the tab it chose into
    // TabName; returning it lets a test read that answer.
    TabActionNoticePtr Open(std::optional<std::string> name) {
        auto notice = std::make_shared<TabActionNotice>("", &profile(), container);
        notice->TabName = std::move(name);
        facade->SendNotice(TestTabKey::OpenTab, notice);
        Frames(3);
        return notice;
    }
    std::shared_ptr<Platform::SceneObject> container;
};

TEST_F(ScreenCommandsTest, OpeningATabClosesTheCurrentOneAndShowsTheTargetInTheNoticesContainer) {
    auto notice = std::make_shared<TabActionNotice>("Main", &profile(), container);
    facade->SendNotice(TestTabKey::OpenTab, notice);
    Frames(3);
    EXPECT_TRUE(IsShown(*Tab("Main")));
    EXPECT_EQ(states->GetCurrentTabName(&profile()), "Main");
    EXPECT_EQ(notice->TabName, std::optional<std::string>("Main"));
    const auto shows = spy.On<Engine::UI::UIComponentNotice>(UINoticeKey::ShowUIComponent);
    // An assertion that stops the test, since the next line indexes the first element.
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0], (Engine::UI::UIComponentNotice{Tab("Main"), container}));
    // Without this the second half would still hold the show of Main. From here the hide list must
    // be exactly one entry, Main.
    spy.Clear();
    auto next = std::make_shared<TabActionNotice>("MyFriends", &profile(), container);
    facade->SendNotice(TestTabKey::OpenTab, next);
    Frames(3);
    EXPECT_FALSE(IsShown(*Tab("Main")));
    EXPECT_TRUE(IsShown(*Tab("MyFriends")));
    EXPECT_EQ(spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent),
              std::vector<const Engine::UI::UIComponentConfigBase*>{Tab("Main")});
    EXPECT_EQ(states->GetCurrentTabName(&profile()), "MyFriends");
    EXPECT_EQ(next->TabName, std::optional<std::string>("MyFriends"));
}

TEST_F(ScreenCommandsTest, TheCurrentTabAnEmptyNameAndNoTargetChangeNothing) {
    Open("Main");
    spy.Clear();
    struct Case {
        std::optional<std::string> sent;
    };
    // The missing name has to be tried here, before a next tab is stored: further down the same
    // request opens Collections. After each pass the notice must still hold what was sent, so
    // nothing was written back.
    for (const Case& c : {Case{"Main"}, Case{""}, Case{std::nullopt}}) {
        const auto notice = Open(c.sent);
        EXPECT_EQ(notice->TabName, c.sent);
    }
    // One check covers all three requests: not a single show or hide went out, not even a hide and
    // show of Main itself.
    EXPECT_TRUE(spy.Empty());
    EXPECT_TRUE(IsShown(*Tab("Main")));
    // With a stored next tab, no name opens it; an empty name still does not.
    states->SetNextTabName(&profile(), "Collections");
    Open("");
    EXPECT_TRUE(IsShown(*Tab("Main")));
    // Here the command fills in the notice: it was sent without a name and comes back with the
    // stored next tab.
    EXPECT_EQ(Open(std::nullopt)->TabName, std::optional<std::string>("Collections"));
    EXPECT_TRUE(IsShown(*Tab("Collections")));
}

TEST_F(ScreenCommandsTest, AnUnknownTabRaisesAndLeavesTheShownTab) {
    Open("Main");
    spy.Clear();
    // The exception passes out through SendNotice and Open to the caller. The empty spy below
    // shows that it comes before any hide is sent, so a bad name can't leave the popup without a
    // tab.
    EXPECT_THROW(Open("Shop"), std::out_of_range);
    EXPECT_TRUE(spy.Empty());
    EXPECT_TRUE(IsShown(*Tab("Main")));
    EXPECT_EQ(states->GetCurrentTabName(&profile()), "Main");
    // Closing a tab that is not shown sends nothing; a popup without tabs is refused.
    facade->SendNotice(TestTabKey::CloseTab, std::make_shared<TabActionNotice>("MyFriends", &profile()));
    // Unlike an unknown tab, a popup of the wrong kind doesn't throw: the refusal shows up as a
    // line of text, and the spy stays empty for this request and the one before it.
    facade->SendNotice(TestTabKey::CloseTab,
                       std::make_shared<TabActionNotice>("Main", PopupConfig::Settings().AsPopup()));
    EXPECT_TRUE(spy.Empty());
    EXPECT_THAT(Lines(), testing::Contains(testing::HasSubstr("is not the config of a tabbed component")));
}

TEST_F(ScreenCommandsTest, ShadesShowOnceAndHideOnlyTheirOwnModality) {
    // The fixture's profile popup is modal: both queues go empty first.
    facade->SendNotice(UINoticeKey::HideAllPopups, false);
    facade->SendNotice(UINoticeKey::HideAllPopups, true);
    Frames(5);
    // Drops whatever emptying the queues has sent, as the counts below must concern the shades
    // alone.
    spy.Clear();
    facade->SendNotice(UINoticeKey::ShowShadedScreen, true);
    // The repeat comes before any frame has run, so the command has to recognise a shade that was
    // only just requested.
    facade->SendNotice(UINoticeKey::ShowShadedScreen, true);
    Frames(3);
    EXPECT_EQ(spy.On<Engine::UI::UIComponentNotice>(UINoticeKey::ShowUIComponent).size(), 1u);
    EXPECT_TRUE(IsShown(C::ShadedScreenModal()));
    // The flag selects the shade by modality. The modal one is up, so a request for the other kind
    // must send no hide.
    facade->SendNotice(UINoticeKey::HideShadedScreen, false);
    EXPECT_TRUE(spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent).empty());
    facade->SendNotice(UINoticeKey::HideShadedScreen, true);
    Frames(5);
    EXPECT_FALSE(IsShown(C::ShadedScreenModal()));
}

// Both hints differ in text, position and last flag, so a mix of old and new parameters would fail
// the comparison at the end.
TEST_F(ScreenCommandsTest, ANewHintReplacesTheShownOneAtOnce) {
    Project::GameUI::ShowHintNotice first("Title", "UnlockFromLevel2", {200, 80}, {10, 10, 0}, 3, 20, false);
    Project::GameUI::ShowHintNotice second("Title", "AvailableFromLevel5", {200, 80}, {30, 10, 0}, 3, 20,
                                           true);
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowHint, first);
    Frames(3);
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowHint, second);
    int views = 0;
    // Counted with no frame run since the second notice: the old view must already be gone, not
    // fading out beside the new one. IsAlive keeps a destroyed object that is still listed as a
    // child out of the count.
    for (const auto& child : C::Hint().Layer()->Container()->Children())
        views += child->IsAlive() && child->Name() == "Hint" ? 1 : 0;
    EXPECT_EQ(views, 1);
    Frames(3);
    EXPECT_TRUE(IsShown(C::Hint()));
    EXPECT_EQ(states->GetComponentState<Project::GameUI::ShowHintNotice>(&C::Hint(), "InitialParameters"),
              second);
}

TEST_F(ScreenCommandsTest, APermissionRequestOpensThePermissionsPopupWithItsState) {
    using Engine::Facebook::FacebookPermissionsRequestNotice;
    facade->BindCommand<Project::UI::ShowRequestPermissionCommand>(
        Engine::Facebook::FacebookNoticeKey::ShowRequestPermission);
    // A request without permissions is refused with a message, and the popup isn't even queued.
    facade->SendNotice(Engine::Facebook::FacebookNoticeKey::ShowRequestPermission,
                       FacebookPermissionsRequestNotice{});
    EXPECT_THAT(Lines(), testing::Contains(
                             testing::HasSubstr("Permissions are null or don't inherit from string[] type")));
    EXPECT_FALSE(popups->ContainsPopup(PopupConfig::Permissions().AsPopup()));
    FacebookPermissionsRequestNotice request;
    request.Permissions = std::vector<std::string>{"user_friends"};
    request.PendingNotice = Quillon::Patterns::Notice(std::string("InviteFriends"));
    facade->SendNotice(Engine::Facebook::FacebookNoticeKey::ShowRequestPermission, request);
    Frames(5);
    EXPECT_TRUE(IsShown(PopupConfig::Permissions()));
    // The popup gets the whole request as its state, including the notice to send later, which is
    // compared by its key.
    const auto stored =
        states->GetComponentState<FacebookPermissionsRequestNotice>(&PopupConfig::Permissions());
    EXPECT_EQ(stored.Permissions, request.Permissions);
    ASSERT_TRUE(stored.PendingNotice);
    EXPECT_TRUE(stored.PendingNotice->Key() == Quillon::NoticeKey(std::string("InviteFriends")));
}

TEST_F(ScreenCommandsTest, TheWebViewComponentOpensItsStoredAddressAndClosesWithIt) {
    auto webView = std::make_shared<Platform::WebView::StandInWebView>();
    Platform::WebView::WebViewSlot::Set(webView);
    const auto& component = UIComponentConfig::WebView();
    // The component takes its address from the state, so this has to be stored before the show
    // notice.
    states->SetComponentState(&component, std::string("https://faq.example/"));
    facade->SendNotice(UINoticeKey::ShowUIComponent, Engine::UI::UIComponentNotice{&component, nullptr});
    Frames(3);
    EXPECT_EQ(webView->CurrentUrl(), std::optional<std::string>("https://faq.example/"));
    // A notice body is a std::any, which matches exact types and doesn't convert a derived pointer
    // to a base one. The cast makes the body the type that receivers of this key ask for.
    facade->SendNotice(UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(&component));
    Frames(5);
    EXPECT_FALSE(webView->IsOpen());
    EXPECT_TRUE(states->GetComponentStates(&component).empty());
    // The slot outlives the test, so it must be emptied for the next one. The checks above use
    // EXPECT, which lets a failed test still get here.
    Platform::WebView::WebViewSlot::Reset();
}

TEST(SystemMessageRecordsTest, TheDoubleSessionAndQuitMessagesFieldByField) {
    const auto session = Project::UI::DoubleSessionMessage();
    EXPECT_EQ(session.Type, Engine::UI::SystemMessageType::Message);
    EXPECT_EQ(session.TitleTerm, std::optional<std::string>("Hmm"));
    EXPECT_EQ(session.MessageTerm, std::optional<std::string>("doubleWindowDescription"));
    EXPECT_EQ(session.YesTerm, std::optional<std::string>("Play"));
    EXPECT_EQ(session.NoTerm, std::nullopt);
    EXPECT_EQ(session.NoNotice, std::nullopt);
    EXPECT_EQ(session.MessageParams, std::nullopt);
    EXPECT_TRUE(session.CloseButtonVisible);
    // Confirming and closing must do the same thing, so both notices go through the same checks.
    // The any_cast throws unless the body is exactly a bool.
    for (const auto& notice : {session.YesNotice, session.CloseNotice}) {
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->Key().Is(Engine::Users::PlayerNoticeKey::UpdatePlayer));
        EXPECT_EQ(std::any_cast<bool>(notice->Body()), true);
    }
    const auto quit = Project::UI::QuitGameMessage();
    EXPECT_EQ(quit.TitleTerm, std::optional<std::string>("Caution"));
    EXPECT_EQ(quit.MessageTerm, std::optional<std::string>("QuitGame"));
    EXPECT_EQ(quit.YesTerm, std::optional<std::string>("quit"));
    ASSERT_TRUE(quit.YesNotice);
    EXPECT_TRUE(quit.YesNotice->Key().Is(Engine::App::ApplicationNoticeKey::Quit));
    EXPECT_FALSE(quit.YesNotice->Body().has_value());
    // The close button is visible yet has no notice attached, so only the yes answer carries Quit.
    EXPECT_EQ(quit.CloseNotice, std::nullopt);
    EXPECT_TRUE(quit.CloseButtonVisible);
}

class MessagesPlayerProxy : public Engine::Users::PlayerProxy {};

// The first request is sent before a player is registered and the second after, so the two answers
// come in that order: null, then a table of two.
TEST_F(ScreenCommandsTest, ThePlayersMessagesAreAnsweredAsACopy) {
    using Project::UI::LobbyButtonsPanelNoticeKey;
    facade->BindCommand<Project::UI::GetPlayerMessagesCommand>(LobbyButtonsPanelNoticeKey::GetPlayerMessages);
    spy.Bind<Engine::Users::MessageMapPtr>(*facade, LobbyButtonsPanelNoticeKey::UpdatePlayerMessages);
    // No player yet: the answer carries no table.
    facade->SendNotice(LobbyButtonsPanelNoticeKey::GetPlayerMessages);
    auto player = std::make_shared<MessagesPlayerProxy>();
    facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
    auto messages = std::make_shared<Engine::Users::PlayerMessageMap>();
    (*messages)[4].Id = 4;
    (*messages)[4].Type = "gift";
    (*messages)[9].Id = 9;
    player->SetMessages(messages);
    facade->SendNotice(LobbyButtonsPanelNoticeKey::GetPlayerMessages);

    const auto answers =
        spy.On<Engine::Users::MessageMapPtr>(LobbyButtonsPanelNoticeKey::UpdatePlayerMessages);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], nullptr);
    ASSERT_NE(answers[1], nullptr);
    EXPECT_EQ(answers[1]->size(), 2u);
    EXPECT_EQ(answers[1]->find(4)->second.Type, std::optional<std::string>("gift"));
    // Changing the answer leaves the player's own table as it was.
    answers[1]->erase(4);
    // The answer is down to one entry after the erase while the player's table still has two, so
    // the command handed out a separate map.
    EXPECT_EQ(player->GetMessages()->size(), 2u);
}

}  // namespace ProjectUITest

// The profile popup's shell (tabs, header, the friends gate and the way back from the be-social
// popup), the paged friends lists and the profile's friends tab.
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/MessageCenter/API/MessageCenterNotice.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMyFriendsTab.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gmock/gmock.h>

namespace ProfilePopupTest {

using namespace ProjectUITest;
using Engine::Audio::AudioNoticeKey;
using Engine::Audio::RequestAudioNotice;
using Engine::UI::UIComponentScrollListNotice;
using Project::MessageCenter::MessageCenterNotice;
using Project::MessageCenter::ProjectMessageCenterNoticeKey;
using Project::UI::ProfileNoticeKey;
using Project::UI::ProfileTabConfig;
using Project::UI::ProfileUpdateFriendsData;
using Project::UI::UpdateFriendsNoticeKey;
using ::testing::Contains;
using ::testing::ElementsAre;

// The base for the shell, the paged lists and the friends tab: a real player proxy and a real
// proxy for the other users, with the player connected to the social network from the start. Tests
// about guests have to call Connect(false) before they open the profile.
class ProfileWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        // Needs `player`, so it comes after the proxy has been registered and retrieved.
        Connect(true);
        facade->RegisterProxy<Engine::Users::IAnotherPlayerProxy>(
            std::make_shared<Project::Users::ProjectAnotherPlayerProxy>());
        others = facade->RetrieveProxy<Engine::Users::IAnotherPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>());
        // The friend row's template is filed under the address of its config, the key by which
        // sources are held.
        provider->sources[&Project::Assets::ProfileAssetConfig::ProfileFriendElement()] =
            Platform::UI::TemplateRegistry::Shared().Find(PathOf(Project::Assets::ProfileAssetConfig::ProfileFriendElement()));
        // Bound for all tests of this fixture, because Clicks() counts these requests.
        spy.Bind<RequestAudioNotice>(*facade, AudioNoticeKey::Request);
    }

    // Sets the network and the connected flag together, since the gate wants both; the gate's own
    // test sets them apart to try the mixed cases.
    void Connect(bool social) {
        player->SetNetwork(std::string(social ? "fb" : "gst"));
        player->SetSocialNetworkConnected(social);
    }
    // A user: friends are named "Friend<i>", others "Other<i>"; ids "<i>|fb".
    void AddUser(int i, bool isFriend, bool inApp = true, bool canGift = true, std::string name = {}) {
        // The record is stored first and then filled in through the setters, which address it by
        // id. The level is 10 + i, so user 3 shows as L13. Users are listed in the order they were
        // added, so the calls to AddUser also decide the order of the rows.
        const std::string id = std::to_string(i) + "|fb";
        others->AddData(id, others->GetDataOrNew(id));
        others->SetExternalId(id, id);
        others->SetIsFriend(id, isFriend);
        others->SetFirstName(id, name.empty() ? std::string(isFriend ? "Friend" : "Other") + std::to_string(i) : name);
        others->SetIsApp(id, inApp);
        others->SetLevel(id, 10 + i);
        others->SetCanSendGift(id, canGift);
    }

    const Engine::UI::PopupConfigBase* Profile() const { return TabbedPopupConfig::Profile().AsPopup(); }
    // Fewer frames do for a profile that is already open; a fresh one needs enough for its show to
    // end, as the tab opens only then.
    void Open(const std::string& tab, int frames = 20) {
        facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{Profile(), tab});
        Frames(frames);
    }
    // Null when no live profile is in the container, so tests also use it to ask whether the
    // profile is there at all.
    std::shared_ptr<Platform::SceneObject> Root() const {
        for (const auto& child : Profile()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Profile") return child;
        return nullptr;
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        auto root = Root();
        return root ? root->Find(path) : nullptr;
    }
    // Presses the button component directly, without a hit test, so it works on a covered button
    // too. A failed ASSERT leaves only this helper; the test itself goes on.
    void Click(const std::string& path) {
        auto part = Part(path);
        ASSERT_TRUE(part) << path;
        auto button = part->GetComponent<Platform::UI::Button>();
        ASSERT_TRUE(button) << path;
        button->Click();
    }
    // Reads the localization term and not the translated text, so the expected headers do not
    // depend on a language.
    std::string Header() const {
        auto part = Part("TxtHeader");
        auto term = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        return term && term->Term() ? *term->Term() : std::string("<none>");
    }
    // The tab buttons in the active colour.
    std::vector<std::string> ActiveButtons() const {
        // Dereferences the four buttons unchecked, so the profile has to be open.
        std::vector<std::string> active;
        for (const char* name : {"Main", "MyFriends", "Achievements", "Collections"}) {
            const auto colour = Part(name)->GetComponent<Platform::UI::Image>()->GetColor();
            // The red channel tells the two colours apart: D9 is 217 / 255 = 0.85 and 6B is 107 /
            // 255 = 0.42, with the limit of 0.8 between them.
            if (colour.r > 0.8f) active.push_back(name);  // #D9963A against #6B4A2B
        }
        return active;
    }
    // Counts audio requests of any kind since the spy was last cleared, so clear it first when an
    // exact number matters.
    std::size_t Clicks() const { return spy.On<RequestAudioNotice>(AudioNoticeKey::Request).size(); }
    // Null until the tab exists. The pointer does not own the tab and must not be used after the
    // tab or the profile has closed.
    Project::UI::ProfileMyFriendsTabBehaviour* FriendsTab() const {
        auto tab = Part("Content/ProfileMyFriendsTab");
        return tab ? tab->GetComponent<Project::UI::ProfileMyFriendsTabBehaviour>().get() : nullptr;
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Engine::Users::IAnotherPlayerProxy> others;
};

// ---- the shell ----

TEST_F(ProfileWorld, OpensAtTheOpenersTabOnceShownAndMarksItsButtonAndHeader) {
    // Sent by hand and not through Open, which would run past the moment between the popup's
    // appearance and the opening of its tab.
    facade->SendNotice(UINoticeKey::ShowPopupAtTab,
                       Engine::UI::UIComponentTabNotice{Profile(), "Achievements"});
    Frames(1);
    ASSERT_TRUE(Root());
    EXPECT_FALSE(IsShown(ProfileTabConfig::ProfileAchievementsTab())) << "no tab before the show ends";
    Frames(10);
    EXPECT_TRUE(IsShown(ProfileTabConfig::ProfileAchievementsTab()));
    EXPECT_EQ(Header(), "achievements");
    EXPECT_THAT(ActiveButtons(), ElementsAre("Achievements"));

    // A second opener while it is open switches nothing.
    Open("Main", 5);
    EXPECT_TRUE(IsShown(ProfileTabConfig::ProfileAchievementsTab()));
    EXPECT_FALSE(IsShown(ProfileTabConfig::ProfileMainTab()));

    // The open tab's button: the click and nothing else.
    spy.Clear();
    // Bound only now, so the TabOpened of the first opening is not in the count.
    spy.Bind<Project::GameUI::TabActionNoticePtr>(*facade, ProfileNoticeKey::TabOpened);
    Click("Achievements");
    EXPECT_EQ(Clicks(), 1u);
    const auto opened = spy.On<Project::GameUI::TabActionNoticePtr>(ProfileNoticeKey::TabOpened);
    ASSERT_EQ(opened.size(), 1u) << "TabOpened goes out also when nothing opened";
    EXPECT_EQ(opened[0]->TabName, std::optional<std::string>("Achievements"));
    EXPECT_TRUE(IsShown(ProfileTabConfig::ProfileAchievementsTab()));

    // Achievements is missing because it was checked above. MyFriends opens here without a
    // question since the set-up connected a social account.
    const std::pair<const char*, const char*> headers[] = {
        {"Main", "PROFILE"}, {"Collections", "txtCollections"}, {"MyFriends", "my_friends"}};
    for (const auto& [tab, header] : headers) {
        Click(tab);
        Frames(5);
        EXPECT_EQ(Header(), header) << tab;
        EXPECT_THAT(ActiveButtons(), ElementsAre(tab));
        // The remembered tab name must follow each switch, not only the buttons and the header.
        EXPECT_EQ(states->GetCurrentTabName(Profile()), tab);
    }
    EXPECT_FALSE(IsShown(ProfileTabConfig::ProfileAchievementsTab()));
}

TEST_F(ProfileWorld, APlainShowOpensNoTabAndReopeningStartsAtTheOpenersTab) {
    // This notice names no tab, unlike the one Open sends, so no button may be marked and no tab
    // shown.
    facade->SendNotice(UINoticeKey::ShowPopup, Profile());
    Frames(10);
    ASSERT_TRUE(Root());
    EXPECT_EQ(Header(), "PROFILE") << "the template's own term";
    EXPECT_TRUE(ActiveButtons().empty());
    for (const auto& [name, tab] : TabbedPopupConfig::Profile().Tabs()) EXPECT_FALSE(IsShown(*tab)) << name;
    facade->SendNotice(UINoticeKey::HideAllPopups, true);
    Frames(10);

    Open("Collections");
    EXPECT_TRUE(IsShown(ProfileTabConfig::ProfileCollectionsTab()));
    Click("BtnClose");
    Frames(10);
    EXPECT_FALSE(Root());
    EXPECT_FALSE(IsShown(ProfileTabConfig::ProfileCollectionsTab())) << "the removal closes the open tab";
    // Closing has to drop the popup's states, or the next opening could start from the tab of the
    // last one.
    EXPECT_TRUE(states->GetComponentStates(Profile()).empty());
    Open("Main");
    EXPECT_TRUE(IsShown(ProfileTabConfig::ProfileMainTab()));
    EXPECT_FALSE(IsShown(ProfileTabConfig::ProfileCollectionsTab()));
    EXPECT_EQ(Header(), "PROFILE");
}

TEST_F(ProfileWorld, OnlyAConnectedSocialAccountSeesTheFriendsTabOthersGetTheBeSocialPopup) {
    // Only the first case meets both conditions. A guest network with the flag set and a social
    // network without it are both turned away.
    const struct {
        const char* network;
        bool connected, opens;
    } cases[] = {{"fb", true, true}, {"gst", false, false}, {"gst", true, false}, {"fb", false, false}};
    for (const auto& c : cases) {
        // Names the case in a failure message, as all four run through the same checks.
        SCOPED_TRACE(std::string(c.network) + (c.connected ? " connected" : " not connected"));
        player->SetNetwork(std::string(c.network));
        player->SetSocialNetworkConnected(c.connected);
        Open("Main");
        ASSERT_TRUE(Root());
        Click("MyFriends");
        Frames(10);
        EXPECT_EQ(IsShown(ProfileTabConfig::ProfileMyFriendsTab()), c.opens);
        EXPECT_EQ(IsShown(PopupConfig::BeSocial()), !c.opens);
        facade->SendNotice(UINoticeKey::HideAllPopups, true);
        Frames(10);
        // The way back to the profile is held as a state of the be-social popup; left in place, it
        // could carry over from one case into the next.
        states->RemoveComponentState(PopupConfig::BeSocial().AsPopup());
    }
}

TEST_F(ProfileWorld, AGuestComesBackFromTheBeSocialPopupAtTheTabItLeft) {
    // Makes the player a guest, so that My friends leads to the be-social popup and not to the
    // tab.
    Connect(false);
    // Over the rewards popup, as its achievements tab opens the profile.
    facade->SendNotice(UINoticeKey::ShowPopup, TabbedPopupConfig::Rewards().AsPopup());
    Frames(10);
    ASSERT_TRUE(IsShown(*TabbedPopupConfig::Rewards().AsPopup()));
    Open("Achievements");
    Click("MyFriends");
    Frames(10);
    ASSERT_TRUE(IsShown(PopupConfig::BeSocial()));
    EXPECT_FALSE(Root()) << "the modal be-social popup displaces the profile";
    EXPECT_FALSE(IsShown(ProfileTabConfig::ProfileAchievementsTab()));

    // The config travels here as a pointer to the component base, while the ShowPopup notices
    // carry the popup config pointer.
    facade->SendNotice(UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(PopupConfig::BeSocial().AsPopup()));
    // Long enough for two steps in a row: the be-social popup closes, then the profile shows again
    // and opens its tab.
    Frames(20);
    EXPECT_FALSE(IsShown(PopupConfig::BeSocial()));
    ASSERT_TRUE(Root());
    EXPECT_TRUE(IsShown(ProfileTabConfig::ProfileAchievementsTab()));
    EXPECT_FALSE(IsShown(ProfileTabConfig::ProfileMainTab()));
    EXPECT_EQ(Header(), "achievements");
    EXPECT_TRUE(states->GetComponentStates(PopupConfig::BeSocial().AsPopup()).empty()) << "the way back is taken once";
    EXPECT_TRUE(IsShown(*TabbedPopupConfig::Rewards().AsPopup())) << "the rewards popup stays";

    // Be-social opened from elsewhere brings nothing back.
    facade->SendNotice(UINoticeKey::HideAllPopups, true);
    Frames(10);
    // Shown directly, with no profile displaced, so there is no way back for its closing to
    // follow.
    facade->SendNotice(UINoticeKey::ShowPopup, PopupConfig::BeSocial().AsPopup());
    Frames(10);
    facade->SendNotice(UINoticeKey::HideAllPopups, true);
    Frames(20);
    EXPECT_FALSE(Root());
}

// ---- the paged lists ----

// 40 users, 25 of them friends: every third user from 1 on is not one, nor are the last two.
class PagedFriends : public ProfileWorld {
protected:
    // Friends are the numbers below 38 that do not leave 1 when divided by 3: 38 less the 13
    // numbers 1, 4, ... 37 makes 25. 38 and 39 would pass the division and are excluded only by
    // the limit. The tab stays closed, so the command is bound by hand.
    void SetUp() override {
        ProfileWorld::SetUp();
        for (int i = 0; i < 40; ++i) AddUser(i, i % 3 != 1 && i < 38);
        facade->BindCommand<Project::UI::ProfileUpdateFriendsCommand>(ProfileNoticeKey::UpdateFriends);
        spy.Bind<std::vector<ProfileUpdateFriendsData>>(*facade, UpdateFriendsNoticeKey::Profile);
    }
    // The address of this config is both the sender named in the notice and the key under which
    // the paging states are kept.
    const Engine::UI::UIComponentConfigBase* Tab() const { return &ProfileTabConfig::ProfileMyFriendsTab(); }
    // Asks for one page and returns the last answer. The spy is cleared first so that an earlier
    // page cannot be returned by mistake; an empty result means either an empty page or no answer
    // at all. `amount` counts friends, without the invite-all rows.
    std::vector<ProfileUpdateFriendsData> Page(bool toStart, std::optional<std::string> search = std::nullopt,
                                               int amount = 10) {
        spy.Clear();
        facade->SendNotice(ProfileNoticeKey::UpdateFriends, UIComponentScrollListNotice{Tab(), amount, search, toStart});
        const auto pages = spy.On<std::vector<ProfileUpdateFriendsData>>(UpdateFriendsNoticeKey::Profile);
        return pages.empty() ? std::vector<ProfileUpdateFriendsData>{} : pages.back();
    }
    // The rows as "IA" (invite-all) and the users' numbers.
    static std::vector<std::string> Names(const std::vector<ProfileUpdateFriendsData>& rows) {
        // "12|fb" becomes "12". The external id is read only for friend rows, as an invite-all row
        // need not have one.
        std::vector<std::string> names;
        for (const auto& row : rows)
            names.push_back(row.IsAllFriends ? "IA" : row.ExternalId->substr(0, row.ExternalId->find('|')));
        return names;
    }
    std::int32_t State(const char* name) const { return states->GetComponentState<std::int32_t>(Tab(), name); }
};

TEST_F(PagedFriends, PagesAdvanceOverEveryExaminedUserAndRestartOrSearchFromTheTop) {
    using Project::UI::PagedListState;
    // A state that has nothing to do with paging, under the same tab; the check near the end shows
    // that paging leaves it alone.
    states->SetComponentState(Tab(), "Other", std::string("kept"));
    // Friends in store order: 0 2 3 5 6 8 9 11 12 14 | 15 17 18 20 21 23 24 26 27 29 | 30 32 33 ...
    EXPECT_THAT(Names(Page(true)), ElementsAre("IA", "0", "2", "3", "5", "6", "8", "9", "IA", "11", "12", "14"));
    // The tenth friend is user 14, so the next page starts its examination at 15: the position
    // counts users looked at, the size below counts friends delivered.
    EXPECT_EQ(State(PagedListState::CurrentListPosition), 15);
    EXPECT_EQ(State(PagedListState::CurrentListSize), 10);
    // An invite-all row stands before every seventh friend, counted across pages: before friends
    // 0, 7, 14 and 21 of the list. This page starts at friend 10, so its row comes after four
    // friends, and the third page has its row after one.
    EXPECT_THAT(Names(Page(false)), ElementsAre("15", "17", "18", "20", "IA", "21", "23", "24", "26", "27", "29"));
    EXPECT_EQ(State(PagedListState::CurrentListPosition), 30);
    EXPECT_EQ(State(PagedListState::CurrentListSize), 20);
    EXPECT_THAT(Names(Page(false)), ElementsAre("30", "IA", "32", "33", "35", "36"));
    EXPECT_EQ(State(PagedListState::CurrentListPosition), 40) << "the non-friends at the end were examined";
    EXPECT_EQ(State(PagedListState::CurrentListSize), 25);
    EXPECT_TRUE(Page(false).empty()) << "an empty page gets no invite-all row";

    // A restart; a search in capitals (lower-cased), reused by the next page.
    EXPECT_EQ(Names(Page(true)).size(), 12u);
    // A restart sets the counters back, so the size is one page again and not 25 + 10.
    EXPECT_EQ(State(PagedListState::CurrentListSize), 10);
    // Six friends match: 3, 30, 32, 33, 35 and 36, since 31, 34 and 37 are no friends and carry
    // the name "Other". With three a page they fill two pages.
    EXPECT_THAT(Names(Page(true, "FRIEND3", 3)), ElementsAre("IA", "3", "30", "32"));
    EXPECT_EQ(states->GetComponentState<std::optional<std::string>>(Tab(), PagedListState::CurrentSearchTarget),
              std::optional<std::string>("friend3"));
    // No search is given here; the one stored by the page before is used. These are friends 3 to 5
    // of the result, so no invite-all row falls among them.
    EXPECT_THAT(Names(Page(false, std::nullopt, 3)), ElementsAre("33", "35", "36"));
    EXPECT_EQ(states->GetComponentState<std::string>(Tab(), "Other"), "kept") << "the other states survive";

    // A stored search of another type reads as none.
    states->SetComponentState(Tab(), PagedListState::CurrentSearchTarget, 5);
    EXPECT_EQ(Names(Page(true)).size(), 12u);
}

// ---- the friends tab ----

class FriendsTabTest : public ProfileWorld {
protected:
    // Records what the tab sends out: the request for friends, gifts and invitations. It has to be
    // in place before the tab opens, because the request goes out as soon as the tab has shown.
    void SetUp() override {
        ProfileWorld::SetUp();
        spy.BindSimple(*facade, Engine::Facebook::FacebookNoticeKey::GetFriendsRequest);
        spy.Bind<MessageCenterNotice>(*facade, ProjectMessageCenterNoticeKey::SendGift);
        spy.Bind<std::vector<std::string>>(*facade, ProjectMessageCenterNoticeKey::Invite);
    }
    // Leaves the tab open but still empty; the rows come only with FriendsReady.
    void OpenFriends() {
        Open("MyFriends");
        ASSERT_TRUE(FriendsTab());
    }
    // Stands in for the social network's answer. It carries no friends, so the users have to be
    // added to the proxy beforehand.
    void FriendsReady() {
        facade->SendNotice(Engine::Facebook::FacebookNoticeKey::FriendsReady);
        Frames(1);
    }
    // The shown row views in list order: "IA" or the friend's name, with "L<level>" and "gift"
    // (clickable) / "nogift" / "invite".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        auto* tab = FriendsTab();
        if (!tab) return rows;
        auto elements = tab->ListRealElements();
        // The element list is not relied on to be in screen order, so it is sorted by position
        // with the greatest y, the topmost row, first.
        std::sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) {
            return Platform::UI::RectOf(*a->Object())->AnchoredPosition().y >
                   Platform::UI::RectOf(*b->Object())->AnchoredPosition().y;
        });
        for (const auto& row : elements) {
            auto* object = row->Object();
            // Row views that exist but are switched off are not part of what the player sees.
            if (!object->IsActiveSelf()) continue;
            if (row->IsAllFriends()) {
                rows.push_back("IA");
                continue;
            }
            std::string line = object->Find("Friend/TxtName")->GetComponent<Platform::UI::Text>()->Content();
            if (object->Find("Friend/LevelIcon")->IsActiveSelf())
                line += " L" + object->Find("Friend/LevelIcon/TxtLevel")->GetComponent<Platform::UI::Text>()->Content();
            if (object->Find("Friend/BtnGift")->IsActiveSelf()) {
                // The button's interactable flag and its "On" picture have to agree. If only one
                // of them was updated, the line says "gift?", which matches no expectation.
                const bool can = object->Find("Friend/BtnGift")->GetComponent<Platform::UI::Button>()->Interactable();
                const bool on = object->Find("Friend/BtnGift/State/On")->IsActiveSelf();
                line += can && on ? " gift" : !can && !on ? " nogift" : " gift?";
            }
            if (object->Find("Friend/BtnInvite")->IsActiveSelf()) line += " invite";
            rows.push_back(line);
        }
        return rows;
    }
    bool NoFriendsShown() const { return Part("Content/ProfileMyFriendsTab/TxtNoFriends")->IsActiveSelf(); }
    // Invite-all rows are skipped before the name is read. The result shares ownership of the
    // row's object and is null when no row has that name.
    std::shared_ptr<Platform::SceneObject> RowOf(const std::string& name) const {
        for (const auto& row : FriendsTab()->ListRealElements())
            if (!row->IsAllFriends() &&
                row->Object()->Find("Friend/TxtName")->GetComponent<Platform::UI::Text>()->Content() == name)
                return row->Object()->shared_from_this();
        return nullptr;
    }
};

TEST_F(FriendsTabTest, ShowsTheFriendsOnceTheSocialNetworkHasThemWithOneInviteAllRowOnTop) {
    // One user for each kind of row: Ann can get a gift, Bob is not in the app, Cat cannot get a
    // gift now, and user 1 is no friend and must not appear.
    AddUser(0, true, true, true, "Ann");
    AddUser(1, false);
    AddUser(2, true, false, true, "Bob");
    AddUser(3, true, true, false, "Cat");
    OpenFriends();
    EXPECT_THAT(spy.Keys(), Contains("FacebookNoticeKey.GetFriendsRequest")) << "asked once the tab has shown";
    // The users are already in the proxy, yet nothing is listed before the network reports its
    // friends ready.
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(NoFriendsShown());
    FriendsReady();
    // The levels are 10 + i, so 10 for Ann and 13 for Cat. Bob would have 12, but a friend outside
    // the app shows an invite button and no level.
    EXPECT_THAT(Rows(), ElementsAre("IA", "Ann L10 gift", "Bob invite", "Cat L13 nogift"));
    EXPECT_FALSE(NoFriendsShown());

    // A reload over the shown list replaces the rows in place.
    FriendsReady();
    EXPECT_EQ(FriendsTab()->ElementsCount(), 4);

    spy.Clear();
    // Finds the row by name at each click, so it never presses a button of a row that was replaced
    // in the meantime.
    const auto click = [&](const std::string& name, const char* button) {
        auto row = RowOf(name);
        ASSERT_TRUE(row) << name;
        row->Find(button)->GetComponent<Platform::UI::Button>()->Click();
    };
    click("Ann", "Friend/BtnGift");
    click("Bob", "Friend/BtnInvite");
    for (const auto& row : FriendsTab()->ListRealElements())
        if (row->IsAllFriends()) row->Object()->Find("AllFriends/BtnInviteAll")->GetComponent<Platform::UI::Button>()->Click();
    Part("Content/ProfileMyFriendsTab/BtnInvite")->GetComponent<Platform::UI::Button>()->Click();
    const auto gifts = spy.On<MessageCenterNotice>(ProjectMessageCenterNoticeKey::SendGift);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].Currency, "boosters");
    EXPECT_THAT(gifts[0].Ids, ElementsAre("0|fb"));
    const auto invites = spy.On<std::vector<std::string>>(ProjectMessageCenterNoticeKey::Invite);
    // In the order of the clicks: Bob's own button names his id, while the invite-all row and the
    // tab's invite button both send an empty list.
    ASSERT_EQ(invites.size(), 3u);
    EXPECT_THAT(invites[0], ElementsAre("2|fb"));
    EXPECT_TRUE(invites[1].empty());
    EXPECT_TRUE(invites[2].empty());
    // Four buttons pressed, one sound request for each.
    EXPECT_EQ(Clicks(), 4u);

    // Any user's gift permission: the list again from the top, with the new flag.
    others->SetCanSendGift(std::string("0|fb"), false);
    // Neither FriendsReady nor a frame runs in between, so the list must reload within the
    // setter's own notice.
    EXPECT_THAT(Rows(), ElementsAre("IA", "Ann L10 nogift", "Bob invite", "Cat L13 nogift"));
}

TEST_F(FriendsTabTest, PagesOnAtTheListsEndSearchesAndForgetsItAllWhenTheTabCloses) {
    // The first five names differ from the rest, so that the search below has a known result of
    // five.
    for (int i = 0; i < 25; ++i) AddUser(i, true, true, true, i < 5 ? "Brenda" + std::to_string(i) : "Ann" + std::to_string(i));
    OpenFriends();
    FriendsReady();
    auto* tab = FriendsTab();
    EXPECT_EQ(tab->ElementsCount(), 11) << "one invite-all row (the second replaces it) and friends 0-9";
    EXPECT_TRUE(tab->GetDataAction());
    // The second page adds ten friends but no further invite-all row: 1 + 20. The third brings the
    // last five, 1 + 25 = 26.
    EXPECT_EQ(tab->ElementsCount(), 21);
    EXPECT_TRUE(tab->GetDataAction());
    EXPECT_EQ(tab->ElementsCount(), 26);
    EXPECT_FALSE(tab->GetDataAction()) << "nothing more";

    auto input = Part("Content/ProfileMyFriendsTab/InputSearch")->GetComponent<Platform::UI::InputField>();
    // Typed in capitals although the names are "Brenda": the search must ignore case.
    input->SetText("BR");
    Frames(2);
    EXPECT_EQ(tab->ElementsCount(), 6) << "one invite-all row and the five Brendas";
    EXPECT_THAT(Rows(), ElementsAre("IA", "Brenda0 L10 gift", "Brenda1 L11 gift", "Brenda2 L12 gift",
                                    "Brenda3 L13 gift", "Brenda4 L14 gift"));
    FriendsReady();
    EXPECT_EQ(tab->ElementsCount(), 6) << "a reload keeps the search";
    input->SetText("");
    Frames(2);
    // An emptied search starts again with the first page, 1 + 10 rows, and not with the 26 loaded
    // earlier.
    EXPECT_EQ(tab->ElementsCount(), 11);

    Click("Main");
    Frames(5);
    EXPECT_FALSE(IsShown(ProfileTabConfig::ProfileMyFriendsTab()));
    // The position, size and search are states of the tab, so a closed tab must leave none behind
    // for its next opening.
    EXPECT_TRUE(states->GetComponentStates(&ProfileTabConfig::ProfileMyFriendsTab()).empty());
}

TEST_F(FriendsTabTest, WithoutFriendsOnlyTheNoFriendsTextShows) {
    // A user who is no friend makes sure that the list is empty because of the filter and not
    // because the store is.
    AddUser(0, false);
    OpenFriends();
    FriendsReady();
    EXPECT_TRUE(Rows().empty());
    // No invite-all row either, since it comes only with a page that has friends on it.
    EXPECT_EQ(FriendsTab()->ElementsCount(), 0);
    EXPECT_TRUE(NoFriendsShown());
}

// Upright, a first page does not fill the list: the tab asks for the next one at once.
class FriendsTabUpright : public FriendsTabTest {
protected:
    void SetUp() override {
        // Set ahead of the base set-up, so that the world is built for the upright screen from the
        // start.
        screenType = Engine::UI::ScreenType::PortraitMobile;
        FriendsTabTest::SetUp();
    }
};

TEST_F(FriendsTabUpright, AFirstPageShorterThanTheListAsksForTheNext) {
    for (int i = 0; i < 25; ++i) AddUser(i, true);
    OpenFriends();
    FriendsReady();
    auto* tab = FriendsTab();
    // The test never calls GetDataAction, so rows beyond 1 + 10 can only come from the tab asking
    // for the next page itself.
    EXPECT_GT(tab->ElementsCount(), 11) << "more than the first page";
    // Adds up the lengths of the loaded rows to compare them with the visible length. Loading may
    // stop for two reasons: all 25 friends and the invite-all row are there, or the rows reach the
    // end of the view.
    float rows = 0;
    for (int i = 0; i < tab->ElementsCount(); ++i) rows += tab->ListLayerSizes()[static_cast<std::size_t>(i)];
    EXPECT_TRUE(tab->ElementsCount() == 26 || rows >= tab->ViewportLength()) << "until the list is full";
}

}  // namespace ProfilePopupTest

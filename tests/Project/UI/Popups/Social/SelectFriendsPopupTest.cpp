// The friend picker: its show and initialise commands, the friends filter of each use, the
// opening, paging, selection and search, and the one send.
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/MessageCenter/API/MessageCenterNotice.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsNotices.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsCommands.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsViews.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "tests/Support/LogLines.h"

#include <gmock/gmock.h>

namespace SelectFriendsPopupTest {

using namespace ProjectUITest;
using Engine::Audio::AudioNoticeKey;
using Engine::Audio::RequestAudioNotice;
using Project::MessageCenter::MessageCenterNotice;
using Project::MessageCenter::ProjectMessageCenterNoticeKey;
using Project::UI::SelectFriendsBehaviour;
using Project::UI::SelectFriendsNoticeKey;
using Project::UI::ShowSelectFriendsNotice;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The four uses of the gift centre.
ShowSelectFriendsNotice SendTickets() {
    // In these four requests SendGift goes with "gift" and lists the friends whose CanSendGift
    // flag is on, while AskFor goes with "help_request" and lists by CanAskFor. The key is also
    // the notice that the send button raises, and the product type comes back as that notice's
    // Currency.
    return {ProjectMessageCenterNoticeKey::SendGift, "credits", "gift", "SEND_GIFT", "SEND"};
}
ShowSelectFriendsNotice AskTickets() {
    return {ProjectMessageCenterNoticeKey::AskFor, "credits", "help_request", "ASK_FOR_TICKETS", "ASK"};
}
ShowSelectFriendsNotice SendBoosters() {
    return {ProjectMessageCenterNoticeKey::SendGift, "boosters", "gift", "SEND_GIFT", "SEND"};
}
ShowSelectFriendsNotice AskBoosters() {
    return {ProjectMessageCenterNoticeKey::AskFor, "boosters", "help_request", "ASK_FOR_BOOSTERS", "ASK"};
}

// Runs the real popup in the test world, with a real player proxy behind it. A test adds users,
// opens the picker with a request, works its widgets through Root, View and Click, and reads the
// outcome from the rows on screen or from the notices that the spy recorded.
class PickerTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // The proxy is registered under its interface type and fetched back under the same key, so
        // `others` is the object that the popup's code reads: a flag set through it in a test
        // reaches an open picker.
        facade->RegisterProxy<Engine::Users::IAnotherPlayerProxy>(
            std::make_shared<Project::Users::ProjectAnotherPlayerProxy>());
        others = facade->RetrieveProxy<Engine::Users::IAnotherPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>());
        const auto& row = Project::Assets::PopupAssetConfig::SelectFriendsFriendElement();
        // The source is filed under the address of the asset row, hence the reference above: a
        // copy of the row would have another address and not serve as the key.
        provider->sources[&row] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(row));
        // Bound before any popup opens, so that notices raised during the opening are recorded
        // too, such as the request for the friends.
        spy.Bind<RequestAudioNotice>(*facade, AudioNoticeKey::Request);
        spy.Bind<MessageCenterNotice>(*facade, ProjectMessageCenterNoticeKey::SendGift);
        spy.Bind<MessageCenterNotice>(*facade, ProjectMessageCenterNoticeKey::AskFor);
        spy.Bind<std::vector<std::string>>(*facade, ProjectMessageCenterNoticeKey::Invite);
        spy.BindSimple(*facade, Engine::Facebook::FacebookNoticeKey::GetFriendsRequest);
    }
    // User i: id "<i>|fb", first name `name` or "Friend<i>".
    void AddUser(int i, bool isFriend, bool inApp, bool canGift, bool canAsk, std::string name = {}) {
        const std::string id = std::to_string(i) + "|fb";
        // The record is added before the setters run, since they find their user by id alone.
        others->AddData(id, others->GetDataOrNew(id));
        others->SetExternalId(id, id);
        others->SetIsFriend(id, isFriend);
        others->SetFirstName(id, name.empty() ? "Friend" + std::to_string(i) : name);
        others->SetIsApp(id, inApp);
        others->SetLevel(id, 7);
        others->SetCanSendGift(id, canGift);
        others->SetCanAskFor(id, canAsk);
    }
    // 25 friends, three names in five holding "br"; a non-friend among them; every fifth refuses
    // help requests, every second plays the game.
    void AddTwentyFive() {
        for (int i = 0; i < 25; ++i) {
            const char* names[] = {"Brenda", "Alice", "Colbr", "Dan", "Ebro"};
            // The name is built from the index, so 7 gives "Colbr7" and a row can be traced to its
            // id "7|fb". Help requests are refused at 4, 9, 14, 19 and 24, the "Ebro" names, which
            // leaves 20 friends to ask and 25 to send gifts to.
            AddUser(i, true, i % 2 == 0, true, i % 5 != 4, std::string(names[i % 5]) + std::to_string(i));
            // Put in after the fourth friend and with all its flags on, so that only the friend
            // check can keep it out of the lists.
            if (i == 3) AddUser(100, false, true, true, true);
        }
    }
    const Engine::UI::PopupConfigBase* Picker() const { return PopupConfig::SelectFriends().AsPopup(); }
    void Open(const ShowSelectFriendsNotice& request) {
        // The frames after the notice let the popup be built and initialised; without them Root
        // and View could still be null.
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowSelectFriends, request);
        Frames(10);
    }
    // Looks the popup up afresh at each call, because a closed picker is replaced by a new object
    // at the next Open. Null means that no living picker is in the layer, which the tests use as
    // the sign that it has closed.
    std::shared_ptr<Platform::SceneObject> Root() const {
        for (const auto& child : Picker()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "SelectFriends") return child;
        return nullptr;
    }
    // Null when the picker is not open. The pointer does not keep the view alive, so it should not
    // be held across a close.
    SelectFriendsBehaviour* View() const {
        auto root = Root();
        return root ? root->GetComponent<SelectFriendsBehaviour>().get() : nullptr;
    }
    void Click(const std::string& path) {
        auto part = Root()->Find(path);
        // An assertion in a helper ends the helper and not the test, so after a missing part the
        // test runs on with a failure noted. The popup itself must be open, as Root is used
        // without a check.
        ASSERT_TRUE(part) << path;
        part->GetComponent<Platform::UI::Button>()->Click();
    }
    // The shown rows top down: the name, "*" when selected.
    std::vector<std::string> Rows() const {
        auto elements = View()->ListRealElements();
        // The elements are sorted by their height on screen, the largest y first, so the result
        // does not depend on the order in which the list keeps its rows. Inactive rows are skipped
        // below, after the sort.
        std::sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) {
            return Platform::UI::RectOf(*a->Object())->AnchoredPosition().y >
                   Platform::UI::RectOf(*b->Object())->AnchoredPosition().y;
        });
        std::vector<std::string> rows;
        for (const auto& row : elements)
            if (row->Object()->IsActiveSelf())
                rows.push_back(row->Object()->Find("TxtName")->GetComponent<Platform::UI::Text>()->Content() +
                               (row->IsOn() ? "*" : ""));
        return rows;
    }
    std::vector<MessageCenterNotice> Sent(ProjectMessageCenterNoticeKey key) const {
        return spy.On<MessageCenterNotice>(key);
    }

    std::shared_ptr<Engine::Users::IAnotherPlayerProxy> others;
};

TEST_F(PickerTest, TheInitialiseCommandAnswersWithTheStoredRequestOrSaysWhatIsMissing) {
    // The popup is never opened here: the command is bound by hand and driven by its notice, so
    // its answer can be seen without the view. Three runs follow, with no states at all, with a
    // state under another key, and with the request in place.
    facade->BindCommand<Project::UI::SelectFriendsInitializePopupCommand>(SelectFriendsNoticeKey::InitializePopup);
    spy.Bind<ShowSelectFriendsNotice>(*facade, SelectFriendsNoticeKey::PopupInitialized);
    facade->SendNotice(SelectFriendsNoticeKey::InitializePopup);
    EXPECT_THAT(Lines(), Contains(HasSubstr("No saved states of the popup known as \"" + Picker()->ToString() + "\"")));
    // Any state will do here. It takes the command past the first check, that the popup has
    // states, and on to the second, that they hold the request.
    states->SetComponentState(Picker(), "Other", 1);
    facade->SendNotice(SelectFriendsNoticeKey::InitializePopup);
    EXPECT_THAT(Lines(), Contains(HasSubstr("The states have no key \"InitialParameters\"")));
    // Checked after both failing runs, so it shows that neither of them answered, and that the
    // single answer below comes from the third.
    EXPECT_TRUE(spy.On<ShowSelectFriendsNotice>(SelectFriendsNoticeKey::PopupInitialized).empty());
    states->SetComponentState(Picker(), "InitialParameters", AskBoosters());
    facade->SendNotice(SelectFriendsNoticeKey::InitializePopup);
    const auto answers = spy.On<ShowSelectFriendsNotice>(SelectFriendsNoticeKey::PopupInitialized);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].PendingNoticeKey(), Quillon::NoticeKey(ProjectMessageCenterNoticeKey::AskFor));
    EXPECT_EQ(answers[0].Header(), "ASK_FOR_BOOSTERS");
}

TEST_F(PickerTest, EachUseListsOnlyTheFriendsItMayReachTenAtATimeAndAllSelected) {
    AddTwentyFive();
    // The rows on screen (the pool holds eight) of the first page.
    const std::vector<std::string> gifts{"Brenda0*", "Alice1*", "Colbr2*", "Dan3*", "Ebro4*", "Brenda5*", "Alice6*", "Colbr7*"};
    // Ebro4 takes no help requests, so the rows after it move up and Dan8 fills the eighth place.
    const std::vector<std::string> asks{"Brenda0*", "Alice1*", "Colbr2*", "Dan3*", "Brenda5*", "Alice6*", "Colbr7*", "Dan8*"};
    const struct {
        ShowSelectFriendsNotice request;
        ProjectMessageCenterNoticeKey key;
        std::vector<std::string> firstPage;
        int all;
    } cases[] = {
        {SendTickets(), ProjectMessageCenterNoticeKey::SendGift, gifts, 25},
        {AskTickets(), ProjectMessageCenterNoticeKey::AskFor, asks, 20},
        {SendBoosters(), ProjectMessageCenterNoticeKey::SendGift, gifts, 25},
        {AskBoosters(), ProjectMessageCenterNoticeKey::AskFor, asks, 20},
    };
    // The cases share one facade and one state store, so each must leave the popup closed and its
    // states gone before the next opens. The spy is cleared before the send, so the friends
    // request found in a later case comes from that case's own opening.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.ProductType() + " " + c.request.MessageType());
        Open(c.request);
        ASSERT_TRUE(View());
        // These ten come from the users already in the proxy. The view counts ten elements while
        // Rows gives eight, because the count covers the whole page and Rows only what is on
        // screen.
        EXPECT_EQ(View()->ElementsCount(), 10) << "the first page before the social network answers";
        EXPECT_EQ(Rows(), c.firstPage);
        EXPECT_THAT(spy.Keys(), Contains("FacebookNoticeKey.GetFriendsRequest"));
        EXPECT_TRUE(View()->IsSendButtonActive());
        EXPECT_TRUE(Root()->Find("ToggleSelectAll")->IsActiveSelf());
        EXPECT_FALSE(Root()->Find("TxtNoFriends")->IsActiveSelf());
        EXPECT_EQ(*Root()->Find("TxtHeader")->GetComponent<Platform::UI::Localize>()->Term(), c.request.Header());
        EXPECT_FALSE(View()->GetDataAction) << "no paging before the friends are loaded";

        facade->SendNotice(Engine::Facebook::FacebookNoticeKey::FriendsReady);
        ASSERT_TRUE(View()->GetDataAction);
        // The work is done in the condition: a call loads one page and returns false when there is
        // no more to load. With 25 friends the count goes from 10 to 20 to 25.
        while (View()->GetDataAction()) {
        }
        EXPECT_EQ(View()->ElementsCount(), c.all);

        // The send goes once, with every listed friend (also those never on screen), in order.
        spy.Clear();
        // No frame runs between the two presses, so the second one meets a popup that is still
        // there but already hiding.
        Click("BtnSend");
        Click("BtnSend");
        const auto sent = Sent(c.key);
        ASSERT_EQ(sent.size(), 1u) << "a second press during the hide sends nothing";
        EXPECT_EQ(sent[0].Currency, c.request.ProductType());
        // Has to be an ASSERT, since front() below must not be called on an empty list.
        ASSERT_EQ(sent[0].Ids.size(), static_cast<std::size_t>(c.all));
        EXPECT_EQ(sent[0].Ids.front(), "0|fb");
        // One sound for two presses: the second is ignored before it gets as far as the audio.
        EXPECT_EQ(spy.On<RequestAudioNotice>(AudioNoticeKey::Request).size(), 1u);
        Frames(10);
        EXPECT_FALSE(Root());
        EXPECT_TRUE(states->GetComponentStates(Picker()).empty()) << "every state goes with the popup";
    }
}

// The friends' gift and help flags come with their game records, after the friends: a friend left
// out because it could not take the request joins the list when its flag turns; another flag, or a
// listed friend's turning off, leaves the list as it is.
TEST_F(PickerTest, AFriendWhoseFlagArrivesLateJoinsTheList) {
    AddUser(1, true, true, true, true, "Alma");
    // Bram starts with both flags off, so the two can be turned on one at a time to see which of
    // them this request listens to.
    AddUser(2, true, true, false, false, "Bram");
    Open(SendTickets());
    ASSERT_TRUE(View());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Alma*"}));
    others->SetCanAskFor("2|fb", true);  // not what this request needs
    Frames(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Alma*"}));
    // The late friend arrives selected because select-all is still on.
    others->SetCanSendGift("2|fb", true);
    Frames(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Alma*", "Bram*"}));
    EXPECT_TRUE(View()->IsSendButtonActive());
    // Turning a flag off takes nobody out: Alma keeps both her row and her selection.
    others->SetCanSendGift("1|fb", false);
    Frames(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Alma*", "Bram*"}));
}

TEST_F(PickerTest, SelectionFollowsTheRowsAndSelectAllAndASearchStartsAgain) {
    AddTwentyFive();
    Open(SendBoosters());
    ASSERT_TRUE(View());
    // Unselect Alice1 and Dan3: select-all goes off, the others stay.
    const auto toggle = [&](const std::string& name) {
        // Finds the row by its shown name and flips its Toggle widget, as a press would. It
        // reaches only rows that are on screen; a name further down matches nothing and the call
        // does nothing, without a failure.
        for (const auto& element : View()->ListRealElements())
            if (element->Object()->Find("TxtName")->GetComponent<Platform::UI::Text>()->Content() == name)
                element->Object()->Find("Toggle")->GetComponent<Platform::UI::Toggle>()->SetIsOn(
                    !element->IsOn());
    };
    toggle("Alice1");
    toggle("Dan3");
    auto selectAll = Root()->Find("ToggleSelectAll")->GetComponent<Platform::UI::Toggle>();
    EXPECT_FALSE(selectAll->IsOn());
    toggle("Alice1");
    // Dan3 is still unselected, so one row coming back is not enough.
    EXPECT_FALSE(selectAll->IsOn());
    toggle("Dan3");
    EXPECT_TRUE(selectAll->IsOn()) << "the last unselected row selected again";

    // Select-all off: nothing selected, the send button inactive; new rows follow it.
    selectAll->SetIsOn(false);
    // Switching select-all off directly clears every row. Above, where it went off because a row
    // was unselected, the other rows kept their selection; the two ways must stay apart.
    EXPECT_FALSE(View()->IsSendButtonActive());
    facade->SendNotice(Engine::Facebook::FacebookNoticeKey::FriendsReady);
    EXPECT_TRUE(View()->GetDataAction());
    EXPECT_EQ(View()->ElementsCount(), 20);
    // Rows marks a selected row with "*", so the bare name proves that this one is not selected.
    EXPECT_THAT(Rows(), Contains("Alice1")) << "listed, not selected";
    // These two are selected so that the search has a selection to drop.
    toggle("Colbr7");
    toggle("Brenda0");
    EXPECT_TRUE(View()->IsSendButtonActive());

    // A search: the list and the selection start again, the rows follow the toggle (off).
    Root()->Find("InputSearch")->GetComponent<Platform::UI::InputField>()->SetText("bR");
    Frames(2);
    // "bR" matches in any case and anywhere in the name, so Brenda, Colbr and Ebro stay and Alice
    // and Dan go. That is 15 of the 25 friends, of which the first page takes ten and the screen
    // shows eight.
    EXPECT_THAT(Rows(), ElementsAre("Brenda0", "Colbr2", "Ebro4", "Brenda5", "Colbr7", "Ebro9", "Brenda10",
                                    "Colbr12"));
    EXPECT_EQ(View()->ElementsCount(), 10);
    EXPECT_FALSE(View()->IsSendButtonActive());
    // Selected against the order of the list, Ebro4 before Brenda0, so the check of the ids can
    // tell selection order from list order.
    toggle("Ebro4");
    toggle("Brenda0");
    spy.Clear();
    Click("BtnSend");
    const auto sent = Sent(ProjectMessageCenterNoticeKey::SendGift);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(sent[0].Ids, ElementsAre("4|fb", "0|fb")) << "in selection order";
}

TEST_F(PickerTest, WithoutFriendsOnlyTheTextShowsAndInviteKeepsThePopupOpen) {
    // One user fails the friend check and the other the gift flag, so the list is empty although
    // the proxy holds two users.
    AddUser(0, false, true, true, true);
    AddUser(1, true, true, false, true);  // refuses gifts today
    Open(SendTickets());
    ASSERT_TRUE(View());
    EXPECT_EQ(View()->ElementsCount(), 0);
    EXPECT_TRUE(Root()->Find("TxtNoFriends")->IsActiveSelf());
    EXPECT_FALSE(Root()->Find("ToggleSelectAll")->IsActiveSelf());
    EXPECT_FALSE(View()->IsSendButtonActive());
    spy.Clear();
    Click("BtnInvite");
    const auto invites = spy.On<std::vector<std::string>>(ProjectMessageCenterNoticeKey::Invite);
    ASSERT_EQ(invites.size(), 1u);
    // The invite names nobody: its list of ids is empty.
    EXPECT_TRUE(invites[0].empty());
    // Gives a hide the time to finish, had the press started one, so that the check below means
    // something.
    Frames(5);
    EXPECT_TRUE(Root());
}

TEST_F(PickerTest, APickerShownWithoutARequestSendsNothing) {
    AddUser(0, true, true, true, true);
    // ShowPopup is sent directly in place of ShowSelectFriends, so no request is stored for the
    // popup to find.
    facade->SendNotice(UINoticeKey::ShowPopup, Picker());
    Frames(10);
    ASSERT_TRUE(View());
    EXPECT_THAT(Lines(), Contains(HasSubstr("No saved states of the popup")));
    // No first page without a request; the friends list loads and pages on.
    facade->SendNotice(Engine::Facebook::FacebookNoticeKey::FriendsReady);
    // Without a request the gift and help flags have nothing to filter for, and the one friend is
    // listed once the friends are ready.
    EXPECT_EQ(View()->ElementsCount(), 1);
    spy.Clear();
    Click("BtnSend");
    // Both keys are checked, because without a request there is none that the send button would be
    // expected to use.
    EXPECT_TRUE(Sent(ProjectMessageCenterNoticeKey::SendGift).empty());
    EXPECT_TRUE(Sent(ProjectMessageCenterNoticeKey::AskFor).empty());
    EXPECT_THAT(Lines(), Contains(HasSubstr("no notice to send")));
    Frames(5);
    EXPECT_TRUE(Root()) << "nothing was sent, so the popup stays";
}

}  // namespace SelectFriendsPopupTest

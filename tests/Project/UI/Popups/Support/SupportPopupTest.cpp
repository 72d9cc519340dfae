// The support popup over the game's UI: its tabs and badge, the message list and a message's
// content, the request form and what its Result shows; and the three small social popups.
#include "Project/UI/Popups/SettingsPopupsTestSupport.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/Support/API/SupportApiConfig.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Console/Console.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Popups/Support/ProjectSupportNoticeKey.h"
#include "Project/TrayNotification/API/TrayNotificationData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/GameUI/API/TextColorConfig.h"
#include "Project/UI/Impl/View/Popups/Support/SupportTabsViews.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gmock/gmock.h>

namespace SupportPopupTest {

using namespace SettingsPopupsTest;
using Engine::Facebook::FacebookNoticeKey;
using Engine::Support::SupportNotice;
using Engine::Support::SupportResponseData;
using Engine::Support::SupportResponseNoticeKey;
using Engine::Users::PlayerMessageData;
using Project::Support::ProjectSupportNoticeKey;
using Project::TrayNotification::TrayNotificationData;
using Project::UI::SupportTabConfig;
using ::testing::ElementsAre;

// Runs the popups without a server: a spy records the notices they send, while Hold and Reply play
// the player's data and the support service's answer. A test usually holds messages, opens the
// popup at a tab, acts on parts found by path and then reads the tabs, texts and recorded notices.
// Changes reach the views over frames, so the helpers that open, click, hold or reply run some
// before they return. Parts are looked up anew at each call, because a popup that leaves the
// screen takes its objects with it.
const Quillon::NoticeKey kSupportRequest = Engine::Support::SupportApiConfig::Support().RequestNoticeKey();
const Quillon::NoticeKey kReadMessage = Engine::MessageCenter::MessageCenterApiConfig::ReadMessage().RequestNoticeKey();
const Quillon::NoticeKey kIgnoreMessage =
    Engine::MessageCenter::MessageCenterApiConfig::IgnoreMessage().RequestNoticeKey();

// A message of `type` with its values in order.
PlayerMessageData Message(std::int32_t id, const char* type, std::optional<std::string> term,
                          std::vector<std::string> values, bool read = false, std::int32_t sendTime = 0) {
    PlayerMessageData message;
    message.Id = id;
    message.Type = type;
    message.TokenId = std::move(term);
    message.Read = read;
    message.SendTime = sendTime;
    message.TokensValues = std::make_shared<Engine::Users::TextMap>();
    // The key carries the position, so {"100", "Tickets"} becomes v0 = "100" and v1 = "Tickets". A
    // message without values still gets an empty map, not a null one.
    for (std::size_t i = 0; i < values.size(); ++i) (*message.TokensValues)["v" + std::to_string(i)] = values[i];
    return message;
}

// Adds the support popup's own parts to PopupWorld: a real player proxy, the templates the popups
// need, and a spy bound to the notices under test.
class SupportPopupTest : public PopupWorld {
protected:
    void SetUp() override {
        PopupWorld::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        // Retrieved by the interface's key, the one it was registered under, but as the concrete
        // type, because Hold needs its SetMessages.
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        // The list builds its rows from a template of their own, apart from the popup's, so the
        // provider needs a source for it as well.
        auto* row = &Project::Assets::SupportTabAssetConfig::SupportRequestElement();
        provider->sources[row] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*row));
        // The three small popups are opened by these tests too. One without a template asset is
        // passed over.
        for (const auto* popup : {&PopupConfig::ProvideYourEmail(), &PopupConfig::BeSocial(), &PopupConfig::Permissions()})
            if (auto* asset = TemplateOf(*popup)) provider->sources[asset] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*asset));
        // The tests read back notices by key and body type, so the type bound here must match the
        // one asked for later with spy.On.
        spy.Bind<SupportNotice>(*facade, kSupportRequest);
        spy.Bind<std::int32_t>(*facade, kReadMessage);
        spy.Bind<std::int32_t>(*facade, kIgnoreMessage);
        spy.Bind<TrayNotificationData>(*facade, Project::UI::ProjectUINoticeKey::ShowTrayNotification);
        spy.Bind<Engine::UI::SystemMessageData>(*facade, UINoticeKey::ShowSystemMessage);
        spy.BindSimple(*facade, UINoticeKey::ShowPendingScreen);
        spy.BindSimple(*facade, UINoticeKey::HidePendingScreen);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
    }
    // Replaces the player's whole message map, so a message left out is gone, and of two with the
    // same id the later one stays. Works before the popup opens and while it is open; the two
    // frames let open views follow the change.
    void Hold(std::vector<PlayerMessageData> messages) {
        auto map = std::make_shared<Engine::Users::PlayerMessageMap>();
        for (auto& message : messages) (*map)[message.Id] = message;
        player->SetMessages(map);
        Frames(2);
    }
    // The one config pointer used for opening the popup, for finding its layer and for its stored
    // states.
    const Engine::UI::PopupConfigBase* Popup() const { return TabbedPopupConfig::Support().AsPopup(); }
    using PopupWorld::Open;
    using PopupWorld::Part;
    // Opens the support popup at a tab by the tab's name. The using lines above keep the base's
    // Open and Part visible, which these overloads would otherwise hide.
    void Open(const std::string& tab, int frames = 10) {
        facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{Popup(), tab});
        Frames(frames);
    }
    // Searches the popup's layer for a living child named "Support", passing over destroyed ones
    // still in the list. An empty path gives the popup's root; with no popup on the layer the
    // result is null, which the tests use as proof that it closed.
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        for (const auto& child : Popup()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Support") return path.empty() ? child : child->Find(path);
        return nullptr;
    }
    // Looks at the whole chain of parents, so a part that is switched on inside a hidden parent
    // counts as not active. A missing part counts the same.
    bool Active(const std::string& path) const {
        auto part = Part(path);
        return part && part->IsActiveInHierarchy();
    }
    void Click(const std::string& path) {
        auto part = Part(path);
        ASSERT_TRUE(part) << path;
        auto button = part->GetComponent<Platform::UI::Button>();
        ASSERT_TRUE(button) << path;
        button->Click();
        // Five frames let a tab change or a closing that the click started reach the scene before
        // the test looks.
        Frames(5);
    }
    // Runs no frames: the text is in the field at once, and the click that follows reads it there.
    void Type(const std::string& path, const std::string& text) {
        auto part = Part(path);
        ASSERT_TRUE(part) << path;
        part->GetComponent<Platform::UI::InputField>()->SetText(text);
    }
    std::string InputOf(const std::string& path) const {
        auto part = Part(path);
        return part ? part->GetComponent<Platform::UI::InputField>()->Text() : "<none>";
    }
    // The shown text (a term shows as the term's English text or the term itself).
    std::string TextOf(const std::string& path) const {
        auto part = Part(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    std::string Term(const std::string& path) const {
        auto part = Part(path);
        auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        return localize && localize->Term() ? *localize->Term() : std::string("<none>");
    }
    // Which tab views are shown, by name.
    std::vector<std::string> Tabs() const {
        // Names are the popup's own tab keys, such as "NoMessages" or "MessagesOpened". The tests
        // expect one name at most, which also proves that the tab before it was closed.
        std::vector<std::string> shown;
        for (const auto& [name, tab] : TabbedPopupConfig::Support().Tabs())
            if (IsShown(*tab)) shown.push_back(name);
        return shown;
    }
    // A tab button is lit when its label has the white text colour. All four channels must match
    // exactly, so a label halfway through a fade would read as unlit.
    bool Lit(const std::string& button) const {
        auto part = Part(button + "/Label");
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        if (!text) return false;
        const auto a = text->GetColor(), b = Project::UI::TextColorConfig::TextWhite().Color();
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
    // Counts living, active children only, so a row that was destroyed or switched off but is
    // still under the content does not count.
    std::size_t Rows() const {
        std::size_t n = 0;
        if (auto content = Part("SupportMessages/Viewport/Content"))
            for (const auto& row : content->Children())
                if (row->IsAlive() && row->IsActiveSelf()) ++n;
        return n;
    }
    // A part of the i-th row shown, from the list's top.
    std::shared_ptr<Platform::SceneObject> RowPart(int i, const std::string& part) const {
        std::vector<std::shared_ptr<Platform::SceneObject>> rows;
        if (auto content = Part("SupportMessages/Viewport/Content"))
            for (const auto& row : content->Children())
                if (row->IsAlive() && row->IsActiveSelf()) rows.push_back(row);
        // Child order need not be the order on screen, so rows are sorted by height. Anchored y
        // grows upwards: a row at 0 comes before one at -80.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return Platform::UI::RectOf(*a)->AnchoredPosition().y > Platform::UI::RectOf(*b)->AnchoredPosition().y;
        });
        return i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)]->Find("Panel/" + part) : nullptr;
    }
    std::string RowText(int i) const {
        auto part = RowPart(i, "TxtMessage");
        return part ? part->GetComponent<Platform::UI::Text>()->Content() : "<none>";
    }
    std::string RowTerm(int i) const {
        auto part = RowPart(i, "TxtMessage");
        auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        return localize && localize->Term() ? *localize->Term() : std::string("<none>");
    }
    // Reads the part's own switch, not its parents', which tells the two close buttons of one row
    // apart.
    bool RowActive(int i, const std::string& part) const {
        auto object = RowPart(i, part);
        return object && object->IsActiveSelf();
    }
    // The row is found by its place at the moment of the click, so after a change of the list the
    // same index may mean another message.
    void ClickRow(int i, const std::string& part) {
        auto object = RowPart(i, part);
        ASSERT_TRUE(object) << part;
        object->GetComponent<Platform::UI::Button>()->Click();
        Frames(5);
    }
    // Hands out the input itself, so that a test can hold it and read its text after the popup has
    // left the layer and Part finds nothing.
    std::shared_ptr<Platform::UI::InputField> Input(const std::string& path) const {
        auto part = Part(path);
        return part ? part->GetComponent<Platform::UI::InputField>() : nullptr;
    }
    // Plays the support service's answer. The code matters on a failure: "0055" is the refused
    // address, and an empty code takes the general error path.
    void Reply(bool result, std::string code) {
        facade->SendNotice(SupportResponseNoticeKey::Result, std::make_shared<SupportResponseData>(result, std::move(code)));
        Frames(5);
    }
    std::vector<SupportNotice> Requests() const { return spy.On<SupportNotice>(kSupportRequest); }
    // Joins title and message with a slash, so one matcher checks both parts, the order and the
    // number of notices.
    std::vector<std::string> Trays() const {
        std::vector<std::string> trays;
        for (const auto& t : spy.On<TrayNotificationData>(Project::UI::ProjectUINoticeKey::ShowTrayNotification))
            trays.push_back(t.Title + "/" + t.Message);
        return trays;
    }
    std::vector<Engine::UI::SystemMessageData> Dialogs() const {
        return spy.On<Engine::UI::SystemMessageData>(UINoticeKey::ShowSystemMessage);
    }

    // The proxy the popup's views read from; Hold writes to it.
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
};

// ---- tabs and badge ----

TEST_F(SupportPopupTest, MessagesWithoutPlainMessagesShowsTheEmptyViewWithMessagesLit) {
    // Neither of these types is "message", so the Messages tab has nothing to list and opens the
    // empty view, yet the Messages button is the one lit.
    Hold({Message(1, "gift", std::nullopt, {"1"}), Message(2, "help_request", std::nullopt, {"x"})});
    Open("Messages");
    EXPECT_THAT(Tabs(), ElementsAre("NoMessages"));
    EXPECT_TRUE(Lit("Messages"));
    EXPECT_FALSE(Lit("Support"));
    EXPECT_FALSE(Active("Counter"));  // gifts and help requests do not count
    // The Support button opens the form; a click on the current tab opens nothing.
    Click("Support");
    EXPECT_THAT(Tabs(), ElementsAre("Support"));
    EXPECT_TRUE(Lit("Support"));
    // The typed text is a probe: if the second click built the form anew, the input would come
    // back empty.
    Type("SupportForm/InputMessage", "kept");
    Click("Support");
    EXPECT_EQ(InputOf("SupportForm/InputMessage"), "kept");
    EXPECT_TRUE(Lit("Support"));
}

TEST_F(SupportPopupTest, WithNoTabNameNoTabOpensAndNoButtonIsLit) {
    // ShowPopup names only the popup, unlike ShowPopupAtTab, so the frame appears with no tab view
    // in it.
    facade->SendNotice(UINoticeKey::ShowPopup, Popup());
    Frames(10);
    ASSERT_TRUE(Part(""));
    EXPECT_TRUE(Tabs().empty());
    EXPECT_FALSE(Lit("Messages"));
    EXPECT_FALSE(Lit("Support"));
}

TEST_F(SupportPopupTest, OnlyATabOpenedOfSupportItselfLightsAButton) {
    Open("Messages");
    ASSERT_TRUE(Lit("Messages"));
    // This notice has the right tab name but belongs to the shop popup, so the name alone must not
    // move the light. The null notice after it must be ignored as well.
    facade->SendNotice(
        ProjectSupportNoticeKey::TabOpened,
        std::make_shared<Project::GameUI::TabActionNotice>("Support", TabbedPopupConfig::Shop().AsPopup()));
    facade->SendNotice(ProjectSupportNoticeKey::TabOpened, Project::GameUI::TabActionNoticePtr());
    EXPECT_TRUE(Lit("Messages"));
    EXPECT_FALSE(Lit("Support"));
    // Same tab name, now with the support popup's config: this alone makes the light move from
    // Messages to Support.
    facade->SendNotice(ProjectSupportNoticeKey::TabOpened,
                       std::make_shared<Project::GameUI::TabActionNotice>("Support", Popup()));
    EXPECT_TRUE(Lit("Support"));
    EXPECT_FALSE(Lit("Messages"));
}

TEST_F(SupportPopupTest, TheBadgeCountsPlainMessagesReadOrNotAndFollowsChanges) {
    // Ids 1 and 2 are plain messages, one read and one not; id 3 is a gift. The badge therefore
    // shows 2.
    Hold({Message(1, "message", std::nullopt, {"a"}, true), Message(2, "message", std::nullopt, {"b"}),
          Message(3, "gift", std::nullopt, {"1"})});
    Open("Support");
    EXPECT_TRUE(Active("Counter"));
    EXPECT_EQ(TextOf("Counter/TxtCounter"), "2");
    // The new map replaces the old one while the popup is open, so the badge must recount from 2
    // to 1 and then vanish at 0, with no reopening.
    Hold({Message(1, "message", std::nullopt, {"a"}, true)});
    EXPECT_EQ(TextOf("Counter/TxtCounter"), "1");
    Hold({});
    EXPECT_FALSE(Active("Counter"));
}

TEST_F(SupportPopupTest, ClosingClosesTheTabAndDropsThePopupsStates) {
    Hold({Message(1, "message", std::nullopt, {"a"})});
    Open("Messages");
    ASSERT_THAT(Tabs(), ElementsAre("Messages"));
    Click("BtnClose");
    Frames(10);
    EXPECT_FALSE(Part(""));
    EXPECT_TRUE(Tabs().empty());
    // States left behind would still be there at the next opening, so closing has to drop them
    // along with the views.
    EXPECT_TRUE(states->GetComponentStates(Popup()).empty());
}

// ---- the list and the content ----

TEST_F(SupportPopupTest, RowsFollowTheTextRuleAndShowCloseOnlyWhenRead) {
    // The gift is left out, so five messages give four rows. They appear in the order they were
    // held, ids 5, 9, 4 and 7, not sorted by id; the row numbers below rely on that.
    Hold({Message(5, "message", "messageReward", {"100", "Tickets"}, true),
          Message(3, "gift", std::nullopt, {"1"}),
          Message(9, "message", "anyOtherTerm", {"Hello there", "ignored"}),
          Message(4, "message", "messageRewardCollectionItem", {"Crown"}),  // fewer values than the rule reads
          Message(7, "message", std::nullopt, {})});
    Open("Messages");
    ASSERT_EQ(Rows(), 4u);
    EXPECT_EQ(RowTerm(0), "messageReward");
    EXPECT_EQ(RowText(0), "You received 100 Tickets");
    // A term the rule does not know is not localized: the row shows the first value as plain text
    // and drops the second.
    EXPECT_EQ(RowTerm(1), "<none>");
    EXPECT_EQ(RowText(1), "Hello there");
    EXPECT_EQ(RowText(2), "You received a collection item: Crown");
    // Id 7 has neither term nor values. It still gets its row, with an empty text, so that the
    // player can open and dismiss it.
    EXPECT_EQ(RowText(3), "");
    // Row 0 is the only message held as read. The two close buttons exclude each other: a read row
    // has the working one, an unread row the disabled one.
    EXPECT_TRUE(RowActive(0, "BtnClose"));
    EXPECT_FALSE(RowActive(0, "BtnCloseDisabled"));
    EXPECT_FALSE(RowActive(1, "BtnClose"));
    EXPECT_TRUE(RowActive(1, "BtnCloseDisabled"));
}

TEST_F(SupportPopupTest, ReadMoreShowsTheContentAndBackReturnsToTheList) {
    Hold({Message(5, "message", std::nullopt, {"First"}), Message(6, "message", std::nullopt, {"Second"}, false, 1767225600)});
    Open("Messages");
    // Clears what the opening recorded, so the counts below belong to the click on Read more
    // alone.
    spy.Clear();
    ClickRow(1, "BtnReadMore");
    // Row 1 holds id 6; the request carries the message's id and not its row number.
    EXPECT_THAT(spy.On<std::int32_t>(kReadMessage), ElementsAre(6));
    EXPECT_EQ(spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size(), 1u);
    EXPECT_THAT(Tabs(), ElementsAre("MessagesOpened"));
    EXPECT_TRUE(Lit("Messages"));
    EXPECT_EQ(TextOf("SupportMessageContent/TxtMessage"), "Second");
    // The send time is in seconds since 1970: 1767225600 / 86400 is 20454 whole days, which leaves
    // 00:00:00 in UTC. A conversion to local time would break this check in other zones.
    EXPECT_EQ(TextOf("SupportMessageContent/TxtDate"), "01/01/2026 00:00:00");
    Click("SupportMessageContent/BtnBack");
    EXPECT_THAT(Tabs(), ElementsAre("Messages"));
    // The content's removal dropped the id: opened directly, it shows the template's texts.
    EXPECT_TRUE(states->GetComponentStates(&SupportTabConfig::SupportMessageContent()).empty());
    // A time of zero or less means that there is no date to show, so the text stays empty instead
    // of naming a day around 1970.
    EXPECT_EQ(Project::UI::SupportMessageContentBehaviour::DateText(0), "");
    EXPECT_EQ(Project::UI::SupportMessageContentBehaviour::DateText(-5), "");
}

TEST_F(SupportPopupTest, CloseIgnoresTheMessageHidesTheBadgeAndAnEmptyListShowsNoMessages) {
    // Held as read, because only then does the row have the close button clicked below.
    Hold({Message(5, "message", std::nullopt, {"First"}, true)});
    Open("Messages");
    ASSERT_TRUE(Active("Counter"));
    spy.Clear();
    ClickRow(0, "BtnClose");
    EXPECT_THAT(spy.On<std::int32_t>(kIgnoreMessage), ElementsAre(5));
    // Dismissing asks for no sound, while Read more asks for one.
    EXPECT_TRUE(spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).empty());
    EXPECT_FALSE(Active("Counter"));  // until the next change recounts
    // The click alone does not remove the message: the list stays up until the player's messages
    // change. The Hold below makes that change, and the tab then switches to the empty view.
    EXPECT_THAT(Tabs(), ElementsAre("Messages"));
    Hold({});  // the message centre's reply
    EXPECT_THAT(Tabs(), ElementsAre("NoMessages"));
    EXPECT_TRUE(Lit("Messages"));
}

// ---- the form ----

TEST_F(SupportPopupTest, TheFormSendsTheTrimmedTextsBehindThePendingScreen) {
    Open("Support");
    // The opening's notices are dropped here, so that the sound found below is the send button's.
    spy.Clear();
    Type("SupportForm/InputMessage", "  My tickets vanished  ");
    Type("SupportForm/InputMail", " player@example.com ");
    Click("SupportForm/BtnSend");
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].Message, "My tickets vanished");
    EXPECT_EQ(Requests()[0].Email, "player@example.com");
    EXPECT_THAT(spy.Keys(), ::testing::IsSupersetOf({"UINoticeKey.ShowPendingScreen", "AudioNoticeKey.Request"}));
    // Taken before the reply, since a success moves the popup off the screen and a lookup by path
    // would then find nothing.
    const auto message = Input("SupportForm/InputMessage"), mail = Input("SupportForm/InputMail");
    Reply(true, "");
    EXPECT_EQ(message->Text(), "");
    EXPECT_EQ(mail->Text(), "");
    // The system message shown in front takes the popup's place in the queue.
    EXPECT_FALSE(IsShown(*Popup()));
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].TitleTerm, "Message");
    EXPECT_EQ(Dialogs()[0].MessageTerm, "chatReportedMessage");
    EXPECT_EQ(Dialogs()[0].YesTerm, "CONTINUE");
    const auto keys = spy.Keys();
    // The pending screen has to go before the dialog comes. Compares the first place of each key
    // in the recorded order; were both missing, both would be end() and the check would fail.
    EXPECT_LT(std::find(keys.begin(), keys.end(), "UINoticeKey.HidePendingScreen"),
              std::find(keys.begin(), keys.end(), "UINoticeKey.ShowSystemMessage"));
}

TEST_F(SupportPopupTest, AFailedRequestClearsOneInputAndSaysWhy) {
    Open("Support");
    // Both inputs are typed again on each round, because a failure clears one of them and which
    // one depends on the code.
    const auto send = [&] {
        Type("SupportForm/InputMessage", "help");
        Type("SupportForm/InputMail", "me@example.com");
        Click("SupportForm/BtnSend");
    };
    send();
    // For "0055" the address is at fault, so it alone is cleared, the message stays for another
    // try, and the player gets a tray note instead of a dialog.
    Reply(false, "0055");
    EXPECT_EQ(InputOf("SupportForm/InputMessage"), "help");
    EXPECT_EQ(InputOf("SupportForm/InputMail"), "");
    EXPECT_THAT(Trays(), ElementsAre("IncorrectMail/IncorrectMailDescription"));
    EXPECT_TRUE(Dialogs().empty());
    send();
    const auto message = Input("SupportForm/InputMessage"), mail = Input("SupportForm/InputMail");
    // Without a known code the roles turn round: the message is cleared, the address is kept, and
    // a dialog offers another attempt.
    Reply(false, "");
    EXPECT_EQ(message->Text(), "");
    EXPECT_EQ(mail->Text(), "me@example.com");
    ASSERT_EQ(Dialogs().size(), 1u);
    // A copy, because Dialogs() returns a new vector and a reference into it would dangle after
    // this line.
    const auto dialog = Dialogs()[0];
    EXPECT_FALSE(dialog.TitleTerm);
    EXPECT_EQ(dialog.MessageTerm, "chatReportError");
    EXPECT_EQ(dialog.YesTerm, "TryAgain");
    ASSERT_TRUE(dialog.YesNotice);
    // The dialog took the popup's place, so its button has to carry the notice that brings the
    // form back, at the Support tab.
    EXPECT_EQ(dialog.YesNotice->Key().ToString(), "UINoticeKey.ShowPopupAtTab");
    // any_cast throws if the body has another type, so this line also checks what the notice
    // carries.
    const auto tab = std::any_cast<Engine::UI::UIComponentTabNotice>(dialog.YesNotice->Body());
    EXPECT_EQ(tab.Config, Popup());
    EXPECT_EQ(tab.TabName, "Support");
    // One for each of the two replies: a failure must lift the pending screen just as a success
    // does.
    EXPECT_EQ(Count("UINoticeKey.HidePendingScreen"), 2u);
}

TEST_F(SupportPopupTest, NoMessageOrNoGoodAddressNeverSends) {
    Open("Support");
    // Spaces alone trim to an empty message, which stops the form before it looks further, even
    // though the address is good.
    Type("SupportForm/InputMessage", "   ");
    Type("SupportForm/InputMail", "me@example.com");
    Click("SupportForm/BtnSend");
    EXPECT_THAT(Trays(), ElementsAre("EmptyMessage/EmptyMessageDescription"));
    // A blank address and a malformed one take the same way: both lead to the e-mail popup and not
    // to a request.
    for (const char* address : {"  ", "bad@"}) {
        SCOPED_TRACE(address);
        // On the first pass the form is still open from above. On the second the e-mail popup has
        // just closed, so the form is opened again only if it has not come back by itself.
        if (!IsShown(SupportTabConfig::SupportForm())) Open("Support");
        Type("SupportForm/InputMessage", "  help me ");
        Type("SupportForm/InputMail", address);
        Click("SupportForm/BtnSend");
        // The trimmed message travels as a stored state of the e-mail popup, which is how that
        // popup knows what to send later.
        EXPECT_EQ(states->GetComponentState<std::string>(PopupConfig::ProvideYourEmail().AsPopup(), "InitialParameters"),
                  "help me");
        EXPECT_FALSE(IsShown(SupportTabConfig::SupportForm()));
        EXPECT_TRUE(IsShown(PopupConfig::ProvideYourEmail()));
        // Shown in front, the e-mail popup takes the support popup's place in the queue.
        EXPECT_FALSE(IsShown(*Popup()));
        // Closed within the loop, so that the second address finds no e-mail popup left over from
        // the first.
        Press(PopupConfig::ProvideYourEmail(), "Window/BtnClose");
        Frames(10);
    }
    EXPECT_TRUE(Requests().empty());
}

// ---- the small popups ----

TEST_F(SupportPopupTest, BeSocialConnectsAndHidesOnlyOnALogin) {
    // Bound here and not in SetUp, as no other test in this file counts this notice.
    spy.BindSimple(*facade, FacebookNoticeKey::ConnectToFacebook);
    Open(PopupConfig::BeSocial());
    Press(PopupConfig::BeSocial(), "Window/BtnFacebookConnect");
    Frames(3);
    EXPECT_EQ(Count("FacebookNoticeKey.ConnectToFacebook"), 1u);
    EXPECT_TRUE(IsShown(PopupConfig::BeSocial()));  // a cancelled login answers nothing
    // The popup waits for the answer to the login, not for its own click. This notice is what
    // arrives after a success, with the user's id as its body.
    facade->SendNotice(FacebookNoticeKey::AuthorizeResponse, std::string("100000000000001"));
    Frames(10);
    EXPECT_FALSE(IsShown(PopupConfig::BeSocial()));
}

TEST_F(SupportPopupTest, PermissionsAsksForTheStoredRequestAndForgetsIt) {
    spy.Bind<Engine::Facebook::FacebookPermissionsRequestNotice>(*facade, FacebookNoticeKey::PermissionsRequest);
    Engine::Facebook::FacebookPermissionsRequestNotice request;
    request.Permissions = std::vector<std::string>{"user_friends"};
    request.PendingNotice = Quillon::Patterns::Notice(FacebookNoticeKey::GetFriendsRequest);
    const auto ask = [&] {
        // The request is stored before the popup opens, because the notice that opens it names
        // only the popup and the OK button takes what to ask from this state.
        states->SetComponentState(PopupConfig::Permissions().AsPopup(), request);
        Open(PopupConfig::Permissions());
    };
    ask();
    ASSERT_TRUE(IsShown(PopupConfig::Permissions()));
    Press(PopupConfig::Permissions(), "Window/BtnOk");
    Frames(10);
    const auto asked = spy.On<Engine::Facebook::FacebookPermissionsRequestNotice>(FacebookNoticeKey::PermissionsRequest);
    ASSERT_EQ(asked.size(), 1u);
    // What goes out must be the stored request unchanged: the same permissions and the same
    // pending notice, compared by its key.
    EXPECT_EQ(asked[0].Permissions, request.Permissions);
    ASSERT_TRUE(asked[0].PendingNotice);
    EXPECT_EQ(asked[0].PendingNotice->Key(), request.PendingNotice->Key());
    EXPECT_FALSE(IsShown(PopupConfig::Permissions()));
    // OK also drops the stored request, so that a later opening cannot ask for an old permission.
    EXPECT_TRUE(states->GetComponentStates(PopupConfig::Permissions().AsPopup()).empty());
    // Close requests nothing.
    ask();
    Press(PopupConfig::Permissions(), "Window/BtnClose");
    Frames(10);
    // Still the one request from the OK round: the spy was not cleared, so Close has added none.
    EXPECT_EQ(spy.On<Engine::Facebook::FacebookPermissionsRequestNotice>(FacebookNoticeKey::PermissionsRequest).size(), 1u);
}

TEST_F(SupportPopupTest, TheEmailPopupSendsTheStoredMessageAndKeepsItselfOnABadAddress) {
    const auto* prompt = PopupConfig::ProvideYourEmail().AsPopup();
    // Stands in for the form, which stores the message under this same name before it opens the
    // popup.
    states->SetComponentState(prompt, "InitialParameters", std::string("help me"));
    Open(PopupConfig::ProvideYourEmail());
    // The input is kept in a variable, so that both attempts and the check between them use the
    // same field.
    auto input = Part(PopupConfig::ProvideYourEmail(), "Window/InputMail")->GetComponent<Platform::UI::InputField>();
    input->SetText("bad@");
    Press(PopupConfig::ProvideYourEmail(), "Window/BtnContinue");
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].Message, "help me");
    EXPECT_EQ(Requests()[0].Email, "");  // the server's "0055" brings the notice
    Reply(false, "0055");
    EXPECT_THAT(Trays(), ElementsAre("IncorrectMail/IncorrectMailDescription"));
    EXPECT_TRUE(IsShown(PopupConfig::ProvideYourEmail()));
    EXPECT_EQ(input->Text(), "bad@");  // it clears nothing
    input->SetText("player@example.com");
    Press(PopupConfig::ProvideYourEmail(), "Window/BtnContinue");
    // The second request sits behind the refused one in the record, so back() reads the new
    // address.
    EXPECT_EQ(Requests().back().Email, "player@example.com");
    Reply(true, "");
    ASSERT_FALSE(Dialogs().empty());
    EXPECT_EQ(Dialogs().back().MessageTerm, "chatReportedMessage");
    // Two attempts and two replies: the pending screen went up and came down once for each.
    EXPECT_EQ(Count("UINoticeKey.ShowPendingScreen"), 2u);
    EXPECT_EQ(Count("UINoticeKey.HidePendingScreen"), 2u);
}

// With nothing stored there is no message to send. A good address is typed, so the address cannot
// be what stops the request.
TEST_F(SupportPopupTest, TheEmailPopupWithoutAStoredMessageShowsNoPendingScreen) {
    Open(PopupConfig::ProvideYourEmail());
    Part(PopupConfig::ProvideYourEmail(), "Window/InputMail")->GetComponent<Platform::UI::InputField>()->SetText("a@example.com");
    Press(PopupConfig::ProvideYourEmail(), "Window/BtnContinue");
    EXPECT_TRUE(Requests().empty());
    // A pending screen shown here would stay up, as without a request no reply comes to hide it.
    EXPECT_EQ(Count("UINoticeKey.ShowPendingScreen"), 0u);
    // The console may hold lines from other parts as well, so any one line that contains the text
    // is enough.
    const auto lines = Platform::Console::Recorded();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Platform::ConsoleLine& line) {
        return line.text.find("The e-mail popup holds no support message to send") != std::string::npos;
    }));
}

}  // namespace SupportPopupTest

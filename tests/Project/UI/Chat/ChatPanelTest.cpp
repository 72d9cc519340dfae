// The room chat panel on its shipped templates: the lines it shows and measures, what it sends,
// the user-action panel and its removal.
#include "Project/UI/Impl/View/Chat/ChatPanelViews.h"
#include "Project/UI/Impl/View/Chat/ChatPickerViews.h"
#include "Project/UI/Impl/View/Chat/ChatBlackListViews.h"
#include "Engine/Users/API/PlayerNoticeKey.h"

#include "Project/UI/Components/LobbyTestSupport.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Chat/Impl/Model/ChatProxies.h"
#include "Project/UI/API/SmileConfig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ChatPanelTest {

using namespace LobbyTesting;
using Project::Chat::ChatApiConfig;
using Project::Chat::ChatNoticeKey;
using Project::UI::ChatMessageElementBehaviour;
using Project::UI::ChatPanelBehaviour;
using Project::UI::ChatPanelMediator;
using Line = Project::UI::Data::ChatMessageData;

// Builds a line in the form the panel receives, already prepared: MakeLine(1, "Ada", "hi") has the
// external id "u1|fb" and the text <link="1"><b>Ada:</b></link> hi. Name and text go in unescaped,
// so they should hold no markup.
Line MakeLine(std::int32_t id, const std::string& name, const std::string& text) {
    return {id, "u" + std::to_string(id) + "|fb", "<link=\"" + std::to_string(id) + "\"><b>" + name + ":</b></link> " + text};
}

class ChatPanelTest : public LobbyFixture {
protected:
    // Prepares everything the panel needs but doesn't open it, so a test or a derived fixture can
    // still change the player's role or add templates first. What is sent while opening is
    // recorded as well, since the spy is bound by then.
    void SetUp() override {
        LobbyFixture::SetUp();
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        using C = Project::Assets::ChatPanelComponentAssetConfig;
        provider->sources[&C::ChatPanel()] = templates.Find("Components/Chat/ChatPanel");
        // Left out on request, to show how the panel behaves when the line's template can't be
        // loaded.
        if (withLineTemplate)
            provider->sources[&C::ChatMessageElement()] = templates.Find("Components/Chat/ChatMessageElement");
        // The first name is what the panel authorises with. The external id is the one a test
        // gives to a line to make it the player's own.
        player->SetFirstName(std::string("Ann"));
        player->SetExternalId(std::string("me|fb"));
        // These four requests carry a plain string, so one loop can bind them. The report carries
        // its own notice type and is bound separately below.
        for (const auto* call : {&ChatApiConfig::SaveMessage(), &ChatApiConfig::Authorize(),
                                 &ChatApiConfig::IgnoreUser(), &ChatApiConfig::BlockUser()})
            spy.Bind<std::string>(*facade, call->RequestNoticeKey());
        spy.Bind<Project::Chat::ChatReportNotice>(*facade, ChatApiConfig::ReportUser().RequestNoticeKey());
        spy.BindSimple(*facade, ChatNoticeKey::UpdateMessages);
        spy.Bind<const UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    }
    // The ASSERT leaves this helper only, so a test whose panel failed to open goes on and meets a
    // null Panel().
    void Open() {
        ShowComponent(UIComponentConfig::ChatPanel());
        ASSERT_NE(Panel(), nullptr);
    }
    // Looks the view up anew on each call. A test that needs the panel after its removal has to
    // keep the returned pointer beforehand.
    std::shared_ptr<ChatPanelBehaviour> Panel() const { return View<ChatPanelBehaviour>(UIComponentConfig::ChatPanel()); }
    int Shown() const { return Panel()->ElementsCount(); }
    // Counts the requests for lines by a part of the key. The answer's key, MessagesUpdated, has
    // the words the other way round and so isn't counted.
    std::size_t Updates() const {
        const auto keys = spy.Keys();
        return static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), [](const std::string& key) {
            return key.find("UpdateMessages") != std::string::npos;
        }));
    }
    // Plays the part of the update command: the lines reach the panel directly, without a chat
    // model behind them.
    void Update(std::vector<Line> lines) { facade->SendNotice(ChatNoticeKey::MessagesUpdated, std::move(lines)); }
    // The bodies sent for a call, in order. It reports just those calls whose request key was
    // bound to the spy with a string.
    std::vector<std::string> Sent(const Engine::Http::ApiConfigBase& call) const {
        return spy.On<std::string>(call.RequestNoticeKey());
    }
    // Read once, in SetUp, so it has to be changed before that runs.
    bool withLineTemplate = true;
};

TEST_F(ChatPanelTest, AuthorisesWithTheFirstNameAndAddsEachNewLineOnceMeasured) {
    Open();
    EXPECT_EQ(Sent(ChatApiConfig::Authorize()), std::vector<std::string>{"Ann"});
    // The second text is 120 characters long, as many as the input allows, so it's sure to wrap
    // and give a slot of another height.
    const Line a = MakeLine(1, "Ada", "hi"), b = MakeLine(2, "Bram", std::string(120, 'x'));
    Update({a, b});
    // An update brings the whole list again, not just what is new. The repeat must add nothing, or
    // each poll would double the lines.
    Update({a, b});
    ASSERT_EQ(Shown(), 2);
    // A changed text is a new line, at the end.
    Line changed = a;
    // The id stays 1 and only the text differs. The panel compares the text too, so it adds a
    // third line and leaves the old one where it was.
    changed.PreparedMessage += " again";
    Update({a, b, changed});
    ASSERT_EQ(Shown(), 3);
    ASSERT_EQ(Panel()->ListRealElements().size(), 3u);
    EXPECT_EQ(Panel()->ListRealElements()[2]->Message, changed);

    // Slots: the measured height at 18 pt plus 10; the long line wraps.
    auto panel = Panel();
    const auto& sizes = panel->ListLayerSizes();
    ASSERT_EQ(sizes.size(), 3u);
    // The rows' width decides where a text wraps, so the expected heights are worked out at the
    // width taken from a real row.
    const float width = Platform::UI::RectOf(*panel->ListRealElements()[0]->Object())->Size().x;
    Platform::UI::TextStyle style;
    style.fontSize = 18;
    // Without rich text the link and bold tags would be measured as visible characters, and the
    // expected heights would come out too large.
    style.richText = true;
    EXPECT_FLOAT_EQ(sizes[0], Platform::UI::PreferredHeight(a.PreparedMessage, style, width) + 10);
    EXPECT_FLOAT_EQ(sizes[1], Platform::UI::PreferredHeight(b.PreparedMessage, style, width) + 10);
    EXPECT_GT(sizes[1], sizes[0]);
}

// One word as long as a message allows must not shrink its row (nor leave a gap under it): it is
// broken between characters and drawn at the row's size. On the 316 px row at 18 px, "Ada: " holds
// the first line and the 90 characters of 9 px take three more (35, 35, 20): 4 x 21.6 + 10.
TEST_F(ChatPanelTest, AnOverLongWordBreaksAndItsRowIsDrawnAtTheRowsSize) {
    Open();
    Update({MakeLine(1, "Ada", std::string(90, 'w'))});
    ASSERT_EQ(Shown(), 1);
    const auto row = Panel()->ListRealElements().at(0);
    // The line count worked out above holds at this width only, so it's checked before the heights
    // are.
    ASSERT_FLOAT_EQ(Platform::UI::RectOf(*row->Object())->Size().x, 316);
    EXPECT_FLOAT_EQ(row->TextField()->FittedFontSize(), 18);
    // The slot is the row plus the gap of 10: four lines of 21.6 make the 86.4 checked below, and
    // the gap brings it to 96.4.
    EXPECT_NEAR(Panel()->ListLayerSizes().at(0), 96.4f, 0.01f);
    EXPECT_NEAR(Platform::UI::RectOf(*row->Object())->Size().y, 86.4f, 0.01f);
}

TEST_F(ChatPanelTest, SendsWhatIsTypedOnReturnOnlyAndAlwaysEmptiesTheInput) {
    Open();
    auto input = Panel()->Input();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->CharacterLimit, 120);
    input->Focus();
    input->SetText("Hello (bingo)");
    // Leaving the input without Return sends nothing and keeps the text. That is why the second
    // try below can send the same words without typing them again.
    input->EndEditing(false);
    EXPECT_TRUE(Sent(ChatApiConfig::SaveMessage()).empty());
    input->Focus();
    input->EndEditing(true);
    EXPECT_EQ(Sent(ChatApiConfig::SaveMessage()), std::vector<std::string>{"Hello (bingo)"});
    EXPECT_EQ(input->Text(), "");
    // Blank text goes to the call as typed (the call drops it) and still empties the input.
    input->SetText("   ");
    // The send button's handler empties the input as Return does, so it clears even where there is
    // nothing worth sending.
    Panel()->OnClickSend();
    EXPECT_EQ(input->Text(), "");
}

TEST_F(ChatPanelTest, AFontSwitchMeasuresEveryLineAgainAtTheNewSize) {
    Open();
    Update({MakeLine(1, "Ada", "hi")});
    const float before = Panel()->ListLayerSizes().at(0);
    // The test stores the size itself and then sends the notice with the same value, so the
    // player's data and the notice agree when the panel measures again.
    player->SetChatFont(Project::Users::ChatFontSize::BigSize);
    facade->SendNotice(ChatNoticeKey::ChangeFontSize, Project::Users::ChatFontSize::BigSize);
    // The old lines go at once, because their heights were measured at the old size. The panel
    // asks for the list again and stays empty until the answer comes, which the test supplies by
    // hand below.
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Updates(), 1u);
    Update({MakeLine(1, "Ada", "hi")});
    ASSERT_EQ(Shown(), 1);
    EXPECT_FLOAT_EQ(Panel()->ListRealElements()[0]->TextField()->FontSize(), 24);
    EXPECT_GT(Panel()->ListLayerSizes().at(0), before);
}

TEST_F(ChatPanelTest, TheUserActionsOpenForAnotherAuthorOnlyAndBlockIsForAdministrators) {
    Open();
    Update({MakeLine(1, "Ada", "hi")});
    auto panel = Panel();
    auto line = panel->ListRealElements().at(0);
    // Calling an empty std::function throws, so the test first makes sure that the panel has set
    // the callback on its line.
    ASSERT_TRUE(line->OnClickMessageAction);
    Line own = MakeLine(2, "Ann", "mine");
    // MakeLine gave this line "u2|fb". With the player's own id in its place the click must open
    // nothing, as nobody reports or ignores themselves.
    own.ExternalId = "me|fb";
    line->OnClickMessageAction(own, {0, 300, 0});
    EXPECT_FALSE(panel->PanelUserActions()->IsActiveSelf());

    line->OnClickMessageAction(line->Message, {0, 300, 0});
    EXPECT_TRUE(panel->PanelUserActions()->IsActiveSelf());
    EXPECT_FALSE(panel->BtnBlock()->IsActiveSelf());
    // Kept inside the chat panel.
    const auto inner = Platform::UI::RectOf(*panel->Object())->WorldRect();
    const auto r = Platform::UI::RectOf(*panel->PanelUserActions())->WorldRect();
    EXPECT_TRUE(r.x >= inner.x && r.XMax() <= inner.XMax() && r.y >= inner.y && r.YMax() <= inner.YMax());

    // The handler takes no argument: it acts on the line clicked last, which is where the message
    // id and the author's id come from. Acting also closes the actions.
    panel->OnReport();
    const auto reports = spy.On<Project::Chat::ChatReportNotice>(ChatApiConfig::ReportUser().RequestNoticeKey());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].MessageId, 1);
    EXPECT_EQ(reports[0].ExternalId, "u1|fb");
    EXPECT_FALSE(panel->PanelUserActions()->IsActiveSelf());

    line->OnClickMessageAction(line->Message, {0, 300, 0});
    // The pointer leaving the chat panel closes the actions as well.
    panel->OnPointerExit({});
    EXPECT_FALSE(panel->PanelUserActions()->IsActiveSelf());
    // Closing the actions doesn't forget the clicked line, so ignoring still reaches Ada's id.
    panel->OnIgnore();
    EXPECT_EQ(Sent(ChatApiConfig::IgnoreUser()), std::vector<std::string>{"u1|fb"});
}

TEST_F(ChatPanelTest, AnAdministratorBlocksForADay) {
    // Set before the panel opens, so the role is in place by the time a click decides whether the
    // block button shows.
    player->SetUserRole(Engine::Users::UserRole::Admin);
    Open();
    Update({MakeLine(1, "Ada", "hi")});
    auto panel = Panel();
    auto line = panel->ListRealElements().at(0);
    line->OnClickMessageAction(line->Message, {0, 300, 0});
    EXPECT_TRUE(panel->BtnBlock()->IsActiveSelf());
    // The request's body is just the author's external id.
    panel->OnBlock();
    EXPECT_EQ(Sent(ChatApiConfig::BlockUser()), std::vector<std::string>{"u1|fb"});
}

TEST_F(ChatPanelTest, RemovalHidesTheSidePanelsInOrderAndClearsTheCallbacks) {
    Open();
    Update({MakeLine(1, "Ada", "hi")});
    // Held across the removal, so the view can still be looked at once it's no longer on screen.
    auto panel = Panel();
    Hide(UIComponentConfig::ChatPanel());
    Frames(5);
    std::vector<const UIComponentConfigBase*> hidden;
    // The panel's own hide, sent by the test, is on the same key and is filtered out. What remains
    // are the side panels' hides.
    for (const auto* config : spy.On<const UIComponentConfigBase*>(UINoticeKey::HideUIComponent))
        if (config != &UIComponentConfig::ChatPanel()) hidden.push_back(config);
    const std::vector<const UIComponentConfigBase*> expected = {
        &UIComponentConfig::ChatSmiles(), &UIComponentConfig::ChatFastMessages(), &UIComponentConfig::ChatSettings(),
        &UIComponentConfig::ChatBlackList()};
    EXPECT_EQ(hidden, expected);
    // The callbacks are emptied on removal, so a view that someone still holds can't call back
    // into whatever had set them.
    EXPECT_FALSE(panel->SendAction);
    EXPECT_FALSE(panel->OnReportAction);
    EXPECT_FALSE(panel->CreateElementAction);
    EXPECT_TRUE(panel->ListRealElements().empty());
}

class ChatPanelWithoutLineTemplateTest : public ChatPanelTest {
protected:
    void SetUp() override {
        // The base SetUp reads the flag, so it has to be set before that call.
        withLineTemplate = false;
        ChatPanelTest::SetUp();
    }
};

TEST_F(ChatPanelWithoutLineTemplateTest, OneErrorLineAndThePanelStillAuthorisesAndSends) {
    Open();
    Update({MakeLine(1, "Ada", "hi")});
    // The line can't be built, so it's skipped rather than shown empty. The checks below make sure
    // that this costs one error line in the log and that the rest of the panel keeps working.
    EXPECT_EQ(Shown(), 0);
    std::size_t errors = 0;
    for (const auto& line : Lines())
        if (line.find("ChatMessageElement") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
    EXPECT_EQ(Sent(ChatApiConfig::Authorize()).size(), 1u);
    Panel()->Input()->SetText("hi");
    Panel()->OnClickSend();
    EXPECT_EQ(Sent(ChatApiConfig::SaveMessage()).size(), 1u);
}

}  // namespace ChatPanelTest

namespace ChatPickersTest {

using namespace LobbyTesting;
using Project::Chat::ChatApiConfig;
using Project::Chat::ChatNoticeKey;

// Builds on the chat panel's fixture, because the pickers are shown inside an open chat panel and
// send through the same call.
class ChatPickersTest : public ChatPanelTest::ChatPanelTest {
protected:
    void SetUp() override {
        ChatPanelTest::SetUp();
        using C = Project::Assets::ChatPanelComponentAssetConfig;
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        provider->sources[&C::ChatSmiles()] = templates.Find("Components/Chat/ChatSmiles");
        provider->sources[&C::ChatFastMessages()] = templates.Find("Components/Chat/ChatFastMessages");
        spy.BindSimple(*facade, ChatNoticeKey::CloseChatPanels);
        // Opened here because Pick needs the panel as the parent of the picker. The close notice
        // is bound before that.
        Open();
    }
    // Shows the picker inside the chat panel, gives it three frames to appear and presses the real
    // button. The shown object carries its asset's name, so the path is relative to the panel, as
    // in "ChatSmiles/Smile0".
    void Pick(const UIComponentConfigBase& config, const std::string& button) {
        Show(config, Panel()->Object()->shared_from_this());
        Frames(3);
        auto object = Panel()->Object()->Find(config.Asset()->GetName() + "/" + button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<Platform::UI::Button>()->Click();
    }
    std::vector<std::string> KeysAfter(std::size_t from) const {
        const auto keys = spy.Keys();
        return {keys.begin() + static_cast<std::ptrdiff_t>(std::min(from, keys.size())), keys.end()};
    }
};

// A pick is the click, the message as it stands on the button (a smiley's code), then the close.
TEST_F(ChatPickersTest, APickIsSentAsAWholeMessageAndClosesThePanels) {
    // The first and the last smiley pin both ends of the table: 23 codes make the buttons Smile0
    // to Smile22. The phrase shows that the other picker sends in the same way.
    const struct {
        const UIComponentConfigBase& config;
        const char* button;
        const char* sent;
    } cases[] = {{UIComponentConfig::ChatSmiles(), "Smile0", ":)"},
                 {UIComponentConfig::ChatSmiles(), "Smile22", "(bingo)"},
                 {UIComponentConfig::ChatFastMessages(), "Phrase1", "chatFastMessage1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared for each case, so the sent texts, the key order and the click count belong to
        // one pick.
        spy.Clear();
        Pick(c.config, c.button);
        EXPECT_EQ(Sent(ChatApiConfig::SaveMessage()), std::vector<std::string>{c.sent});
        const auto keys = spy.Keys();
        const auto save = std::find_if(keys.begin(), keys.end(),
                                       [](const std::string& k) { return k.find("SaveMessage") != std::string::npos; });
        const auto close = std::find_if(keys.begin(), keys.end(),
                                        [](const std::string& k) { return k.find("CloseChatPanels") != std::string::npos; });
        ASSERT_NE(close, keys.end());
        // This also proves that the save was found: a search that found nothing gives the end of
        // the list, which can't lie before the close.
        EXPECT_LT(save, close);
        EXPECT_EQ(Clicks(), 1u);
        // The next case may show the same picker again, so this one is taken down first.
        Hide(c.config);
        Frames(3);
    }
}

}  // namespace ChatPickersTest

namespace ChatSettingsTest {

using namespace LobbyTesting;
using Project::Chat::ChatNoticeKey;
using Project::Users::ChatFontSize;

class ChatSettingsTest : public ChatPanelTest::ChatPanelTest {
protected:
    void SetUp() override {
        ChatPanelTest::SetUp();
        provider->sources[&Project::Assets::ChatPanelComponentAssetConfig::ChatSettings()] =
            Platform::UI::TemplateRegistry::Shared().Find("Components/Chat/ChatSettings");
        spy.BindSimple(*facade, ChatNoticeKey::CloseChatPanels);
        spy.Bind<ChatFontSize>(*facade, ChatNoticeKey::ChangeFontSize);
        Open();
        Show(UIComponentConfig::ChatSettings(), Panel()->Object()->shared_from_this());
        Frames(3);
        // Taken from the object under the chat panel, which is there only after the settings have
        // been shown and the frames have run.
        panelSettings = Panel()->Object()->Find("ChatSettings")->GetComponent<Project::UI::ChatSettingsBehaviour>();
    }
    // Counts from the start of the test, as nothing clears the spy in between: one close after the
    // first click below, two after the second.
    std::size_t Closes() const {
        const auto keys = spy.Keys();
        return static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), [](const std::string& k) {
            return k.find("CloseChatPanels") != std::string::npos;
        }));
    }
    std::shared_ptr<Project::UI::ChatSettingsBehaviour> panelSettings;
};

// The toggles show the size not in use as on; a switch goes out once, the size in use only closes.
TEST_F(ChatSettingsTest, TheSizeNotInUseShowsOnAndOnlyAChangeIsSent) {
    ASSERT_NE(panelSettings, nullptr);
    // The player starts at the normal size, so the big text is the one on offer and shows as on.
    EXPECT_TRUE(panelSettings->BigText()->IsOn());
    EXPECT_FALSE(panelSettings->SmallText()->IsOn());
    // The handler takes the size as a plain int. Picking the size already in use sends no change
    // but still closes the panels.
    panelSettings->OnChangeFontButtonClick(static_cast<int>(ChatFontSize::NormalSize));
    EXPECT_TRUE(spy.On<ChatFontSize>(ChatNoticeKey::ChangeFontSize).empty());
    EXPECT_EQ(Closes(), 1u);
    panelSettings->OnChangeFontButtonClick(static_cast<int>(ChatFontSize::BigSize));
    EXPECT_EQ(spy.On<ChatFontSize>(ChatNoticeKey::ChangeFontSize), std::vector<ChatFontSize>{ChatFontSize::BigSize});
    EXPECT_EQ(Closes(), 2u);
    // The toggles swap right after the change, so the small text is now the one on offer.
    EXPECT_TRUE(panelSettings->SmallText()->IsOn());
    EXPECT_FALSE(panelSettings->BigText()->IsOn());

    panelSettings->OnSupportButtonClick();
    const auto tabs = TabPopups();
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].Config, Project::UI::TabbedPopupConfig::Support().AsPopup());
    EXPECT_EQ(tabs[0].TabName, "Support");
}

}  // namespace ChatSettingsTest

namespace ChatBlackListTest {

using namespace LobbyTesting;
using Project::Chat::BlackListNoticeKey;
using Project::UI::ChatBlackListBehaviour;
using Project::UI::ChatBlackListElementBehaviour;

// The list of ignored users is shown without opening the chat panel, so these tests cover it
// standing alone, fed by notices.
class ChatBlackListTest : public ChatPanelTest::ChatPanelTest {
protected:
    void SetUp() override {
        ChatPanelTest::SetUp();
        using C = Project::Assets::ChatPanelComponentAssetConfig;
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        provider->sources[&C::ChatBlackList()] = templates.Find("Components/Chat/ChatBlackList");
        // Loaded with the chat panel's group in the game.
        store->stored.emplace(&C::ChatBlackListElement(),
                              std::any(templates.Find("Components/Chat/ChatBlackListElement")));
        spy.BindSimple(*facade, Project::Chat::ChatApiConfig::GetIgnoredUsers().RequestNoticeKey());
        spy.Bind<std::string>(*facade, Project::Chat::ChatApiConfig::UnIgnoreUser().RequestNoticeKey());
        ShowComponent(UIComponentConfig::ChatBlackList());
        list = View<ChatBlackListBehaviour>(UIComponentConfig::ChatBlackList());
    }
    // Collects the rows from the list's children. A removed row may still be among them, so those
    // no longer alive are passed over, as is any child that isn't a row.
    std::vector<std::shared_ptr<ChatBlackListElementBehaviour>> Rows() const {
        std::vector<std::shared_ptr<ChatBlackListElementBehaviour>> rows;
        for (const auto& child : list->BlackListElementRoot->Children())
            if (child->IsAlive())
                if (auto row = child->GetComponent<ChatBlackListElementBehaviour>()) rows.push_back(row);
        return rows;
    }
    // Plays the part of the server's answer, then runs a frame so that the list can bring its rows
    // up to date.
    void Receive(std::vector<std::string> ids) {
        facade->SendNotice(BlackListNoticeKey::BlackListReceived, std::move(ids));
        Frames(1);
    }
    std::shared_ptr<ChatBlackListBehaviour> list;
};

TEST_F(ChatBlackListTest, OneRowPerDistinctIdAndAnEmptyListShowsOnlyItsText) {
    ASSERT_NE(list, nullptr);
    // Three ids with one repeated give two rows.
    Receive({"a|fb", "b|fb", "a|fb"});
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_FALSE(list->EmptyShown());
    // A new answer replaces the list instead of adding to it: the row of "b|fb" goes, and the
    // repeated "a|fb" again gives one row.
    Receive({"a|fb", "a|fb"});
    ASSERT_EQ(Rows().size(), 1u);
    // The row sends its own id, so taking a player off needs no selection in the list.
    Rows()[0]->OnUnignore();
    EXPECT_EQ(spy.On<std::string>(Project::Chat::ChatApiConfig::UnIgnoreUser().RequestNoticeKey()),
              std::vector<std::string>{"a|fb"});
    // A name change of a player not listed changes nothing.
    facade->SendNotice(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged,
                       Engine::Users::PlayerNotice<Engine::Users::OptionalText>(std::string("Zed"), std::string("z|fb")));
    // The id decides which row takes the name, and this one belongs to the row left. The tags in
    // it are part of the name, so Nickname() has to give them back as received.
    facade->SendNotice(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged,
                       Engine::Users::PlayerNotice<Engine::Users::OptionalText>(std::string("<b>Al</b>"), std::string("a|fb")));
    EXPECT_EQ(Rows()[0]->Nickname(), "<b>Al</b>");
    // An empty answer is handled like the others: the last row goes and the text for an empty list
    // takes its place.
    Receive({});
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(list->EmptyShown());
}

}  // namespace ChatBlackListTest

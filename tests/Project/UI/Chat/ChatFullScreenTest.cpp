// The phone's full-screen chat and its two pickers on their shipped templates: the lines it
// measures, what it sends, what closes the pickers, and the chat without its row template.
#include "Project/UI/Impl/View/Chat/ChatFullScreenViews.h"

#include "Project/UI/Components/LobbyTestSupport.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/ChatNoticeKeys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ChatFullScreenTest {

using namespace LobbyTesting;
using Project::Chat::ChatApiConfig;
using Project::Chat::ChatFullScreenNoticeKey;
using Project::UI::ChatFullScreenBehaviour;
using Line = Project::UI::Data::ChatMessageData;
using C = Project::UI::UIComponentConfig;

// Drives the chat by notices and checks it from two sides: the view's own state, and a spy that
// records the notices sent through the facade. The fixture supplies the templates, binds the spy
// and only then shows the chat, so what the chat sends on opening is already on record. The tests
// play the chat service's part themselves, sending the authorization result and the message
// batches as notices. Closing and picking go through real button clicks, after which the order of
// the recorded notices is compared.
Line MakeLine(std::int32_t id, const std::string& name, const std::string& text) {
    return {id, "u" + std::to_string(id) + "|fb",
            "<link=\"" + std::to_string(id) + "\"><b>" + name + ":</b></link> " + text};
}

class ChatFullScreenTest : public LobbyFixture {
protected:
    // The order matters: templates must be in the provider and the player named before the chat is
    // shown, and the spy must be bound by then too, because the authorization request carrying
    // "Ann" goes out on opening.
    void SetUp() override {
        LobbyFixture::SetUp();
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        using A = Project::Assets::ChatPanelComponentAssetConfig;
        for (const auto* asset : {&A::ChatFullScreen(), &A::ChatFullScreenSmiles(), &A::ChatFullScreenFastMessages()})
            provider->sources[asset] = templates.Find("Components/Chat/" + asset->Name);
        if (withLineTemplate)
            provider->sources[&A::ChatFullScreenMessageElement()] =
                templates.Find("Components/Chat/ChatFullScreenMessageElement");
        player->SetFirstName(std::string("Ann"));
        for (const auto* call : {&ChatApiConfig::SaveMessage(), &ChatApiConfig::Authorize()})
            spy.Bind<std::string>(*facade, call->RequestNoticeKey());
        spy.BindSimple(*facade, ChatApiConfig::GetMessages().RequestNoticeKey());
        spy.BindSimple(*facade, ChatFullScreenNoticeKey::UpdateMessages);
        spy.Bind<const UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
        ShowComponent(C::ChatFullScreen());
        // A fatal failure here makes the framework skip the test body, which is why the tests use
        // Chat() without checking it again.
        ASSERT_NE(Chat(), nullptr);
    }
    std::shared_ptr<ChatFullScreenBehaviour> Chat() const { return View<ChatFullScreenBehaviour>(C::ChatFullScreen()); }
    void Update(std::vector<Line> lines) { facade->SendNotice(ChatFullScreenNoticeKey::MessagesUpdated, std::move(lines)); }
    std::vector<std::string> Saved() const { return spy.On<std::string>(ChatApiConfig::SaveMessage().RequestNoticeKey()); }
    // Components are told apart by the address of their config, so the expected lists hold
    // pointers, in the order the hide notices went out.
    std::vector<const UIComponentConfigBase*> Hidden() const {
        return spy.On<const UIComponentConfigBase*>(UINoticeKey::HideUIComponent);
    }
    // The notice keys whose names hold one of `names`, in order.
    std::vector<std::string> KeysOf(std::initializer_list<const char*> names) const {
        std::vector<std::string> seen;
        // Lists the searched name instead of the full key, so a save request appears as plain
        // "SaveMessage". A key holding two of the names would be listed once for each.
        for (const auto& key : spy.Keys())
            for (const char* name : names)
                if (key.find(name) != std::string::npos) seen.push_back(name);
        return seen;
    }
    // Read during SetUp, so a derived fixture has to change it before calling the base SetUp.
    bool withLineTemplate = true;
};

TEST_F(ChatFullScreenTest, AuthorisesListsEachNewLineOnceAndMeasuresItPlusTwenty) {
    EXPECT_EQ(spy.On<std::string>(ChatApiConfig::Authorize().RequestNoticeKey()), std::vector<std::string>{"Ann"});
    // A refused authorization must not ask for messages; the accepted one that follows asks
    // exactly once.
    facade->SendNotice(Project::Chat::ChatNoticeKey::Authorization, false);
    EXPECT_EQ(KeysOf({"GetMessagesRequest"}).size(), 0u);
    facade->SendNotice(Project::Chat::ChatNoticeKey::Authorization, true);
    EXPECT_EQ(KeysOf({"GetMessagesRequest"}).size(), 1u);

    // The unbroken run of 200 letters makes the second line wrap, so its measured height can be
    // told from the first one's.
    const Line a = MakeLine(1, "Ada", "hi"), b = MakeLine(2, "Bram", std::string(200, 'x'));
    Update({a, b});
    Update({a, b});
    auto chat = Chat();
    ASSERT_EQ(chat->ElementsCount(), 2);
    // Keeps id 1 but alters the text. It counts as a new line, taking the list from 2 to 3, and
    // the earlier row keeps its old text.
    Line changed = a;
    changed.PreparedMessage += " again";
    Update({a, changed});
    ASSERT_EQ(chat->ElementsCount(), 3);

    const auto& sizes = chat->ListLayerSizes();
    ASSERT_EQ(sizes.size(), 3u);
    const auto& rows = chat->ListRealElements();
    ASSERT_FALSE(rows.empty());
    // Wrapping depends on the row's real width and font size, so both are read from the view. Rich
    // text is on so that the link and bold tags are not measured as visible characters.
    const float width = Platform::UI::RectOf(*rows[0]->Object())->Size().x;
    Platform::UI::TextStyle style;
    style.fontSize = rows[0]->TextField()->FontSize();
    style.richText = true;
    EXPECT_FLOAT_EQ(sizes[0], Platform::UI::PreferredHeight(a.PreparedMessage, style, width) + 20);
    EXPECT_FLOAT_EQ(sizes[1], Platform::UI::PreferredHeight(b.PreparedMessage, style, width) + 20);
    EXPECT_GT(sizes[1], sizes[0]);
    EXPECT_EQ(rows[0]->TextField()->Content(), a.PreparedMessage);

    // A batch with nothing new leaves the scroll where the player put it.
    chat->SetRootPosition(0);
    // All three lines are already listed, including the two that share id 1, so nothing is added.
    Update({a, b, changed});
    EXPECT_FLOAT_EQ(chat->RootPosition(), 0);
}

// Every end of editing closes both pickers; only Return also sends, and a send empties the input.
TEST_F(ChatFullScreenTest, EndingTheEditClosesThePickersAndReturnSends) {
    auto input = Chat()->Input();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->CharacterLimit, 120);
    input->Focus();
    input->SetText("Hello (bingo)");
    input->EndEditing(false);
    EXPECT_TRUE(Saved().empty());
    // Neither picker was opened in this test: the hide notices go out regardless, smileys first.
    EXPECT_EQ(Hidden(), (std::vector<const UIComponentConfigBase*>{&C::ChatFullScreenSmiles(),
                                                                   &C::ChatFullScreenFastMessages()}));
    // The text typed before is still in the field, since ending without Return does not clear it;
    // this second ending sends it.
    input->Focus();
    input->EndEditing(true);
    EXPECT_EQ(Saved(), std::vector<std::string>{"Hello (bingo)"});
    EXPECT_EQ(input->Text(), "");
    // Text of spaces alone is emptied by a send as well.
    input->SetText("   ");
    Chat()->OnClickSend();
    EXPECT_EQ(input->Text(), "");
}

TEST_F(ChatFullScreenTest, TheCloseButtonClosesBothPickersAndThenTheChat) {
    // Drops the notices recorded during SetUp, leaving only what the click causes.
    spy.Clear();
    auto close = Chat()->Object()->Find("Header/BtnClose");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Platform::UI::Button>()->Click();
    EXPECT_EQ(Hidden(), (std::vector<const UIComponentConfigBase*>{
                            &C::ChatFullScreenSmiles(), &C::ChatFullScreenFastMessages(), &C::ChatFullScreen()}));
    EXPECT_EQ(Clicks(), 1u);
    // Holding the view keeps it alive past its removal, so its cleared callbacks can still be
    // inspected once the frames have run.
    auto chat = Chat();
    Frames(10);
    // Removed: its callbacks are gone, and a new one starts empty.
    EXPECT_FALSE(chat->SendAction);
    EXPECT_FALSE(chat->CreateElementAction);
    EXPECT_EQ(View<ChatFullScreenBehaviour>(C::ChatFullScreen()), nullptr);
}

// A quick phrase hides its panel and then sends; a smiley sends and then hides its panel.
TEST_F(ChatFullScreenTest, APickOpenedInsideTheChatSendsInItsOwnOrder) {
    const struct {
        ChatFullScreenNoticeKey open;
        const UIComponentConfigBase& config;
        const char* button;
        const char* sent;
        std::vector<std::string> order;
    } cases[] = {{ChatFullScreenNoticeKey::OpenFastMessages, C::ChatFullScreenFastMessages(), "Phrase2",
                  "chatFastMessage2", {"HideUIComponent", "SaveMessage"}},
                 {ChatFullScreenNoticeKey::OpenSmiles, C::ChatFullScreenSmiles(), "Smile22", "(bingo)",
                  {"SaveMessage", "HideUIComponent"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto chat = Chat();
        // The chat's own object travels as the payload and becomes the picker's parent, so the
        // button is looked up beneath it, for example at "ChatFullScreenSmiles/Smile22".
        facade->SendNotice(c.open, chat->Object()->shared_from_this());
        Frames(3);
        auto object = chat->Object()->Find(c.config.Asset()->GetName() + "/" + c.button);
        ASSERT_NE(object, nullptr);
        // Clearing after the picker has opened lets both cases expect exactly one save, one hide
        // and one click.
        spy.Clear();
        object->GetComponent<Platform::UI::Button>()->Click();
        EXPECT_EQ(Saved(), std::vector<std::string>{c.sent});
        EXPECT_EQ(Hidden(), std::vector<const UIComponentConfigBase*>{&c.config});
        EXPECT_EQ(KeysOf({"HideUIComponent", "SaveMessage"}), c.order);
        EXPECT_EQ(Clicks(), 1u);
        // Gives the hidden picker time to go before the next case uses the same chat.
        Frames(5);
    }
}

// Runs the same setup with the row template left out of the provider; the other templates stay
// available.
class ChatFullScreenWithoutRowTemplateTest : public ChatFullScreenTest {
protected:
    void SetUp() override {
        withLineTemplate = false;
        ChatFullScreenTest::SetUp();
    }
};

TEST_F(ChatFullScreenWithoutRowTemplateTest, OneErrorLineAndTheChatStillAuthorisesAndSends) {
    Update({MakeLine(1, "Ada", "hi")});
    EXPECT_EQ(Chat()->ElementsCount(), 0);
    // Counts over the whole log, opening included, so a second report of the missing template
    // would fail the test.
    std::size_t errors = 0;
    for (const auto& line : Lines())
        if (line.find("ChatFullScreenMessageElement") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
    EXPECT_EQ(spy.On<std::string>(ChatApiConfig::Authorize().RequestNoticeKey()).size(), 1u);
    // Sending does not depend on any row having been built.
    Chat()->Input()->SetText("hi");
    Chat()->OnClickSend();
    EXPECT_EQ(Saved(), std::vector<std::string>{"hi"});
}

}  // namespace ChatFullScreenTest

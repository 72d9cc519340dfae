// The chat panel commands: the display lines (smileys, the name link, escaping), the side
// panels' toggles on their placeholder components, and the font size change.
#include "Platform/UI/Text/TextLayout.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Chat/Impl/Model/ChatProxies.h"
#include "Project/UI/Impl/View/Chat/ChatMessageData.h"
#include "Project/UI/API/SmileConfig.h"
#include "Project/UI/Impl/View/Chat/ChatPanelCommands.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "../ProjectUITestWorld.h"

#include <gmock/gmock.h>

namespace ChatPanelCommandsTest {

using namespace ProjectUITest;
using Project::Chat::BlackListNoticeKey;
using Project::Chat::ChatFullScreenNoticeKey;
using Project::Chat::ChatNoticeKey;
using Project::UI::ChatPanel::UpdateChatMessagesCommandBase;
using ::testing::ElementsAre;
using ChatLines = std::vector<Project::UI::Data::ChatMessageData>;
using Config = Engine::UI::UIComponentConfigBase;

// Builds a model message whose external id follows from its id, so Message(7, ...) carries
// "u7|fb". The strings are taken by value and moved into the message, and fields not set here keep
// their defaults.
Project::Chat::Data::ChatMessageData Message(std::int32_t id, std::string nickname, std::string text) {
    Project::Chat::Data::ChatMessageData message;
    message.Id = id;
    message.ExternalId = "u" + std::to_string(id) + "|fb";
    message.Nickname = std::move(nickname);
    message.Message = std::move(text);
    return message;
}

// The tag expected for a smiley. The whole code is the sprite's name, punctuation included, so
// ":)" gives <sprite name=":)">.
std::string Sprite(const std::string& code) {
    return "<sprite name=\"" + code + "\">";
}

TEST(SmileConfigTest, TheTableHoldsTheTwentyThreeCodesInReplacementOrder) {
    std::vector<std::string> codes;
    for (const auto* smile : Project::UI::SmileConfig::GetList()) codes.push_back(smile->Code());
    // ElementsAre checks order as well as content. The order matters because codes can overlap:
    // "(rofl)" stands before ":(", so ":(rofl)" turns into a colon and one picture. With ":("
    // first it would become a sad face followed by "rofl)".
    EXPECT_THAT(codes, ElementsAre(":)", "XD", "(rofl)", ":(", "(heart_eyes)", ":p", ";)", "(sob)", "(blush)",
                                   "(sunglases)", "(flushed)", "(mad)", "(triumph)", "(smiling_imp)", "(bravo)", "+1",
                                   "(message)", "(star)", "(dance)", "(heart)", "(eyes)", "(crown)", "(bingo)"));
    EXPECT_EQ(Project::UI::SmileConfig::Massage.Code(), "(message)");
    EXPECT_EQ(Project::UI::SmileConfig::Sunglases.Code(), "(sunglases)");
}

TEST(ChatLineTest, ALineIsTheNameLinkThenTheTextWithItsSmileys) {
    // The message id ends up inside the link tag, which ties a click on the name to its line. The
    // name is bold and takes the colon with it, and one space parts the link from the text.
    const auto line = UpdateChatMessagesCommandBase::PrepareLine(Message(7, "Ann", "hello :) +1"));
    EXPECT_EQ(line.Id, 7);
    EXPECT_EQ(line.ExternalId, "u7|fb");
    EXPECT_EQ(line.PreparedMessage, "<link=\"7\"><b>Ann:</b></link> hello " + Sprite(":)") + " " + Sprite("+1"));

    struct Case {
        std::string text;
        std::string prepared;
    };
    // These go through PrepareText alone, so no name link appears. Matching is by case ("xd"
    // stays), "(heart_eyes)" is one picture while "(heart)(eyes)" is two, codes that touch are
    // both replaced, and an empty text stays empty.
    for (const Case& c : {
             Case{"xd XD", "xd " + Sprite("XD")},
             Case{":(rofl)", ":" + Sprite("(rofl)")},
             Case{"(heart_eyes)", Sprite("(heart_eyes)")},
             Case{"(heart)(eyes)", Sprite("(heart)") + Sprite("(eyes)")},
             Case{":):)", Sprite(":)") + Sprite(":)")},
             Case{"", ""},
         }) {
        EXPECT_EQ(UpdateChatMessagesCommandBase::PrepareText(c.text), c.prepared) << c.text;
    }
}

TEST(ChatLineTest, TypedTagsShowLiterallyAndEscapingMakesNoFalseSmileys) {
    const auto line =
        UpdateChatMessagesCommandBase::PrepareLine(Message(3, "<b>x</b>", "<link=\"1\">y</link> (crown)"));
    // The generated bold tag stands right before the escaped name, so "<b>x" could turn up in the
    // result only if the typed tag had come through unescaped.
    EXPECT_EQ(line.PreparedMessage.find("<b>x"), std::string::npos);
    EXPECT_EQ(line.PreparedMessage.find("<link=\"1\">"), std::string::npos);
    // VisibleText drops real tags, turns escapes back into characters and writes a sprite as its
    // name between colons. Typed tags therefore read as typed, while the "(crown)" picture reads
    // ":(crown):".
    EXPECT_EQ(Platform::UI::VisibleText(line.PreparedMessage), "<b>x</b>: <link=\"1\">y</link> :(crown):");
    // The one link is the generated one, around the name.
    EXPECT_EQ(line.PreparedMessage.find("<link="), 0u);
    EXPECT_EQ(line.PreparedMessage.find("<link=", 1), std::string::npos);

    // Codes are found in the text as typed: "&lt;)" typed holds a wink, "<)" does not.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<)", "<)"}, {"&)", "&)"}, {"&lt;)", "&lt:;):"}, {"<sprite name=\"x\">", "<sprite name=\"x\">"}};
    // Looking for codes after escaping would break the first two cases: an escape that ends in a
    // semicolon, followed by the typed ")", would read as ";)" and draw a wink nobody typed.
    for (const auto& [text, visible] : cases) {
        const auto prepared = UpdateChatMessagesCommandBase::PrepareText(text);
        EXPECT_EQ(Platform::UI::VisibleText(prepared), visible) << text;
        // Only the text that really holds ";)" may contain a sprite tag. The last case types a
        // sprite tag by hand, and its opening bracket has to be escaped for this search to miss
        // it.
        EXPECT_EQ(prepared.find("<sprite") != std::string::npos, text == "&lt;)") << text;
    }
}

class ChatPanelCommandsTest : public World {
protected:
    // World::SetUp comes first because the lines below use the facade. The spy is bound to both
    // chats' answer keys, so a test can also show that one of them stayed silent.
    void SetUp() override {
        World::SetUp();
        spy.Bind<ChatLines>(*facade, ChatNoticeKey::MessagesUpdated);
        spy.Bind<ChatLines>(*facade, ChatFullScreenNoticeKey::MessagesUpdated);
        spy.Bind<const Config*>(*facade, UINoticeKey::HideUIComponent);
        spy.Bind<Engine::UI::UIComponentNotice>(*facade, UINoticeKey::ShowUIComponent);
        // The proxy is registered under its interface and fetched back through the facade, so
        // messages a test adds go into the same model that the update command reads.
        facade->RegisterProxy<Project::Chat::IChatProxy>(std::make_shared<Project::Chat::ChatProxy>());
        chat = facade->RetrieveProxy<Project::Chat::IChatProxy>(Quillon::TypeKey::Of<Project::Chat::IChatProxy>());
    }
    // Shows the chat and lets five frames pass for it to come up. The spy is cleared last, so the
    // notice that showed the chat itself isn't counted among the side panels'. A failed ASSERT
    // here leaves this helper only, not the calling test.
    void ShowChat(const Config& config) {
        Show(config);
        Frames(5);
        ASSERT_TRUE(IsShown(config));
        container = engine.Find("VeltraUI/Canvas");
        spy.Clear();
    }
    std::vector<const Config*> Hidden() { return spy.On<const Config*>(UINoticeKey::HideUIComponent); }
    std::vector<Engine::UI::UIComponentNotice> Shown() {
        return spy.On<Engine::UI::UIComponentNotice>(UINoticeKey::ShowUIComponent);
    }
    // Clearing first makes Hidden() and Shown() describe this one notice. The canvas travels as
    // the notice's body, and the frames let the shows and hides take effect before a test asks
    // what is up.
    void Open(const Quillon::NoticeKey& key) {
        spy.Clear();
        facade->SendNotice(key, container);
        Frames(5);
    }
    std::vector<const Config*> SidePanels() {
        return ShownOf({&UIComponentConfig::ChatFastMessages(), &UIComponentConfig::ChatSettings(),
                        &UIComponentConfig::ChatSmiles(), &UIComponentConfig::ChatBlackList()});
    }

    std::shared_ptr<Project::Chat::IChatProxy> chat;
    // Null until ShowChat has run, so Open belongs after it.
    Engine::UI::SceneObjectPtr container;
};

TEST_F(ChatPanelCommandsTest, UpdateMessagesAnswersWithTheLinesOfTheWholeModelEvenWhenEmpty) {
    ShowChat(UIComponentConfig::ChatPanel());
    // The request has no body. An empty model still gets one answer with an empty list, so whoever
    // listens hears about it rather than waiting.
    facade->SendNotice(ChatNoticeKey::UpdateMessages);
    ASSERT_EQ(spy.On<ChatLines>(ChatNoticeKey::MessagesUpdated).size(), 1u);
    EXPECT_TRUE(spy.On<ChatLines>(ChatNoticeKey::MessagesUpdated)[0].empty());

    chat->AddMessage(Message(9, "Bo", "b"));
    chat->AddMessage(Message(2, "Ann", "a"));
    facade->SendNotice(ChatNoticeKey::UpdateMessages);
    // The spy still holds the empty answer from before, so the newest one is taken with back().
    const auto lines = spy.On<ChatLines>(ChatNoticeKey::MessagesUpdated).back();
    ASSERT_EQ(lines.size(), 2u);
    // Message 9 was added before message 2, yet 2 comes out first: the lines follow the ids, not
    // the order of arrival.
    EXPECT_EQ(lines[0].Id, 2);
    EXPECT_EQ(lines[1].PreparedMessage, "<link=\"9\"><b>Bo:</b></link> b");
    // The full-screen chat's own key is not bound while only the panel is shown.
    facade->SendNotice(ChatFullScreenNoticeKey::UpdateMessages);
    EXPECT_TRUE(spy.On<ChatLines>(ChatFullScreenNoticeKey::MessagesUpdated).empty());
}

TEST_F(ChatPanelCommandsTest, EachOpenTogglesItsPanelAndClosesTheOthersFirst) {
    using C = UIComponentConfig;
    ShowChat(C::ChatPanel());
    Open(ChatNoticeKey::OpenSmiles);
    EXPECT_THAT(SidePanels(), ElementsAre(&C::ChatSmiles()));
    // No side panel was up, and still a hide goes out for the three others. The command doesn't
    // look at whether they are shown, so the expected lists in this test hold the others in full.
    EXPECT_THAT(Hidden(), ElementsAre(&C::ChatFastMessages(), &C::ChatSettings(), &C::ChatBlackList()));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].Container, container);

    // With the panel already up, the same notice sends a single hide, for that panel, and leaves
    // the others alone.
    Open(ChatNoticeKey::OpenSmiles);
    EXPECT_TRUE(SidePanels().empty()) << "a second open closes it";
    EXPECT_THAT(Hidden(), ElementsAre(&C::ChatSmiles()));

    Open(ChatNoticeKey::OpenSettings);
    EXPECT_THAT(Hidden(), ElementsAre(&C::ChatFastMessages(), &C::ChatSmiles(), &C::ChatBlackList()));
    Open(ChatNoticeKey::OpenSmiles);
    EXPECT_THAT(SidePanels(), ElementsAre(&C::ChatSmiles())) << "the smileys replace the settings";

    Open(ChatNoticeKey::OpentFastMessages);
    EXPECT_THAT(Hidden(), ElementsAre(&C::ChatSmiles(), &C::ChatSettings(), &C::ChatBlackList()));
    EXPECT_THAT(SidePanels(), ElementsAre(&C::ChatFastMessages()));

    spy.Clear();
    // Sent without a container, unlike the notices that go through Open, so the list is placed in
    // the primary layer's container instead of the canvas.
    facade->SendNotice(BlackListNoticeKey::OpenChatBlackList);
    Frames(5);
    EXPECT_THAT(Hidden(), ElementsAre(&C::ChatFastMessages(), &C::ChatSmiles(), &C::ChatSettings()));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].Container, Engine::UI::SceneLayerConfig::Primary().Container());
    EXPECT_THAT(SidePanels(), ElementsAre(&C::ChatBlackList()));

    spy.Clear();
    facade->SendNotice(ChatNoticeKey::CloseChatPanels);
    Frames(5);
    // Just the ignored users are up at this point, but closing sends the hide for all four, in
    // this order.
    EXPECT_THAT(Hidden(),
                ElementsAre(&C::ChatFastMessages(), &C::ChatSettings(), &C::ChatSmiles(), &C::ChatBlackList()));
    EXPECT_TRUE(SidePanels().empty());
}

TEST_F(ChatPanelCommandsTest, TheFullScreenChatTogglesItsTwoPanels) {
    using C = UIComponentConfig;
    ShowChat(C::ChatFullScreen());
    Open(ChatFullScreenNoticeKey::OpenSmiles);
    // The full-screen chat has its own two panels and its own keys, so an open hides one other
    // panel here, not three.
    EXPECT_THAT(Hidden(), ElementsAre(&C::ChatFullScreenFastMessages()));
    EXPECT_TRUE(IsShown(C::ChatFullScreenSmiles()));
    Open(ChatFullScreenNoticeKey::OpenFastMessages);
    EXPECT_THAT(Hidden(), ElementsAre(&C::ChatFullScreenSmiles()));
    EXPECT_TRUE(IsShown(C::ChatFullScreenFastMessages()));
    EXPECT_FALSE(IsShown(C::ChatFullScreenSmiles()));
    Open(ChatFullScreenNoticeKey::OpenFastMessages);
    EXPECT_FALSE(IsShown(C::ChatFullScreenFastMessages()));
}

TEST_F(ChatPanelCommandsTest, TheFontSizeIsStoredThenSentToTheGameServer) {
    auto player = std::make_shared<Project::Users::ProjectPlayerProxy>();
    // Registered under the engine's interface key, where a command would look for the player,
    // while the test keeps the concrete type to read the stored font back.
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>(), player);
    spy.Bind<Project::Users::ChatFontSize>(*facade, "SetChatFontRequest");
    ShowChat(UIComponentConfig::ChatPanel());
    facade->SendNotice(ChatNoticeKey::ChangeFontSize, Project::Users::ChatFontSize::BigSize);
    EXPECT_EQ(player->GetChatFont(), Project::Users::ChatFontSize::BigSize);
    // One notice has to do both: the proxy holds the new size and the request carries that same
    // size, once.
    EXPECT_THAT(spy.On<Project::Users::ChatFontSize>("SetChatFontRequest"),
                ElementsAre(Project::Users::ChatFontSize::BigSize));
}

}  // namespace ChatPanelCommandsTest

#include "Platform/Engine/GameEngine.h"
#include "Platform/Image/SpriteStore.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Core/UI.h"

#include <filesystem>
#include <set>

namespace ChatPanelCommandsTest {

// Every smiley code of a chat line draws its packaged picture: not the flat rect of a missing
// sprite, and not over the next one. The picture is left in the build folder to look at.
TEST(SmileyPicturesTest, EachCodeOfAChatLineDrawsItsOwnPicture) {
    std::string all;
    for (const auto* smile : Project::UI::SmileConfig::GetList()) {
        // Checked by name before drawing, so a missing picture fails with its code instead of as
        // an odd colour count further down.
        ASSERT_TRUE(Platform::Image::SpriteStore::Shared().Find("Smiles/" + smile->Code())) << smile->Code();
        all += smile->Code();
    }
    Platform::GameEngine engine;
    // Wide enough for the whole row without wrapping: 23 pictures of 24 px take 552 of the 640.
    Platform::UI::Screen::Of(engine).SetSize(640, 40);
    auto& renderer = Platform::Screen::Renderer::Of(engine);
    auto root = Platform::UI::CreateElement(engine, nullptr, "Chat");
    Platform::UI::RectOf(*root)->SetPivot({0, 0});
    Platform::UI::RectOf(*root)->SetSizeDelta({640, 40});
    auto text = root->AddComponent<Platform::UI::Text>();
    text->SetFontSize(24);
    text->SetColor({1, 1, 1, 1});
    text->SpriteSet = "Smiles";
    // PrepareText rather than PrepareLine, since a name in front would push the pictures off the
    // 24 px grid that the sampling counts on.
    text->SetText(UpdateChatMessagesCommandBase::PrepareText(all));
    (void)renderer.Render();
    EXPECT_TRUE(renderer.WritePng(std::filesystem::temp_directory_path() / "chat-smileys.png"));

    // The line's sprites sit one em (24 px) apart from the left; each box holds several colours
    // (a flat rect would hold one) and differs from its neighbour.
    std::vector<std::set<std::uint32_t>> colours(23);
    std::vector<std::uint64_t> sums(23);
    for (int n = 0; n < 23; ++n)
        for (int y = 0; y < 40; ++y)
            for (int x = n * 24 + 2; x < n * 24 + 22; ++x) {
                const auto c = renderer.PixelAt(x, y);
                // Red, green and blue go into one number, so a set can count distinct colours;
                // alpha is left out.
                const std::uint32_t packed = (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
                colours[n].insert(packed);
                // Each colour is weighted by its place inside its own box, so the same colours in
                // another arrangement give another sum, while one picture drawn in two boxes gives
                // equal sums. The product is taken in 64 bits because 32 would overflow.
                sums[n] += packed * std::uint64_t(x - n * 24 + 1) * std::uint64_t(y + 1);
            }
    for (int n = 0; n < 23; ++n) {
        // The box is sampled over all 40 rows, more than the 24 px of a picture, so it takes in
        // background too. A flat rect would then give two colours, and the third shows real
        // picture detail.
        EXPECT_GE(colours[n].size(), 3u) << n;
        if (n > 0) {
            EXPECT_NE(sums[n], sums[n - 1]) << n;
        }
    }
}

}  // namespace ChatPanelCommandsTest

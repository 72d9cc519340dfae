/*
 * Drives the system message popup through the facade and checks what the player sees and which
 * notices come back. A test fills a message, Open sends it and lets frames run, and Press clicks a
 * button of the live popup. The spy bound in SetUp keeps the resulting notices in order, and
 * Answers filters them. Each query looks the popup up afresh in its layer, so no scene object is
 * held across a hide. Frames have to run after a notice or a click before its effect can be
 * checked.
 */
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICommands.h"
#include "Project/UI/Impl/View/SystemMessageViews.h"
#include "ProjectUITestWorld.h"

#include <gtest/gtest.h>
#include <boost/describe/enum.hpp>

#include <algorithm>

namespace ProjectUITest {

using Engine::UI::SystemMessageData;
using Engine::UI::SystemMessageType;

enum class AnswerKey { Yes = 0, No = 1, Close = 2 };
BOOST_DESCRIBE_ENUM(AnswerKey, Yes, No, Close)

class SystemMessageTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        spy.BindSimple(*facade, AnswerKey::Yes);
        // Bound with an int payload, unlike the other two answers, because one test sends 7 along
        // with No and reads it back through On<int>.
        spy.Bind<int>(*facade, AnswerKey::No);
        spy.BindSimple(*facade, AnswerKey::Close);
        // Recording the hide in the same list as the answers lets a test compare their order.
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::PopupHidden);
    }
    void Open(const SystemMessageData& message, bool push = false) {
        facade->SendNotice(push ? UINoticeKey::PushSystemMessage : UINoticeKey::ShowSystemMessage, message);
        Frames(5);
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        // Only a live child counts, so a dead popup still in the container under the same name is
        // passed over. With no live popup the result is null.
        for (const auto& child : PopupConfig::SystemMessage().Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "SystemMessage") return child->Find(path);
        return nullptr;
    }
    // A missing part counts as inactive, so a false here does not tell a hidden button from an
    // absent popup.
    bool Active(const std::string& path) const {
        auto part = Part(path);
        return part && part->IsActiveSelf();
    }
    void Press(const std::string& button) {
        auto part = Part("Window/" + button);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(part) << button;
        part->GetComponent<Platform::UI::Button>()->Click();
    }
    std::string TextOf(const std::string& path) const {
        auto part = Part(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        // The marker keeps a missing text apart from an empty one.
        return text ? text->Content() : std::string("<none>");
    }
    // The answers and the popup's leaving, in order.
    std::vector<std::string> Answers() const {
        std::vector<std::string> out;
        // "AnswerKey.Yes" is cut to "Yes". A key without a dot stays whole, since npos + 1 wraps
        // to 0.
        for (const auto& key : spy.Keys())
            if (key.starts_with("AnswerKey") || key.ends_with("PopupHidden"))
                out.push_back(key.substr(key.find('.') + 1));
        return out;
    }
};

TEST_F(SystemMessageTest, TheTypeAndTheCloseFlagDecideWhichButtonsShow) {
    struct Case {
        SystemMessageType type;
        bool closeVisible;
        bool no, close;
    };
    for (const Case& c : {Case{SystemMessageType::Message, true, false, true},
                          Case{SystemMessageType::MessageYesNo, false, false, false},
                          Case{SystemMessageType::MessageYesNo, true, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.closeVisible);
        SystemMessageData message;
        message.Type = c.type;
        message.CloseButtonVisible = c.closeVisible;
        message.TitleTerm = "Hello there";
        Open(message);
        EXPECT_TRUE(Active("Window/YesButton"));
        EXPECT_EQ(Active("Window/NoButton"), c.type == SystemMessageType::MessageYesNo);
        EXPECT_EQ(Active("Window/CloseButton"), c.close);
        // A title that is no term shows as written.
        EXPECT_EQ(TextOf("Window/Title"), "Hello there");
        // Yes closes the popup, so the next case starts with none shown.
        Press("YesButton");
        Frames(5);
        EXPECT_FALSE(IsShown(PopupConfig::SystemMessage()));
    }
}

TEST_F(SystemMessageTest, ButtonNoticesGoOutAfterTheHideYesBeforeNoBeforeClose) {
    SystemMessageData message;
    message.Type = SystemMessageType::MessageYesNo;
    message.YesNotice = Quillon::Patterns::Notice(AnswerKey::Yes);
    message.NoNotice = Quillon::Patterns::Notice(AnswerKey::No, std::any(7));
    message.CloseNotice = Quillon::Patterns::Notice(AnswerKey::Close);
    Open(message);
    // The clicks come out of order with no frames between them, so the expected Yes, No, Close
    // cannot simply echo the click order.
    Press("NoButton");
    Press("YesButton");
    Press("CloseButton");
    EXPECT_TRUE(Answers().empty());  // the hide animation runs first
    Frames(5);
    EXPECT_EQ(Answers(), (std::vector<std::string>{"Yes", "No", "Close", "PopupHidden"}));
    EXPECT_EQ(spy.On<int>(AnswerKey::No), std::vector<int>{7});
    // The stored message went with the popup.
    EXPECT_FALSE(states->GetComponentState<std::optional<SystemMessageData>>(&PopupConfig::SystemMessage()));
}

TEST_F(SystemMessageTest, TwoMessagesSentWhileThePopupWaitsShowOnlyTheSecond) {
    // This popup holds the screen, so both pushed messages have to wait behind it.
    facade->SendNotice(UINoticeKey::PushPopup, PopupConfig::UpdateGame().AsPopup());
    Frames(5);
    SystemMessageData first, second;
    first.TitleTerm = "First";
    second.TitleTerm = "Second";
    Open(first, true);
    Open(second, true);
    EXPECT_FALSE(IsShown(PopupConfig::SystemMessage()));
    facade->SendNotice(UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(&PopupConfig::UpdateGame()));
    Frames(5);
    EXPECT_TRUE(IsShown(PopupConfig::SystemMessage()));
    EXPECT_EQ(TextOf("Window/Title"), "Second");
}

TEST_F(SystemMessageTest, TheQuitQuestionQuitsOnlyThroughItsButton) {
    spy.BindSimple(*facade, Engine::App::ApplicationNoticeKey::Quit);
    facade->SendNotice(Project::UI::ProjectUINoticeKey::QuitGame);
    Frames(5);
    Press("CloseButton");
    Frames(5);
    // Counts the notices rather than looking for one, so a question answered twice over would show
    // as 2.
    const auto quits = [&] {
        const auto keys = spy.Keys();
        return std::count(keys.begin(), keys.end(), "ApplicationNoticeKey.Quit");
    };
    EXPECT_EQ(quits(), 0);
    // Asking again after Close shows that a declined question can still be answered with Yes.
    facade->SendNotice(Project::UI::ProjectUINoticeKey::QuitGame);
    Frames(5);
    Press("YesButton");
    Frames(5);
    EXPECT_EQ(quits(), 1);
}

}  // namespace ProjectUITest

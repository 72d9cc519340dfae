// Tray toasts over the game's UI on the virtual clock: the queue, its four commands and the real
// toast view (its template's 3-second lifetime and 0.25-second slides).
#include "Project/TrayNotification/API/TrayNotificationData.h"
#include "Project/TrayNotification/TrayNotificationExtension.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Components/ScreenComponents.h"
#include "Project/UI/ProjectUITestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrayNotificationTest {

using Engine::UI::UIComponentNotice;
using Project::TrayNotification::TrayNotificationData;
using Project::UI::ProjectUINoticeKey;
using Project::UI::TrayNotificationBehaviour;
using ProjectUITest::UIComponentConfig;
using ProjectUITest::UINoticeKey;

constexpr double kFrame = 0.05;

class TrayNotificationTest : public ProjectUITest::World {
protected:
    void SetUp() override {
        World::SetUp();
        facade->InstallExtension(std::make_shared<Project::TrayNotification::TrayNotificationExtension>());
        spy.Bind<UIComponentNotice>(*facade, UINoticeKey::ShowUIComponent);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    }
    void Post(const std::string& title, const std::string& message) {
        facade->SendNotice(ProjectUINoticeKey::ShowTrayNotification,
                           TrayNotificationData{title, message, ""});
    }
    std::shared_ptr<TrayNotificationBehaviour> Toast() {
        auto object = engine.Find("VeltraUI/Canvas/ModalPopupsOver/TrayNotification");
        return object ? object->GetComponent<TrayNotificationBehaviour>() : nullptr;
    }
    // The title term on screen now, or "" without a toast.
    std::string Title() {
        auto toast = Toast();
        auto term = toast ? toast->TxtTitle()->Object()->GetComponent<Platform::UI::Localize>()->Term()
                          : std::nullopt;
        return term.value_or("");
    }
    std::size_t Shows() const {
        std::size_t count = 0;
        for (const auto& shown : spy.On<UIComponentNotice>(UINoticeKey::ShowUIComponent))
            count += shown.Config == &UIComponentConfig::TrayNotification();
        return count;
    }
    std::size_t Hides() const {
        std::size_t count = 0;
        for (const auto* hidden :
             spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent))
            count += hidden == &UIComponentConfig::TrayNotification();
        return count;
    }
    // Steps until the title on screen changes; the game time it took.
    double RunWhileTitle(const std::string& title, double limit = 10) {
        const double start = engine.Time();
        while (Title() == title && engine.Time() - start < limit) engine.Step(kFrame);
        return engine.Time() - start;
    }
};

TEST_F(TrayNotificationTest, ThreeToastsShowInTurnEachForItsLifetime) {
    Post("First", "One");
    Post("Second", "Two");
    Post("Third", "Three");
    EXPECT_EQ(Shows(), 1u);  // the others wait for the first to go
    engine.Step(kFrame);
    ASSERT_TRUE(Toast());
    EXPECT_FLOAT_EQ(Toast()->Lifetime(), 3);
    EXPECT_EQ(Title(), "First");
    EXPECT_EQ(Toast()->TxtMessage()->Object()->GetComponent<Platform::UI::Localize>()->Term(),
              std::optional<std::string>("One"));
    std::vector<std::string> seen{"First"};
    for (const char* next : {"Second", "Third"}) {
        // The lifetime, then the slide out; the next one registers only after the removal.
        const double shown = RunWhileTitle(seen.back());
        EXPECT_NEAR(shown, 3.25, 0.11);
        EXPECT_EQ(Title(), next);
        seen.push_back(next);
    }
    RunWhileTitle("Third");
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(Shows(), 3u);
    EXPECT_EQ(Hides(), 3u);
    EXPECT_FALSE(IsShown(UIComponentConfig::TrayNotification()));
    EXPECT_THAT(Lines(), testing::Not(testing::Contains(testing::HasSubstr("already shown"))));
}

TEST_F(TrayNotificationTest, APostDuringAToastWaitsAndOtherComponentsNeverBringOne) {
    Post("First", "One");
    engine.Step(kFrame);
    Post("Second", "Two");
    EXPECT_EQ(Shows(), 1u);
    // Another component going away while a toast is queued brings no toast.
    facade->SendNotice(UINoticeKey::UIComponentHidden, static_cast<const Engine::UI::UIComponentConfigBase*>(
                                                           &UIComponentConfig::PendingScreen()));
    facade->SendNotice(ProjectUINoticeKey::TryShowTrayNotification);
    EXPECT_EQ(Shows(), 1u);
    EXPECT_EQ(Title(), "First");
    RunWhileTitle("First");
    EXPECT_EQ(Title(), "Second");
    EXPECT_EQ(Shows(), 2u);
}

TEST_F(TrayNotificationTest, TheCloseControlStopsTheLifetimeWait) {
    Post("First", "One");
    Post("Second", "Two");
    engine.StepFrames(10, kFrame);
    auto toast = Toast();
    ASSERT_TRUE(toast && toast->LifetimeRunning());
    engine.Find("VeltraUI/Canvas/ModalPopupsOver/TrayNotification/BtnClose")
        ->GetComponent<Platform::UI::Button>()
        ->Click();
    EXPECT_FALSE(toast->LifetimeRunning());
    EXPECT_EQ(Hides(), 1u);
    // The second toast gets its whole lifetime: no late close of the first one cuts it short.
    const double first = RunWhileTitle("First");
    EXPECT_NEAR(first, 0.25, 0.11);
    EXPECT_EQ(Title(), "Second");
    EXPECT_NEAR(RunWhileTitle("Second"), 3.25, 0.11);
    EXPECT_EQ(Hides(), 2u);
}

}  // namespace TrayNotificationTest

// The quit question the game UI asks on QuitGame.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/App/API/NoticeTracking.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/ProjectExtension.h"
#include "Project/UI/ProjectUIExtension.h"

#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <string>

namespace QuitQuestionTest {

using namespace Quillon::Patterns;
using Engine::App::ApplicationNoticeKey;

// Installs the game's UI extension on a bare facade, sends the quit notice and checks the question
// that results. The fixture builds the facade before a test and removes it afterwards, resetting
// shared utilities around it. The result is read in two places: the popup proxy must give the
// system message popup, and the UI state proxy must hold that popup's texts and the notice kept
// for its yes button.
class StandInFacade : public Facade {};

class QuitQuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Console::Reset();
        Engine::Utils::Log::ResetForTests();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        facade = Facade::NewCore<StandInFacade>();
    }
    void TearDown() override {
        Facade::RemoveCore<StandInFacade>();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
    }
    template <class T>
    void Install() {
        facade->InstallExtension(std::make_shared<T>());
    }

    std::shared_ptr<StandInFacade> facade;
};

TEST_F(QuitQuestionTest, TheQuitQuestionRemembersQuitForItsYesButton) {
    Install<Project::UI::ProjectUIExtension>();
    facade->SendNotice(Project::UI::ProjectUINoticeKey::QuitGame);
    auto popups =
        facade->RetrieveProxy<Engine::UI::PopupProxy>(Quillon::TypeKey::Of<Engine::UI::PopupProxy>());
    EXPECT_EQ(popups->GetFirstPopupOrDefault(true), &Project::UI::PopupConfig::SystemMessage());
    auto states =
        facade->RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    // The state is looked up by the address of the popup's configuration, the same object the
    // popup proxy returned above.
    const auto message =
        states->GetComponentState<Engine::UI::SystemMessageData>(&Project::UI::PopupConfig::SystemMessage());
    EXPECT_EQ(message.TitleTerm, std::optional<std::string>("Caution"));
    EXPECT_EQ(message.MessageTerm, std::optional<std::string>("QuitGame"));
    EXPECT_EQ(message.YesTerm, std::optional<std::string>("quit"));
    ASSERT_TRUE(message.YesNotice.has_value());
    // Quit is only stored in the message here, as the notice for the yes button, and it must carry
    // no body.
    EXPECT_TRUE(message.YesNotice->Key().Is(ApplicationNoticeKey::Quit));
    EXPECT_FALSE(message.YesNotice->Body().has_value());
}

}  // namespace QuitQuestionTest

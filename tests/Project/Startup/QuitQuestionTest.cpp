// The quit question the game UI asks on QuitGame.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/App/API/NoticeTracking.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Platform/Social/SocialNetwork.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/ProjectExtension.h"
#include "Project/UI/ProjectUIExtension.h"

#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace QuitQuestionTest {

using namespace Quillon::Patterns;
using Engine::App::ApplicationNoticeKey;
using Engine::UI::UINoticeKey;

class StandInFacade : public Facade {};

// Writes every notice it hears as a word.
class SpyMediator : public Mediator<int> {
public:
    std::vector<std::string> seen;

protected:
    void OnRegister() override {
        AddContextHandler("SettingsRequest", &SpyMediator::OnSettings);
        AddContextHandler("PlayerRequest", &SpyMediator::OnPlayer);
        AddContextHandler("GetClientVersionRequest", &SpyMediator::OnClientVersion);
        AddContextHandler(UINoticeKey::HideSplashScreen, &SpyMediator::OnHideSplash);
        AddContextHandler(Engine::LoadingProgress::LoadingNoticeKey::SetLoadingProgress,
                          &SpyMediator::OnProgress);
        AddContextHandler(Engine::ServerTime::TimeNoticeKey::StartTimer, &SpyMediator::OnStartTimer);
        AddContextHandler(UINoticeKey::ShowScene, &SpyMediator::OnShowScene);
        AddContextHandler(ApplicationNoticeKey::Authorize, &SpyMediator::OnAuthorize);
    }
    void OnSettings() { seen.push_back("SettingsRequest"); }
    void OnPlayer() { seen.push_back("PlayerRequest"); }
    void OnClientVersion() { seen.push_back("GetClientVersionRequest"); }
    void OnHideSplash(const bool&) { seen.push_back("HideSplashScreen"); }
    void OnProgress(const Engine::LoadingProgress::LoadingProgressNotice& notice) {
        std::ostringstream text;
        text << "Progress " << notice.Progress << "/" << notice.ProgressLimit;
        seen.push_back(text.str());
    }
    void OnStartTimer() { seen.push_back("StartTimer"); }
    void OnShowScene(const std::string& name) { seen.push_back("ShowScene " + name); }
    void OnAuthorize() { seen.push_back("Authorize"); }
};

class QuitQuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Console::Reset();
        Engine::Utils::Log::ResetForTests();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        social = std::make_shared<Platform::Social::StandInSocialNetworkSdk>();
        Platform::Social::SocialNetworkSlot::Set(social);
        facade = Facade::NewCore<StandInFacade>();
        spy = std::make_shared<SpyMediator>();
        facade->RegisterMediator(Quillon::TypeKey::Of<SpyMediator>(), spy);
    }
    void TearDown() override {
        Facade::RemoveCore<StandInFacade>();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        Platform::Social::SocialNetworkSlot::Reset();
    }
    template <class T>
    void Install() {
        facade->InstallExtension(std::make_shared<T>());
    }

    std::shared_ptr<Platform::Social::StandInSocialNetworkSdk> social;
    std::shared_ptr<StandInFacade> facade;
    std::shared_ptr<SpyMediator> spy;
};

TEST_F(QuitQuestionTest, TheQuitQuestionRemembersQuitForItsYesButton) {
    Install<Project::UI::ProjectUIExtension>();
    facade->SendNotice(Project::UI::ProjectUINoticeKey::QuitGame);
    auto popups =
        facade->RetrieveProxy<Engine::UI::PopupProxy>(Quillon::TypeKey::Of<Engine::UI::PopupProxy>());
    EXPECT_EQ(popups->GetFirstPopupOrDefault(true), &Project::UI::PopupConfig::SystemMessage());
    auto states =
        facade->RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    const auto message =
        states->GetComponentState<Engine::UI::SystemMessageData>(&Project::UI::PopupConfig::SystemMessage());
    EXPECT_EQ(message.TitleTerm, std::optional<std::string>("Caution"));
    EXPECT_EQ(message.MessageTerm, std::optional<std::string>("QuitGame"));
    EXPECT_EQ(message.YesTerm, std::optional<std::string>("quit"));
    ASSERT_TRUE(message.YesNotice.has_value());
    EXPECT_TRUE(message.YesNotice->Key().Is(ApplicationNoticeKey::Quit));
    EXPECT_FALSE(message.YesNotice->Body().has_value());
}

}  // namespace QuitQuestionTest

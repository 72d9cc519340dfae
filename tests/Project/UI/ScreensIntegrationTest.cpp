// The game against heathmoor-server: the start-up stops at the preloader's guest-or-connect
// choice until the player presses play as guest (scripted input through the hit test), then the
// lobby follows; in the lobby three toasts posted at once show in turn and a page opened by
// OpenUrl shows in the web view, each read from the UI's text picture (dump).
#include "Client/ClientRunner.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Localization/Localization.h"
#include "Platform/Storage/Folders.h"
#include "Platform/UI/Dump/Dump.h"
#include "Support/InProcessGame.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/TrayNotification/API/TrayNotificationData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/StandInSlots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <chrono>
#include <optional>
#include <sstream>

namespace ScreensIntegrationTest {

using TestSupport::InLobby;
using TestSupport::RunSeconds;
using TestSupport::RunUntil;
using testing::HasSubstr;
using testing::Not;
namespace json = boost::json;

class ScreensIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    ScreensIntegrationTest() : InProcessGameTest("screens-device") {}

    // How many game-server requests of this action the server has seen.
    std::size_t Seen(std::string_view action) {
        return TestSupport::CountOf(TestSupport::Only(Requests(), "game"), action);
    }
    std::string Dump(Platform::GameEngine& engine, const std::string& path) {
        auto object = engine.Find(path);
        return object ? Platform::UI::DumpTree(engine, object.get()) : std::string("<missing " + path + ">");
    }
};

TEST_F(ScreensIntegrationTest, TheStartUpWaitsForThePlayersChoiceAndTheLobbyShowsToastsAndAPage) {
    auto& engine = StartEngine();
    std::ostringstream out, err;
    auto scene = Client::BuildClientScene(engine, 0, {}, &out, &err);
    const std::string preloader = "VeltraUI/Canvas/Primary/Preloader";
    RunUntil(engine, [&] {
        auto button = engine.Find(std::string(Client::kPlayAsGuestPath));
        return button && button->IsActiveInHierarchy();
    });
    // Nothing goes on by itself.
    RunSeconds(engine, 2);
    const auto choice = Dump(engine, preloader);
    EXPECT_THAT(choice, HasSubstr("BtnPlayAsGuest"));
    EXPECT_THAT(choice, HasSubstr("text=\"PLAY AS GUEST\""));
    EXPECT_THAT(choice, Not(HasSubstr("ProgressBar")));
    EXPECT_FALSE(InLobby());
    EXPECT_EQ(Seen("getUserData"), 0u);

    auto player = engine.CreateObject("Player")->AddComponent<Client::ClientDriver>(0, Client::PlayAsGuest(),
                                                                                    &out, &err);
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby()) << err.str();
    EXPECT_GT(Seen("getUserData"), 0u);
    EXPECT_EQ(err.str(), "");

    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    ASSERT_TRUE(facade);
    using Project::TrayNotification::TrayNotificationData;
    for (const auto& [title, message] : {std::pair{"EmptyMessage", "EmptyMessageDescription"},
                                         std::pair{"IncorrectMail", "IncorrectMailDescription"},
                                         std::pair{"Message", "RequestSuccessfullySent"}})
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowTrayNotification,
                           TrayNotificationData{title, message, ""});
    const std::string toasts = "VeltraUI/Canvas/ModalPopupsOver";
    std::vector<std::string> titles;
    for (int i = 0; i < 3; ++i) {
        RunSeconds(engine, i == 0 ? 0.5 : 3.25);
        titles.push_back(Dump(engine, toasts));
    }
    EXPECT_THAT(titles[0], HasSubstr("TxtTitle"));
    EXPECT_THAT(titles[0], HasSubstr("text=\"Empty message\""));
    EXPECT_THAT(titles[1], HasSubstr("text=\"Incorrect email\""));
    EXPECT_THAT(titles[2], HasSubstr("text=\"Request sent successfully\""));
    RunSeconds(engine, 3.5);
    EXPECT_THAT(Dump(engine, toasts), Not(HasSubstr("TrayNotification")));

    facade->SendNotice(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl,
                       std::string("https://heathmoor.example/faq?session=s3cret"));
    RunSeconds(engine, 0.5);
    const auto page = Dump(engine, "VeltraUI/Canvas/Overall");
    EXPECT_THAT(page, HasSubstr("text=\"https://heathmoor.example/faq\""));
    EXPECT_THAT(page, Not(HasSubstr("s3cret")));
    // Back from another application after the page has finished: the web view closes.
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(true);
    RunSeconds(engine, 0.5);
    EXPECT_THAT(Dump(engine, "VeltraUI/Canvas/Overall"), Not(HasSubstr("WebView")));

    // None of the screens' terms is missing from the term files.
    auto terms = std::dynamic_pointer_cast<Platform::Localization::ResourceLocalizationComponent>(
        Platform::Localization::LocalizationSlot::Get());
    ASSERT_TRUE(terms);
    for (const char* term :
         {"GameTitle", "connectOffer", "PLAY_AS_GUEST", "CONNECT", "LOADING", "webPageNote"})
        EXPECT_EQ(terms->MissingTerms().count(term), 0u) << term;

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
    EXPECT_TRUE(engine.HasQuit());
    (void)player;
}

}  // namespace ScreensIntegrationTest

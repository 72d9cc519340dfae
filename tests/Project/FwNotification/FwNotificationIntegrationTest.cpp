// The framework notifications against heathmoor-server: an account given two notifications by the
// test control shows them one at a time after its data is reloaded; each CONTINUE reports the
// notification viewed, and the server drops it. The test presses the system message popup's
// CONTINUE while the popup heads the modal queue.
#include "Client/ClientRunner.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Project/InProcessGame.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/UI/API/UICatalogues.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/NoticeSpy.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <chrono>
#include <optional>

namespace FwNotificationIntegrationTest {

using Engine::UI::SystemMessageData;
using Engine::UI::UINoticeKey;
using InProcessGame::InLobby;
using InProcessGame::RunUntil;
using Project::UI::PopupConfig;
using SteadyClock = std::chrono::steady_clock;
namespace json = boost::json;

constexpr const char* kAccount = "notify-device|gst";

class FwNotificationIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        slots.emplace("notify-device");
        Project::Settings::SetGameServerOverride(Project::Settings::GameServerAddress{
            "http://", "127.0.0.1:" + std::to_string(server.Port()), "/"});
    }
    void TearDown() override {
        facade.reset();
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        scene.reset();
        engine.reset();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        Project::Settings::SetGameServerOverride(std::nullopt);
        slots.reset();
    }

    Platform::Http::HttpResult Control(Platform::Http::HttpRequest request) {
        return TestSupport::SendAndWait(controls, std::move(request));
    }
    void SetKeys(const json::object& keys) {
        Platform::Http::HttpRequest request;
        request.method = Platform::Http::HttpMethod::Post;
        request.url = server.BaseUrl() + "_test/account";
        request.form = Platform::Http::FormFields{{"id", kAccount}, {"keys", json::serialize(keys)}};
        const auto result = Control(std::move(request));
        ASSERT_EQ(result.statusCode, 200) << result.body;
    }
    // The ids of the account's notifications on the server.
    std::vector<std::string> ServerIds() {
        Platform::Http::HttpRequest request;
        request.url = server.BaseUrl() + "_test/account?id=notify-device%7Cgst";
        const json::value account = json::parse(Control(std::move(request)).body);
        std::vector<std::string> ids;
        for (const auto& [key, value] : account.at("userNotifications").as_object()) ids.emplace_back(key);
        return ids;
    }
    std::vector<std::string> Pushed() {
        std::vector<std::string> messages;
        for (const auto& m : spy.On<SystemMessageData>(UINoticeKey::PushSystemMessage))
            messages.push_back(m.MessageTerm.value_or(""));
        return messages;
    }
    void RunSeconds(double seconds) {
        auto facility = Engine::Http::WebRequestFacility::Shared();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (facility->InFlightCount() > 0)
                facility->Transport().WaitForActivity(std::chrono::milliseconds(16));
            engine->Step(1.0 / 60);
        }
    }
    // CONTINUE: the notice while the popup heads the modal queue, then the popup hides and goes.
    void PressContinue() {
        const auto* popup = static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::SystemMessage());
        auto popups =
            facade->RetrieveProxy<Engine::UI::PopupProxy>(Quillon::TypeKey::Of<Engine::UI::PopupProxy>());
        ASSERT_TRUE(popups);
        // Popups the start-up queued stand ahead of the message: the player closes each once.
        const Engine::UI::PopupConfigBase* closed = nullptr;
        RunUntil(*engine, [&] {
            const auto* head = popups->GetFirstPopupOrDefault(true);
            if (head && head != popup && head != closed) {
                closed = head;
                facade->SendNotice(UINoticeKey::HideUIComponent,
                                   static_cast<const Engine::UI::UIComponentConfigBase*>(head));
            }
            return head == popup;
        });
        ASSERT_EQ(popups->GetFirstPopupOrDefault(true), popup);
        // The message on show is the last one pushed.
        const auto pushed = spy.On<SystemMessageData>(UINoticeKey::PushSystemMessage);
        ASSERT_FALSE(pushed.empty());
        ASSERT_TRUE(pushed.back().YesNotice);
        const auto yes = *pushed.back().YesNotice;
        facade->SendNotice(yes.Key(), yes.Body());
        facade->SendNotice(UINoticeKey::HideUIComponent,
                           static_cast<const Engine::UI::UIComponentConfigBase*>(popup));
        // Its hide takes a few frames; its hidden notice may bring the next message into the queue
        // within the same send, so the test gives it a second of game time.
        RunSeconds(1.0);
    }

    TestSupport::NoticeSpy spy;
    std::optional<TestSupport::StandInSlots> slots;
    TestSupport::LocalServer server;
    Platform::Http::CurlHttpTransport controls;
    Platform::Storage::TemporaryFolderRoots folders;
    std::optional<Platform::GameEngine> engine;
    std::optional<Client::ClientScene> scene;
    std::shared_ptr<Project::ProjectFacade> facade;
};

TEST_F(FwNotificationIntegrationTest, NotificationsShowOneAtATimeAndEachContinueReportsItViewed) {
    engine.emplace();
    scene = Client::BuildClientScene(*engine, 0, Client::PlayAsGuest());
    RunUntil(*engine, InLobby);
    ASSERT_TRUE(InLobby());
    facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    ASSERT_TRUE(facade);
    EXPECT_TRUE(ServerIds().empty());
    spy.Bind<SystemMessageData>(*facade, UINoticeKey::PushSystemMessage);

    SetKeys({{"userNotifications",
              json::object{{"4", {{"id", 4}, {"code", 55}, {"params", "-1"}}},
                           {"9", {{"id", 9}, {"code", 50}, {"params", "3|0|10|credits"}}}}}});
    facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    RunUntil(*engine, [&] { return !Pushed().empty(); });
    ASSERT_EQ(Pushed(), std::vector<std::string>{"gratz_wp_coupon_own"});
    RunSeconds(0.5);
    EXPECT_EQ(Pushed().size(), 1u);

    PressContinue();
    RunUntil(*engine, [&] { return ServerIds().size() == 1; });
    EXPECT_EQ(ServerIds(), std::vector<std::string>{"9"});
    EXPECT_EQ(Pushed(),
              (std::vector<std::string>{"gratz_wp_coupon_own", "notifications_linkBonus_outdated"}));

    PressContinue();
    RunUntil(*engine, [&] { return ServerIds().empty(); });
    EXPECT_TRUE(ServerIds().empty());
    RunSeconds(0.5);
    EXPECT_EQ(Pushed().size(), 2u);
    auto player = facade->RetrieveProxy<Engine::Users::IPlayerProxy>(
        Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    ASSERT_TRUE(player);
    EXPECT_TRUE(!player->GetUserNotifications() || player->GetUserNotifications()->empty());
}

}  // namespace FwNotificationIntegrationTest

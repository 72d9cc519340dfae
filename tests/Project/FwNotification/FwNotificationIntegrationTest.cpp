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
#include "Support/InProcessGame.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/GameUI/API/UICatalogues.h"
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
using TestSupport::InLobby;
using TestSupport::RunUntil;
using Project::UI::PopupConfig;
using SteadyClock = std::chrono::steady_clock;
namespace json = boost::json;

constexpr const char* kAccount = "notify-device|gst";

class FwNotificationIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    FwNotificationIntegrationTest() : InProcessGameTest("notify-device") {}
    void TearDown() override {
        facade.reset();
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        scene.reset();
        engine.reset();
        InProcessGameTest::TearDown();
    }

    void SetKeys(const json::object& keys) {
        Post("_test/account", {{"id", kAccount}, {"keys", json::serialize(keys)}});
    }
    // The ids of the account's notifications on the server.
    std::vector<std::string> ServerIds() {
        const json::value account = json::parse(Control("_test/account?id=notify-device%7Cgst").body);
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
    void RunSeconds(double seconds) { TestSupport::RunSeconds(*engine, seconds); }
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

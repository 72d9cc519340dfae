// The status bar end to end: the client in-process against heathmoor-server on the virtual clock.
// A new account's lobby shows the bar filled from the account and the served level catalogue;
// the sound button's press shows its hint and its clicks reach the game server's
// "changeSoundLevel"; the tickets' "+" opens the shop at its tickets tab; a round's hall switches
// the bar to its choose-cards layout and its lobby button back; a bought card runs the tickets
// down. On a phone the lobby shows the phone bar and a game scene the phone game bar.
#include "Client/ClientRunner.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Platform/UI/Kit/AnimationKit.h"
#include "Platform/UI/Localize/Localize.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Support/InProcessGame.h"
#include "Support/ScreenDriver.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace StatusBarIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;
using Project::UI::UIComponentConfig;
namespace json = boost::json;

class StatusBarIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    StatusBarIntegrationTest() : ClientScreenTest("statusbar-device") {}
    static std::shared_ptr<Project::ProjectFacade> Game() {
        return Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    }
    static bool Installed(const Engine::UI::UIComponentConfigBase& config) {
        auto game = Game();
        return game && game->HasExtension(*config.ExtensionType());
    }
    bool ElementShown(const char* name) {
        auto element = Platform::UI::AnimationKit::Of(*engine).Find(name);
        return element && element->IsVisible() && element->Object()->IsActiveInHierarchy();
    }
    // The "level" fields of the server's "changeSoundLevel" requests so far.
    std::vector<std::string> SoundLevelsSent() {
        std::vector<std::string> levels;
        for (const auto& request : TestSupport::Only(Requests(), "", {"changeSoundLevel"}))
            levels.push_back(request.Field("level"));
        return levels;
    }
};

TEST_F(StatusBarIntegrationTest, TheLobbyBarSoundButtonShopAndLayoutsOnTheDesktopScreen) {
    StartToLobby(TestSupport::kDesktop);
    RunSeconds(2);  // the counters run for a second
    ASSERT_TRUE(Installed(UIComponentConfig::StatusBar()));
    auto player = Get<Engine::Users::IPlayerProxy>();
    ASSERT_TRUE(player);
    auto game = std::dynamic_pointer_cast<Project::Users::IProjectPlayerProxy>(player);
    ASSERT_TRUE(game);

    // 1. The bar as the new account fills it.
    const auto grouped = [](std::int32_t value) {
        std::string digits = std::to_string(value), out;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
            out += digits[i];
        }
        return out;
    };
    EXPECT_EQ(TextOf("VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/TxtCreditsCount"),
              grouped(player->GetCredits()));
    EXPECT_EQ(TextOf("VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/TxtBoostersCount"),
              grouped(game->GetBoosterCount()));
    EXPECT_EQ(TextOf("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnProfile/TxtUserName"),
              player->GetFirstName().value_or(""));
    EXPECT_EQ(TextOf("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnProfile/Star/TxtUserLevel"),
              std::to_string(player->GetLevel()));
    const auto level = Get<Engine::Levels::LevelListProxy>()->GetData(player->GetLevel());
    ASSERT_GT(level.RatingUpperLimit, level.RatingLowerLimit);  // served by the game data
    EXPECT_EQ(TextOf("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnProfile/UserProgressBar/TxtProgress"),
              std::to_string(player->GetRating() - level.RatingLowerLimit) + "/" +
                  std::to_string(level.RatingUpperLimit - level.RatingLowerLimit));
    // The desktop client is the phone build: the login button, and no full-screen button.
    EXPECT_TRUE(Active("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnLogin"));
    EXPECT_FALSE(Active("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnFullScreen"));
    // The new account has no messages; the badge counts the plain ones the player gets.
    EXPECT_FALSE(Active("VeltraUI/Canvas/AnimationsPrimary/StatusBar/CounterMessages"));
    // The server's reply replaces the messages whole, so they come through the inbox.
    for (const char* type : {"message", "gift", "message"})
        Post("_test/messages", {{"id", "statusbar-device|gst"}, {"message", json::serialize(json::object{{"type", type}})}});
    Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>()->SendNotice(std::string("GetMessagesRequest"));
    RunUntil(*engine, [&] { return player->GetMessages() && player->GetMessages()->size() == 3; });
    EXPECT_TRUE(Active("VeltraUI/Canvas/AnimationsPrimary/StatusBar/CounterMessages"));
    EXPECT_EQ(TextOf("VeltraUI/Canvas/AnimationsPrimary/StatusBar/CounterMessages/TxtCounterMessages"), "2");
    // The hourly timer has run: the collect button.
    EXPECT_TRUE(Active("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnCollectHourlyBonus"));
    EXPECT_EQ(TextOf("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnCollectHourlyBonus/Caption"), "COLLECT");

    // 2. The sound button: its press shows the hint of the state it leads to, its click turns the
    // sound off.
    Click("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnSound");
    RunUntil(*engine, [&] { return !SoundLevelsSent().empty(); });
    EXPECT_EQ(SoundLevelsSent(), std::vector<std::string>{"{\"sounds\":0,\"music\":0,\"voice\":0}"});
    ASSERT_TRUE(Installed(UIComponentConfig::Hint()));
    RunSeconds(0.5);
    auto hint = Find("VeltraUI/Canvas/ModalPopupsOver/Hint");
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->Find("TxtMessage")->GetComponent<Platform::UI::Localize>()->Term(), "soundOff_hint");
    EXPECT_EQ(TextOf("VeltraUI/Canvas/ModalPopupsOver/Hint/TxtMessage"), "Sound off");
    const auto hintRect = Platform::UI::RectOf(*hint)->WorldRect();
    const auto barRect =
        Platform::UI::RectOf(*Find("VeltraUI/Canvas/AnimationsPrimary/StatusBar"))->WorldRect();
    EXPECT_LT(hintRect.YMax(), barRect.y + 1);  // below the bar
    EXPECT_EQ(Find("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnSound")
                  ->GetComponent<Project::UI::HintAreaBehaviour>()
                  ->MessageTerm(),
              "soundOn_hint");
    RunSeconds(5);
    EXPECT_FALSE(Installed(UIComponentConfig::Hint()));
    Click("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnSound");
    RunUntil(*engine, [&] { return SoundLevelsSent().size() == 2; });
    ASSERT_EQ(SoundLevelsSent().size(), 2u);
    EXPECT_EQ(SoundLevelsSent()[1], "{\"sounds\":100,\"music\":100,\"voice\":100}");
    RunSeconds(6);  // the second hint goes

    // 3. The tickets' "+": the shop at its tickets tab, over its shade.
    Click("VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/BtnBuyCredits");
    RunSeconds(1);
    const auto& shop = Project::UI::TabbedPopupConfig::Shop();
    EXPECT_TRUE(Installed(shop));
    // The placeholder shop has no tabs yet: the tab it is to open is the one stored for it.
    EXPECT_EQ(Get<Engine::UI::UIStateProxy>()->GetNextTabName(&shop), "Tickets");
    EXPECT_TRUE(Installed(UIComponentConfig::ShadedScreen()) ||
                Installed(UIComponentConfig::ShadedScreenModal()));
    Game()->SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(&shop));
    RunSeconds(1);

    // 4. A hall's round: the choose-cards layout keeps the counters; the lobby button goes back.
    Game()->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    RunUntil(*engine, [&] {
        auto scenes = Get<Engine::UI::SceneProxy>();
        return scenes && scenes->CurrentScene() && scenes->CurrentScene()->Name() == "ChooseCards";
    });
    ASSERT_EQ(Get<Engine::UI::SceneProxy>()->CurrentScene()->Name(), "ChooseCards");
    RunSeconds(1);
    EXPECT_FALSE(ElementShown("StatusBarProfile"));
    EXPECT_TRUE(ElementShown("StatusBarLobby"));
    EXPECT_TRUE(ElementShown("StatusBarCounters"));
    Click("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnLobby");
    RunUntil(*engine, InLobby);
    EXPECT_TRUE(InLobby());
    RunSeconds(1);
    EXPECT_TRUE(ElementShown("StatusBarProfile"));
    EXPECT_FALSE(ElementShown("StatusBarLobby"));

    // Buying a card runs the tickets down to the new balance within the counters' second.
    Game()->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    RunSeconds(1);
    const std::int32_t before = player->GetCredits();
    Game()->SendNotice(Project::BingoGame::BingoGameNoticeKey::BuyCards, std::int32_t{1});
    RunUntil(*engine, [&] { return player->GetCredits() != before; });
    ASSERT_LT(player->GetCredits(), before);
    const std::string counter = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/TxtCreditsCount";
    RunSeconds(0.25);
    EXPECT_NE(TextOf(counter), grouped(player->GetCredits()));  // still running
    RunSeconds(0.8);
    EXPECT_EQ(TextOf(counter), grouped(player->GetCredits()));
}

TEST_F(StatusBarIntegrationTest, APhoneShowsThePhoneBarInTheLobbyAndThePhoneGameBarInAGame) {
    StartToLobby(TestSupport::ScreenSize{720, 1280, 320});
    RunSeconds(1);
    // The two main bars share their extension: the view tells them apart.
    EXPECT_TRUE(Find("VeltraUI/Canvas/PrimaryOver/StatusBarMobile"));
    EXPECT_FALSE(Find("VeltraUI/Canvas/AnimationsPrimary/StatusBar"));
    EXPECT_TRUE(Active("VeltraUI/Canvas/PrimaryOver/StatusBarMobile/BtnProfile"));
    EXPECT_FALSE(Active("VeltraUI/Canvas/PrimaryOver/StatusBarMobile/BtnFullScreen"));

    Game()->SendNotice(Engine::UI::UINoticeKey::ShowScene, std::string("Game"));
    RunUntil(*engine, [&] {
        auto scenes = Get<Engine::UI::SceneProxy>();
        return scenes && scenes->CurrentScene() && scenes->CurrentScene()->Name() == "Game";
    });
    RunSeconds(1);
    EXPECT_TRUE(Installed(UIComponentConfig::StatusBarMobileGame()));
    EXPECT_FALSE(Installed(UIComponentConfig::StatusBarMobile()));
    EXPECT_FALSE(Find("VeltraUI/Canvas/PrimaryOver/StatusBarMobile"));
}

}  // namespace StatusBarIntegrationTest

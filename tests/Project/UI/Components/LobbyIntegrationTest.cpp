// The lobby against heathmoor-server, on the virtual clock, pressed through the hit test as a
// player's clicks are: what the lobby shows after start-up, the gifts button of a guest, a full
// chest opened, the daily bonus taken and counted down, PLAY into the hall (and an updating round
// server), and the standings beside the card choice; on a desktop and on a phone screen.
#include "Client/ClientRunner.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Input/Input.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Support/InProcessGame.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanel.h"
#include "Project/UI/Impl/View/Components/LobbyPanels.h"
#include "Project/UI/Impl/View/Components/TournamentPanel.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/ShiftedClock.h"
#include "Support/NoticeSpy.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <chrono>
#include <memory>
#include <optional>

namespace LobbyIntegrationTest {

using Engine::UI::PopupConfigBase;
using Engine::UI::UINoticeKey;
using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;
using Project::UI::PopupConfig;
using SteadyClock = std::chrono::steady_clock;
namespace json = boost::json;

constexpr const char* kAccount = "lobby-device|gst";
constexpr std::int64_t kMonday = 1'798'416'000;  // a Monday, 00:00 UTC

class LobbyIntegrationTest : public TestSupport::InProcessGameTest,
                             public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    LobbyIntegrationTest() : InProcessGameTest("lobby-device") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        // The server stamps the bonuses it gives by its clock, its tournaments run on their own, and
        // the client counts down by the device's: all three are set to the same Monday morning.
        constexpr std::int64_t kNow = kMonday + 10 * 3600;
        const std::int64_t real = std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
        Post("_test/clock", {{"set", std::to_string(kNow)}});
        Post("_test/competitions/clock", {{"seconds", std::to_string(kNow - real)}});
        Platform::Clock::SetSource(std::make_shared<TestSupport::ShiftedClockSource>(kNow));
    }
    void TearDown() override {
        facade.reset();
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        scene.reset();
        engine.reset();
        InProcessGameTest::TearDown();
        Platform::Clock::ResetSource();
    }

    json::object Account() { return json::parse(Control("_test/account?id=lobby-device%7Cgst").body).as_object(); }
    // The server's requests of one action.
    std::vector<TestSupport::RecordedRequest> Asked(std::string_view action) {
        return TestSupport::Only(Requests(), "", {action});
    }

    void StartToLobby() {
        engine.emplace();
        Platform::UI::Screen::Of(*engine).SetSize(GetParam().first, GetParam().second);
        scene = Client::BuildClientScene(*engine, 0, Client::PlayAsGuest());
        RunUntil(*engine, InLobby);
        ASSERT_TRUE(InLobby());
        facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        ASSERT_TRUE(facade);
        spy.Bind<const PopupConfigBase*>(*facade, UINoticeKey::ShowPopup);
        spy.Bind<Engine::UI::SystemMessageData>(*facade, UINoticeKey::ShowSystemMessage);
        RunSeconds(2);
    }
    void RunSeconds(double seconds) { TestSupport::RunSeconds(*engine, seconds); }
    void Until(const std::function<bool()>& done) { RunUntil(*engine, done); }

    // The buttons panel of the screen's layout: an upright screen takes the phone's.
    std::string Buttons() const {
        return GetParam().first > GetParam().second ? "LobbyButtonsPanel" : "LobbyButtonsPanelMobile";
    }
    std::shared_ptr<Platform::SceneObject> Element(const std::string& path) const {
        auto found = Platform::UI::FindElement(*engine, "VeltraUI/Canvas/Primary/" + path).object;
        return found;
    }
    // A press and a release at the element's centre, through the hit test.
    void Click(const std::string& path) {
        auto object = Element(path);
        ASSERT_NE(object, nullptr) << path;
        const auto rect = Platform::UI::RectOf(*object)->WorldRect();
        auto& input = Platform::UI::InputSystem::Of(*engine);
        input.PointerDown(rect.Center());
        engine->Step(1.0 / 60);
        input.PointerUp(rect.Center());
        engine->Step(1.0 / 60);
    }
    std::string TextOf(const std::string& path) const {
        auto object = Element(path);
        return object ? object->GetComponent<Platform::UI::Text>()->Content() : "<missing>";
    }
    bool Active(const std::string& path) const {
        auto object = Element(path);
        return object && object->IsActiveInHierarchy();
    }
    std::vector<const PopupConfigBase*> Popups() const {
        return spy.On<const PopupConfigBase*>(UINoticeKey::ShowPopup);
    }
    bool PopupOpen(const PopupConfigBase* popup) const {
        return facade->HasExtension(*popup->ExtensionType());
    }
    // Closes every queued popup, as the player would.
    void CloseAllPopups() {
        auto popups = Get<Engine::UI::PopupProxy>();
        for (int round = 0; round < 10; ++round) {
            for (bool modal : {true, false})
                if (const auto* head = popups->GetFirstPopupOrDefault(modal))
                    facade->SendNotice(UINoticeKey::HideUIComponent,
                                       static_cast<const Engine::UI::UIComponentConfigBase*>(head));
            RunSeconds(0.5);
        }
    }
    // Asks the server for the player again, and runs until the server has had the request and the
    // game has read its reply.
    void UpdatePlayer() {
        const auto asked = [&] { return Asked("getUserData").size() + Asked("updateUserData").size(); };
        const auto before = asked();
        facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
        Until([&] { return asked() > before; });
        ASSERT_GT(asked(), before);
        TestSupport::RunUntilIdle(*engine);
    }

    TestSupport::NoticeSpy spy;
    std::optional<Platform::GameEngine> engine;
    std::optional<Client::ClientScene> scene;
    std::shared_ptr<Project::ProjectFacade> facade;
};

TEST_P(LobbyIntegrationTest, TheLobbyFromStartUpToTheHall) {
    StartToLobby();
    // 1. What the lobby shows.
    auto collection =
        Element("LobbyCollectionPanel")->GetComponent<Project::UI::LobbyCollectionPanelBehaviour>();
    ASSERT_NE(collection, nullptr);
    Until([&] { return collection->InactiveImage() != nullptr; });
    EXPECT_TRUE(collection->IsShown());
    EXPECT_EQ(TextOf("LobbyCollectionPanel/TxtProgress"), "0/24");
    EXPECT_EQ(TextOf("LobbyCollectionPanel/AwardContainer/TxtChestCounter"), "1");
    EXPECT_EQ(TextOf("LobbyCollectionPanel/AwardContainer/TxtTicketCounter"), "1000");
    EXPECT_NE(TextOf("LobbyCollectionPanel/TxtTimeLeft"), "");
    ASSERT_NE(collection->InactiveImage(), nullptr);
    EXPECT_NE(collection->InactiveImage()->GetComponent<Platform::UI::RawImage>()->Texture(), nullptr);
    for (const auto& star : collection->Stars()) EXPECT_LT(star->GetColor().r, 1);
    auto tournament =
        Element("LobbyTournamentPanel")->GetComponent<Project::UI::LobbyTournamentPanelBehaviour>();
    ASSERT_NE(tournament, nullptr);
    Until([&] {
        return tournament->Icon()->Texture() != nullptr && tournament->TimeRemains()->Content() != "00:00:00";
    });
    EXPECT_NE(tournament->Icon()->Texture(), nullptr);
    EXPECT_NE(tournament->TimeRemains()->Content(), "00:00:00");
    EXPECT_TRUE(Active(Buttons() + "/BtnMiniGames/CounterBonus"));
    EXPECT_EQ(TextOf(Buttons() + "/BtnMiniGames/CounterBonus/TxtCounterBonus"), "1");
    EXPECT_EQ(TextOf(Buttons() + "/BtnBingoChest/ChestProgressPanel/ChestProgressBar/TxtChestProgress"),
              "0/10");
    EXPECT_TRUE(Active(Buttons() + "/BtnQuests/QuestCounter"));
    EXPECT_FALSE(Active(Buttons() + "/BtnGifts/GiftCounter"));

    // 2. A guest's gifts button offers to connect.
    CloseAllPopups();
    spy.Clear();
    Click(Buttons() + "/BtnGifts");
    RunSeconds(1);
    EXPECT_EQ(Popups(), std::vector<const PopupConfigBase*>{&PopupConfig::BeSocial()});
    EXPECT_TRUE(PopupOpen(&PopupConfig::BeSocial()));
    CloseAllPopups();

    // 3. Twelve chest pieces: the chest opens into its popup, and two pieces are left.
    auto items = Account().at("items").as_object();
    items["31"] = {
        {"id", 31}, {"amount", 12}, {"code", "bingo_chest_piece"}, {"subcode", "chest"}, {"type", "chest"}};
    Post("_test/account", {{"id", kAccount}, {"keys", json::serialize(json::object{{"items", items}})}});
    UpdatePlayer();
    EXPECT_TRUE(Active(Buttons() + "/BtnBingoChest/ChestOpenText"));
    spy.Clear();
    Click(Buttons() + "/BtnBingoChest");
    Until([&] { return !Popups().empty(); });
    EXPECT_EQ(Asked("openChest").size(), 1u);
    EXPECT_EQ(Popups(), std::vector<const PopupConfigBase*>{&PopupConfig::BingoChestReward()});
    CloseAllPopups();
    UpdatePlayer();
    EXPECT_EQ(TextOf(Buttons() + "/BtnBingoChest/ChestProgressPanel/ChestProgressBar/TxtChestProgress"),
              "2/10");

    // 4. The daily bonus: the wheel, its spin, then the countdown and the whole seconds left.
    spy.Clear();
    Click(Buttons() + "/BtnMiniGames");
    RunSeconds(1);
    EXPECT_EQ(Popups(), std::vector<const PopupConfigBase*>{&PopupConfig::DailyWheel()});
    facade->SendNotice(Project::Bonus::BonusApiConfig::CollectDailyWheel().RequestNoticeKey());
    Until([&] { return !Asked("spinWheel").empty(); });
    RunSeconds(2);
    CloseAllPopups();
    EXPECT_TRUE(Active(Buttons() + "/BtnMiniGames/DailyBonusTimer"));
    EXPECT_NE(TextOf(Buttons() + "/BtnMiniGames/DailyBonusTimer/TxtDailyBonusTimer"), "");
    spy.Clear();
    Click(Buttons() + "/BtnMiniGames");
    const auto messages = spy.On<Engine::UI::SystemMessageData>(UINoticeKey::ShowSystemMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].MessageTerm, "COME_BACK_IN");
    const std::string left = messages[0].MessageParams->at("TIME");
    EXPECT_EQ(left.size(), 8u) << left;  // hh:mm:ss, no fraction
    EXPECT_EQ(left.find('.'), std::string::npos) << left;
    CloseAllPopups();

    // 5. PLAY asks about the player's round server and enters the hall.
    auto player = facade->RetrieveProxy<Engine::Users::IPlayerProxy>(
        Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    Click("LobbyTournamentPanel/BtnPlay");
    Until([&] { return Get<Engine::UI::SceneProxy>()->CurrentScene()->Name() == "ChooseCards"; });
    ASSERT_EQ(Asked("brokerState").size(), 1u);
    EXPECT_EQ(Asked("brokerState")[0].Field("brokerId"), std::to_string(player->GetBrokerId()));
    EXPECT_EQ(Get<Engine::UI::SceneProxy>()->CurrentScene()->Name(), "ChooseCards");

    // 6. The standings beside the card choice.
    facade->SendNotice(Project::Tournament::TournamentNoticeKey::LoadTournamentsWithUsers);
    auto standings = [&]() -> std::shared_ptr<Project::UI::TournamentPanelBehaviour> {
        const auto container = Engine::UI::SceneLayerConfig::Primary().Container();
        for (const auto& child : container->Children())
            if (auto view = child->GetComponent<Project::UI::TournamentPanelBehaviour>()) return view;
        return nullptr;
    };
    Until([&] { return standings() && standings()->GetPlayersContainer()->IsActiveSelf(); });
    ASSERT_NE(standings(), nullptr);
    EXPECT_TRUE(standings()->GetPlayersContainer()->IsActiveSelf());
    const auto rows = standings()->PlayerPanelBehaviours();
    ASSERT_EQ(rows.size(), 5u);
    // The served players' first names, as the other players' data brings them.
    RunSeconds(3);
    EXPECT_NE(rows[0]->Nickname()->Content(), "");
    EXPECT_NE(rows[0]->Nickname()->Content(), "Guest");
    EXPECT_EQ(rows[0]->Rank()->Content().front(), '#');

    // Back in the lobby, an updating round server opens the update popup and keeps the lobby.
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ExitToLobby);
    Until(InLobby);
    ASSERT_TRUE(InLobby());
    RunSeconds(1);
    Post("_test/broker/state", {{"brokerId", std::to_string(player->GetBrokerId())}, {"state", "updating"}});
    spy.Clear();
    Click("LobbyTournamentPanel/BtnPlay");
    Until([&] { return Asked("brokerState").size() == 2; });
    RunSeconds(2);
    EXPECT_EQ(Popups(), std::vector<const PopupConfigBase*>{&PopupConfig::UpdateGame()});
    EXPECT_TRUE(InLobby());
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyIntegrationTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(720, 1280)),
                         [](const auto& screen) {
                             return screen.param.first > screen.param.second ? "Desktop" : "Phone";
                         });

}  // namespace LobbyIntegrationTest

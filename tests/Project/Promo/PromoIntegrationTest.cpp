// The promotions against heathmoor-server serving all its definitions, on the virtual clock: the
// starter pack chosen at login and reported, its active window ticking from the server's history,
// its banner dropped every second once the window is over, and the card choice and a second
// lobby visit choosing again without it.
#include "Client/ClientRunner.h"
#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Promo/API/PromoTimeLeftNotice.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/Clock.h"
#include "Project/ProjectFacade.h"
#include "Project/Promo/API/ProjectPromoApiConfig.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Support/ClientProcess.h"
#include "Support/InProcessGame.h"
#include "Support/NoticeSpy.h"
#include "Support/RequestRecord.h"
#include "Support/ServerControl.h"
#include "Support/ShiftedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace PromoIntegrationTest {

using Engine::Promo::PromoNoticeKey;
using Engine::Promo::PromoTimeLeftNotice;
using TestSupport::InLobby;
using TestSupport::RunUntil;

class PromoIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    PromoIntegrationTest() : InProcessGameTest("promo-device") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        Platform::Clock::SetSource(deviceClock);
        Post("_test/promos", {{"preset", "all"}});
    }
    void TearDown() override {
        facade.reset();
        InProcessGameTest::TearDown();
        Platform::Clock::ResetSource();
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> codes;
        for (const auto& request : Requests())
            if (request.action == "promoForUserShowed") codes.push_back(request.Field("promoCode"));
        return codes;
    }
    bool HasHistory(const std::string& code) {
        auto player = facade->RetrieveProxy<Engine::Users::IPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        auto history = player->GetPromosHistory();
        return history && history->Find(code);
    }
    void RunSeconds(double seconds) { TestSupport::RunSeconds(engine, seconds); }

    std::shared_ptr<TestSupport::ShiftedClockSource> deviceClock = std::make_shared<TestSupport::ShiftedClockSource>();
    Platform::GameEngine& engine = StartEngine();
    std::shared_ptr<Project::ProjectFacade> facade;
    TestSupport::NoticeSpy spy;
};

TEST_F(PromoIntegrationTest, TheStarterPackIsShownAtLoginItsWindowRunsAndItsBannerGoesWhenItEnds) {
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    ASSERT_TRUE(facade);

    // 1. At login the starter pack is queued (its placeholder view) and reported with the key.
    const auto& starterPack = Project::UI::PopupConfig::StarterPackPromo();
    auto popups = facade->RetrieveProxy<Engine::UI::PopupProxy>(Quillon::TypeKey::Of<Engine::UI::PopupProxy>());
    RunUntil(engine, [&] { return !Shown().empty(); });
    ASSERT_EQ(Shown(), std::vector<std::string>{"exclusive_starter_pack"});
    const auto requests = Requests();
    const auto showed = std::find_if(requests.begin(), requests.end(),
                                     [](const auto& r) { return r.action == "promoForUserShowed"; });
    EXPECT_NE(showed->Field("ak"), "<missing>");
    EXPECT_FALSE(showed->Field("ak").empty());
    EXPECT_TRUE(popups->ContainsPopup(&starterPack) ||
                facade->HasExtension(*starterPack.ExtensionType()));

    // 2. The server's history opens the window: TimeLeftChanged every second, counting down.
    RunUntil(engine, [&] { return HasHistory("exclusive_starter_pack"); });
    ASSERT_TRUE(HasHistory("exclusive_starter_pack"));
    spy.Bind<PromoTimeLeftNotice>(*facade, PromoNoticeKey::TimeLeftChanged);
    spy.Bind<Engine::Promo::PromoData>(*facade, Engine::EventCenter::EventCenterNoticeKey::RemoveBanner);
    spy.Bind<std::string>(*facade, PromoNoticeKey::UpdatePromos);
    // Game time runs faster than the wall clock here: the device clock is moved along by hand.
    for (int second = 0; second < 4; ++second) {
        deviceClock->Advance(std::chrono::seconds(1));
        RunSeconds(1);
    }
    std::vector<double> left;
    for (const auto& tick : spy.On<PromoTimeLeftNotice>(PromoNoticeKey::TimeLeftChanged))
        if (tick.PromoCode == "exclusive_starter_pack") left.push_back(tick.TimeLeft.TotalSeconds());
    ASSERT_GE(left.size(), 3u);
    EXPECT_LE(left.front(), 3600);
    EXPECT_GT(left.back(), 3500);
    for (std::size_t i = 1; i < left.size(); ++i) EXPECT_NEAR(left[i - 1] - left[i], 1.0, 0.2);

    // 3. The card choice asks at "choose_cards"; back in the lobby within 15 minutes the starter pack
    //    is not chosen again.
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    RunUntil(engine, [&] { return TestSupport::SceneIs("ChooseCards"); });
    ASSERT_TRUE(TestSupport::SceneIs("ChooseCards"));
    RunSeconds(0.5);
    facade->SendNotice(Engine::UI::UINoticeKey::ShowScene, std::string("Lobby"));
    RunUntil(engine, InLobby);
    RunSeconds(1);
    const auto places = spy.On<std::string>(PromoNoticeKey::UpdatePromos);
    EXPECT_EQ(places, (std::vector<std::string>{"choose_cards", "lobby"}));
    TestSupport::RunUntilIdle(engine);
    const auto shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "exclusive_starter_pack"), 1);

    // 4. The shop's check: the first-time buyer offer is for a new guest until the first purchase.
    auto firstTimeBuyer = [&] {
        auto query = std::make_shared<Engine::Promo::PromoConditionNotice>();
        query->PromoCode = "first_time_buyer_special";
        query->CheckConditionsMask = 1247;
        facade->SendNotice(PromoNoticeKey::CheckPromoConditions, query);
        return query->ConditionsMask;
    };
    EXPECT_EQ(firstTimeBuyer(), 1247);
    Post("_test/account", {{"id", "promo-device|gst"}, {"keys", R"({"payerStatus":"active_payer"})"}});
    facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    RunUntil(engine, [&] { return firstTimeBuyer() != 1247; });
    EXPECT_EQ(firstTimeBuyer(), 1247 & ~Engine::Promo::PromoCondition::Audience);

    // 5. Past the window on both clocks: RemoveBanner of the starter pack every second.
    spy.Clear();
    deviceClock->Advance(std::chrono::seconds(3700));
    Post("_test/clock", {{"advance", "3700"}});
    RunSeconds(3.5);
    std::size_t removed = 0;
    for (const auto& promo : spy.On<Engine::Promo::PromoData>(Engine::EventCenter::EventCenterNoticeKey::RemoveBanner))
        if (promo.Code == "exclusive_starter_pack") ++removed;
    EXPECT_GE(removed, 3u);
    for (const auto& tick : spy.On<PromoTimeLeftNotice>(PromoNoticeKey::TimeLeftChanged))
        EXPECT_NE(tick.PromoCode, "exclusive_starter_pack");

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
    EXPECT_TRUE(engine.HasQuit());
}

// The bonus calls against the server: the hot deal only after a purchase and once, the return
// bonus while it is due, each refreshing the player.
TEST_F(PromoIntegrationTest, TheBonusCallsGrantWhatTheServerHoldsDueAndRefreshThePlayer) {
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    ASSERT_TRUE(facade);
    TestSupport::RunUntilIdle(engine);
    auto player = facade->RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    using Api = Project::Promo::ProjectPromoApiConfig;
    auto call = [&](const Engine::Http::ApiConfigBase& config, const char* action) {
        const std::size_t before = TestSupport::CountOf(Requests(), action);
        facade->SendNotice(config.RequestNoticeKey());
        RunUntil(engine, [&] { return TestSupport::CountOf(Requests(), action) > before; });
        TestSupport::RunUntilIdle(engine);
        RunSeconds(0.5);
        TestSupport::RunUntilIdle(engine);
    };
    spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
    auto refreshes = [&] { return spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size(); };

    const auto credits = player->GetCredits();
    std::size_t refreshed = refreshes();
    // No purchase: "false", which refreshes the player all the same (a retry answers so too).
    call(Api::CollectHotDealAward(), "rewards_first_buy");
    EXPECT_EQ(refreshes(), refreshed + 1);
    EXPECT_EQ(player->GetCredits(), credits);
    refreshed = refreshes();
    Post("_test/account", {{"id", "promo-device|gst"}, {"keys", R"({"payerInfo":{"cnt":1}})"}});
    call(Api::CollectHotDealAward(), "rewards_first_buy");
    RunUntil(engine, [&] { return player->GetCredits() != credits; });
    EXPECT_EQ(refreshes(), refreshed + 1);
    EXPECT_EQ(player->GetCredits(), credits + 11);
    refreshed = refreshes();
    call(Api::CollectHotDealAward(), "rewards_first_buy");  // once only
    EXPECT_EQ(player->GetCredits(), credits + 11);
    refreshed = refreshes();

    Post("_test/account", {{"id", "promo-device|gst"}, {"keys", R"({"needShowReturnPromo":1})"}});
    call(Api::CollectReturnPromoAward(), "promoReturn");
    const auto requests = Requests();
    const auto completed = std::find_if(requests.begin(), requests.end(), [](const auto& r) {
        return r.action == "promoForUserCompleted" && r.Field("promoCode") == "return";
    });
    EXPECT_NE(completed, requests.end());
    EXPECT_EQ(refreshes(), refreshed + 1);

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
}

// A bonus whose reply is lost after the server granted it: the queue's retry answers "false", the
// player is refreshed and shows the first try's grant, and the return is reported completed once
// the refreshed player shows its flag clear.
TEST_F(PromoIntegrationTest, ABonusWhoseReplyWasLostIsShownByTheRefreshedPlayer) {
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    ASSERT_TRUE(facade);
    TestSupport::RunUntilIdle(engine);
    auto player = facade->RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    auto game = facade->RetrieveProxy<Project::Users::IProjectPlayerProxy>(
        Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    ASSERT_TRUE(player && game);
    Post("_test/account",
         {{"id", "promo-device|gst"}, {"keys", R"({"payerInfo":{"cnt":1},"needShowReturnPromo":1})"}});
    facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    RunUntil(engine, [&] { return game->GetNeedShowReturnPromo(); });
    ASSERT_TRUE(game->GetNeedShowReturnPromo());
    TestSupport::RunUntilIdle(engine);
    const auto credits = player->GetCredits();
    auto returnCompletions = [&] {
        const auto requests = Requests();
        return std::count_if(requests.begin(), requests.end(), [](const auto& r) {
            return r.action == "promoForUserCompleted" && r.Field("promoCode") == "return";
        });
    };
    using Api = Project::Promo::ProjectPromoApiConfig;
    struct Case {
        const Engine::Http::ApiConfigBase& call;
        const char* action;
        std::function<bool()> granted;
    };
    for (const Case& c : {Case{Api::CollectHotDealAward(), "rewards_first_buy",
                               [&] { return player->GetCredits() == credits + 11; }},
                          Case{Api::CollectReturnPromoAward(), "promoReturn", [&] {
                                   return !game->GetNeedShowReturnPromo() && returnCompletions() == 1;
                               }}}) {
        SCOPED_TRACE(c.action);
        Post("_test/fault", {{"action", c.action}, {"drop", "1"}, {"handled", "1"}});
        facade->SendNotice(c.call.RequestNoticeKey());
        RunUntil(engine, [&] { return TestSupport::CountOf(Requests(), c.action) >= 2 && c.granted(); });
        EXPECT_EQ(TestSupport::CountOf(Requests(), c.action), 2u) << "the lost try and its retry";
        EXPECT_TRUE(c.granted());
        TestSupport::RunUntilIdle(engine);
        RunSeconds(0.5);
        TestSupport::RunUntilIdle(engine);
    }
    EXPECT_EQ(returnCompletions(), 1);

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
}

// The client as its own program: the pushed starter pack stands in the popups' layer.
TEST_F(PromoIntegrationTest, ASpawnedClientQueuesTheStarterPackAtLogin) {
    const std::filesystem::path root = folders.Base() / "spawned";
    std::filesystem::create_directories(root);
    std::ofstream(root / "script.txt")
        << TestSupport::GuestStart()
        << "await VeltraUI/Canvas/Primary/LobbyTournamentPanel/BtnPlay 40\nwait 2\n"
        << "dump VeltraUI/Canvas/Popups\nquit\n";
    const auto run = TestSupport::RunClient(
        {"--game-server", server.BaseUrl(), "--data-dir", (root / "data").string(), "--cache-dir",
         (root / "cache").string(), "--input", (root / "script.txt").string(), "--fast", "--headless", "--seconds",
         "120"},
        root / "log.txt");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.out.find("StarterPackPromo"), std::string::npos) << run.out;
    std::vector<TestSupport::RecordedRequest> showed;
    for (const auto& request : Requests())
        if (request.action == "promoForUserShowed") showed.push_back(request);
    ASSERT_EQ(showed.size(), 1u);
    EXPECT_EQ(showed[0].Field("promoCode"), "exclusive_starter_pack");
    EXPECT_NE(showed[0].Field("ak"), "<missing>");
}

// The lobby's event banners as its own program shows them: three promotions placed nowhere (so the
// choice queues no popup) pass the banner check and rotate every 15 seconds, and a tap runs the
// shown one: the hot deal opens its popup and reports the showing, the fan page opens the
// community link and reports nothing.
TEST_F(PromoIntegrationTest, ASpawnedClientRotatesTheBannersAndATapRunsTheShownPromotion) {
    auto definition = [](const std::string& code, const std::string& banner, const std::string& type) {
        return "\"" + code + "\":{\"id\":1,\"code\":\"" + code + "\",\"type\":\"" + type +
               "\",\"place_to_show\":\"nowhere\",\"priority\":10,\"audienceExpression\":\"all\","
               "\"weekdays\":\"all\",\"show_period\":24,\"max_complete_count\":-1,\"active_interval\":0,"
               "\"event_banner\":\"" + banner + "\",\"levels_interval\":\"[1,~]\",\"days_after_install\":\"[0,~]\"}";
    };
    Post("_test/promos",
         {{"promos", "{" + definition("rewards_collect_first_buy", "Promos_banner_HotDeal", "bonus") + "," +
                         definition("exclusive_starter_pack", "Promos_banner_ExclusiveStarterPack", "purchase") + "," +
                         definition("community", "Promos_banner_FanPage", "link") + "}"}});
    const std::filesystem::path root = folders.Base() / "banners";
    std::filesystem::create_directories(root);
    std::ofstream(root / "script.txt")
        << TestSupport::GuestStart()
        << "await BtnEvent 40\nwait 1\ndump BtnEvent\n"
        << "wait 15\ndump BtnEvent\nwait 15\ndump BtnEvent\nwait 15\ndump BtnEvent\n"
        << "click BtnEvent\nwait 2\ndump VeltraUI/Canvas/Popups\nback\n"  // the hot deal, first again
        << "wait 29\nclick BtnEvent\nwait 1\nquit\n";                       // the fan page
    const auto run = TestSupport::RunClient(
        {"--game-server", server.BaseUrl(), "--data-dir", (root / "data").string(), "--cache-dir",
         (root / "cache").string(), "--input", (root / "script.txt").string(), "--fast", "--headless", "--seconds",
         "180", "--log-console"},
        root / "log.txt");
    ASSERT_EQ(run.status, 0) << run.log;
    std::vector<std::string> banners;
    for (std::size_t at = run.out.find("Banner rect="); at != std::string::npos;
         at = run.out.find("Banner rect=", at + 1)) {
        const std::size_t start = run.out.rfind(' ', at) + 1;
        banners.push_back(run.out.substr(start, at + 6 - start));
    }
    EXPECT_EQ(banners, (std::vector<std::string>{"HotDealBanner", "ExclusiveStarterPackBanner", "FanPageBanner",
                                                 "HotDealBanner"}))
        << run.out;
    EXPECT_NE(run.out.find("HotDealPromo"), std::string::npos) << run.out;
    // The stand-in says where the tap leads (the build poses as an Android phone, so a web address
    // opens in the in-app web view).
    EXPECT_NE(run.log.find("Opening " + server.BaseUrl() + "content/community/ in the web view"), std::string::npos)
        << run.log;
    std::vector<std::string> showed;
    for (const auto& request : Requests())
        if (request.action == "promoForUserShowed") showed.push_back(request.Field("promoCode"));
    EXPECT_EQ(showed, std::vector<std::string>{"rewards_collect_first_buy"});
}

}  // namespace PromoIntegrationTest

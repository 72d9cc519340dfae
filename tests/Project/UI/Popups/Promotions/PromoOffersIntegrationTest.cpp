// The more games, out of tickets, new quests, buy boosters, hump day and play mobile popups end to
// end: the client in-process against heathmoor-server, each promotion served alone. The served
// promotions ask for a level and days since install a new guest has not reached, so a first start
// makes the guest, the test raises its account while the client is stopped (the client writes its
// view of the player back at start), and the second start on the same folders meets the offer.
// Clicks go through the hit test as the scripted input's do.
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/IBillingProxy.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Platform/Store/Store.h"
#include "Platform/WebView/WebView.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Popups/Promotions/Behaviours/OfferPromoBehaviours.h"
#include "Support/NoticeSpy.h"
#include "Support/ScreenDriver.h"
#include "Support/ShiftedClock.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace PromoOffersIntegrationTest {

constexpr const char* kDevice = "promo-offers-device";
const std::string kPopups = "VeltraUI/Canvas/Popups/";
const std::string kMoreGames = kPopups + "MoreGamesPromo/Window/";
const std::string kOutOfTickets = kPopups + "OutOfTickets/Window/";
const std::string kShop = kPopups + "Shop/";

class PromoOffersIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    PromoOffersIntegrationTest() : ClientScreenTest(kDevice) {}
    void TearDown() override {
        ClientScreenTest::TearDown();
        Platform::Store::StoreSlot::Reset();  // the store goes with the device's session
        Platform::Clock::ResetSource();
    }

    // A first start makes the guest; `keys` (JSON) then go into its account while no client runs,
    // and the second start meets what the promotion asks for.
    void StartAs(const std::string& keys) {
        StartToLobby();
        StopClient();
        Post("_test/account", {{"id", std::string(kDevice) + "|gst"}, {"keys", keys}});
        StartToLobby();
    }
    // The "lobby" offers come when the player returns to the lobby, not with the first one.
    void ToTheCardsAndBack() {
        ToTheCards();
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ExitToLobby);
        Until(TestSupport::InLobby);
        ASSERT_TRUE(TestSupport::InLobby());
    }
    void ToTheCards() {
        Click("VeltraUI/Canvas/Primary/LobbyTournamentPanel/BtnPlay");
        Until([] { return TestSupport::SceneIs("ChooseCards"); });
        ASSERT_TRUE(TestSupport::SceneIs("ChooseCards"));
    }
    std::vector<std::string> Reported(const std::string& action) {
        std::vector<std::string> codes;
        for (const auto& request : Requests())
            if (request.action == action) codes.push_back(request.Field("promoCode"));
        return codes;
    }
    bool Completed(const std::string& code) {
        const auto codes = Reported("promoForUserCompleted");
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
    std::vector<std::string> Opened() {
        auto opener = std::dynamic_pointer_cast<Platform::WebView::StandInUrlOpener>(
            Platform::WebView::UrlOpenerSlot::Get());
        return opener ? opener->OpenedUrls() : std::vector<std::string>{};
    }
};

TEST_F(PromoOffersIntegrationTest, MoreGamesShowsTheKnownIconsAndItsFirstBannerOpensItsGameAndCompletes) {
    const std::string base = server.BaseUrl();
    const std::string banners = "[{\\\"banner\\\":\\\"moor_solitaire.png\\\",\\\"url\\\":\\\"" + base +
                                "solitaire\\\"},{\\\"banner\\\":\\\"moor_farm.png\\\",\\\"url\\\":\\\"" + base +
                                "farm\\\"},{\\\"banner\\\":\\\"moor_unknown.png\\\",\\\"url\\\":\\\"" + base + "x\\\"}]";
    Post("_test/promos",
         {{"promos", R"({"more_games": {"id": 3, "code": "more_games", "type": "link", "place_to_show": "lobby",
             "priority": 15, "audienceExpression": "all", "weekdays": "all", "show_period": 72,
             "max_complete_count": 1, "active_interval": -1, "levels_interval": "[5,~]",
             "days_after_install": "[1,~]", "custom_settings": "{\"banners\":)" +
                         banners + R"(}"}})"}});
    StartAs(R"({"level": 5, "daysAfterInstall": 1})");
    ToTheCardsAndBack();
    Until([&] { return Clickable(kMoreGames + "BtnMoreGamesClose"); });
    ASSERT_TRUE(Clickable(kMoreGames + "BtnMoreGamesClose"));
    TestSupport::RunUntilIdle(*engine);
    RunSeconds(1);

    std::size_t icons = 0;
    for (const auto& request : Requests())
        if (request.server == "content" && request.path.find("crossbanner") != std::string::npos) ++icons;
    EXPECT_EQ(icons, 2u);
    auto root = Find(kMoreGames + "Banners");
    ASSERT_TRUE(root);
    std::vector<bool> shown;
    for (const auto& child : root->Children())
        if (auto banner = child->GetComponent<Project::UI::MoreGamesItemElementBehaviour>())
            shown.push_back(banner->HasIcon());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
    Shot("more-games-served");

    Click(kMoreGames + "Banners/MoreGamesItemElement/BtnPlay");
    Until([&] { return Completed("more_games") && !Active(kPopups + "MoreGamesPromo"); });
    EXPECT_TRUE(Completed("more_games"));
    EXPECT_FALSE(Active(kPopups + "MoreGamesPromo"));
    // The platform opener takes it on this mobile build ("Opening ..." on the console).
    EXPECT_EQ(Opened(), std::vector<std::string>{base + "solitaire"});
}

TEST_F(PromoOffersIntegrationTest, OutOfTicketsWaitsBehindTheShopAndItsPlayBuysTheAffordableCards) {
    // Two cards at the first hall's price and bet, not four; a played bingo keeps the tutorial away.
    StartAs(R"({"credits": 5, "bingoCount": 1})");
    ToTheCards();
    Click("BtnCard4");
    const std::string play = kOutOfTickets + "PlaySlot/BtnOutOfTicketsPlay";
    Until([&] { return Clickable(play); });
    ASSERT_TRUE(Clickable(play));
    const std::string count = TextOf(kOutOfTickets + "PlaySlot/TxtCardsCount");
    EXPECT_EQ(count, "2");
    EXPECT_TRUE(Active(kOutOfTickets + "PlaySlot/Card1"));
    EXPECT_FALSE(Active(kOutOfTickets + "PlaySlot/Card2"));

    // The shop opens at its tickets in front; the offer waits behind it, queued with its count,
    // and comes back when the shop closes.
    Click(kOutOfTickets + "ShopSlot/BtnOutOfTicketsShop");
    Until([&] { return Clickable(kShop + "BtnClose") && Active(kShop + "ShopTicketsTab"); });
    EXPECT_TRUE(Active(kShop + "ShopTicketsTab"));
    EXPECT_FALSE(Clickable(play));
    RunSeconds(1);
    Shot("out-of-tickets-shop");
    auto queue = TestSupport::Get<Engine::UI::PopupProxy>();
    ASSERT_TRUE(queue);
    EXPECT_TRUE(queue->PopupExists(Project::UI::PopupConfig::OutOfTickets().AsPopup()));
    Click(kShop + "BtnClose");
    Until([&] { return !Active(kPopups + "Shop") && Clickable(play); });
    ASSERT_TRUE(Clickable(play));
    EXPECT_EQ(TextOf(kOutOfTickets + "PlaySlot/TxtCardsCount"), count);
    RunSeconds(1);  // the picture after the popup's opening animation
    Shot("out-of-tickets-back");
    EXPECT_EQ(TestSupport::CountOf(Requests(), "getCards"), 0u);

    Click(play);
    auto cards = [&] { return TestSupport::Only(Requests(), "", {"getCards"}); };
    Until([&] { return !Active(kPopups + "OutOfTickets") && !cards().empty(); });
    EXPECT_FALSE(Active(kPopups + "OutOfTickets"));
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(cards()[0].Field("cardsCount"), count);
}

TEST_F(PromoOffersIntegrationTest, NewQuestsCountsTheServedQuestsAndGetStartedOpensThemAndCompletes) {
    Post("_test/promos", {{"preset", "new_quests_available"}});
    StartAs(R"({"level": 2})");
    ToTheCards();
    const std::string window = kPopups + "NewQuestsPromo/Window/";
    Until([&] { return Clickable(window + "BtnNewQuestsGetStarted"); });
    ASSERT_TRUE(Clickable(window + "BtnNewQuestsGetStarted"));
    // A new guest has no quest records: every allowed quest is new.
    auto query = std::make_shared<Project::Quests::QuestConditionNotice>();
    facade->SendNotice(Project::Quests::QuestNoticeKey::CheckQuestConditions, query);
    ASSERT_FALSE(query->AllowedList.empty());
    EXPECT_EQ(TextOf(window + "Counter/TxtCounter"), std::to_string(query->AllowedList.size()));

    Click(window + "BtnNewQuestsGetStarted");
    Until([&] { return Completed("new_quests_available") && Active(kPopups + "AvailableQuests"); });
    EXPECT_TRUE(Completed("new_quests_available"));
    EXPECT_TRUE(Active(kPopups + "AvailableQuests"));
    EXPECT_FALSE(Active(kPopups + "NewQuestsPromo"));
}

TEST_F(PromoOffersIntegrationTest, BuyBoostersRefillBringsTheShopAtTheBoosters) {
    Post("_test/promos", {{"preset", "buy_boosters"}});
    StartAs(R"({"level": 3})");
    ToTheCards();
    const std::string refill = kPopups + "BuyBoostersPromo/Window/BtnBuyBoostersRefill";
    Click(refill);
    Until([&] { return Active(kShop + "ShopBoostersTab") && !Active(kPopups + "BuyBoostersPromo"); });
    EXPECT_TRUE(Active(kShop + "ShopBoostersTab"));
    EXPECT_FALSE(Active(kPopups + "BuyBoostersPromo"));
    EXPECT_THAT(Reported("promoForUserShowed"), ::testing::Contains("buy_boosters"));
}

TEST_F(PromoOffersIntegrationTest, AHumpDayBuyPaysThroughTheStoreAndCompletesTheSale) {
    Post("_test/promos", {{"preset", "hump_day_sale"}});
    // A Wednesday, the sale's day, on both clocks.
    constexpr std::int64_t kWednesday = 1798632000;
    Platform::Clock::SetSource(std::make_shared<TestSupport::ShiftedClockSource>(kWednesday));
    Post("_test/clock", {{"set", std::to_string(kWednesday)}});
    StartAs(R"({"level": 3})");
    TestSupport::NoticeSpy spy;
    spy.Bind<Engine::Billing::PurchaseDataPtr>(*facade, Engine::Billing::BillingNoticeKey::PurchaseResult);
    auto billing = TestSupport::Get<Engine::Billing::IBillingProxy>();
    Until([&] { return billing && billing->IsReady(); });
    ASSERT_TRUE(billing && billing->IsReady());
    ToTheCardsAndBack();
    const std::string window = kPopups + "HumpDaySalePromo/Window/";
    Until([&] { return Clickable(window + "Slot0/BtnHumpDayBuy0"); });
    RunSeconds(1);
    Shot("hump-day-served");
    Click(window + "Slot0/BtnHumpDayBuy0");
    Until([&] { return !spy.On<Engine::Billing::PurchaseDataPtr>(Engine::Billing::BillingNoticeKey::PurchaseResult).empty(); });
    const auto results = spy.On<Engine::Billing::PurchaseDataPtr>(Engine::Billing::BillingNoticeKey::PurchaseResult);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->Status, "completed");
    EXPECT_EQ(TestSupport::Only(Requests(), "store", {"purchase"}).size(), 1u);
    Until([&] { return Completed("hump_day_sale") && !Active(kPopups + "HumpDaySalePromo"); });
    EXPECT_TRUE(Completed("hump_day_sale"));
    EXPECT_FALSE(Active(kPopups + "HumpDaySalePromo"));
}

TEST_F(PromoOffersIntegrationTest, PlayMobileOpensTheServedStorePageAndCompletes) {
    Post("_test/promos", {{"preset", "play_mobile"}});
    StartAs(R"({"level": 5, "daysAfterInstall": 2})");
    TestSupport::NoticeSpy spy;
    spy.Bind<std::string>(*facade, Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl);
    ToTheCardsAndBack();
    Click(kPopups + "PlayMobilePromo/Window/Stores/android");
    Until([&] { return Completed("play_mobile") && !Active(kPopups + "PlayMobilePromo"); });
    EXPECT_TRUE(Completed("play_mobile"));
    EXPECT_FALSE(Active(kPopups + "PlayMobilePromo"));
    // The checked address goes to the game's opener (the web view or the platform's, as the build decides).
    EXPECT_EQ(spy.On<std::string>(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=example.heathmoor"});
}

}  // namespace PromoOffersIntegrationTest

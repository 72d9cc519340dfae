// The promotion popups by scripted input in a spawned client against heathmoor-server, each
// promotion served alone: rate us at login opens the store page and remembers the version, so a
// second run on the same folders stays quiet; the limited time bundle counts its window down and
// hides itself when the window is over; a returning guest's OK collects the return gift once; the
// hot deal leads to the shop's tickets and collects its bonus once after the first purchase; the
// starter pack and a get boosters card buy through the store, and get boosters closes itself once
// the boosters have arrived.
#include "Support/SpawnedClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace PromotionPopupsIntegrationTest {

using ::testing::HasSubstr;

const std::string kPopups = "VeltraUI/Canvas/Popups/";

class PromotionPopupsIntegrationTest : public TestSupport::SpawnedClientTest {
protected:
    PromotionPopupsIntegrationTest() : SpawnedClientTest("promo-popups") {}

    // Serves only `code`, shown at login to every new guest, with `extra` members (JSON) added.
    void ServeAlone(const std::string& code, const std::string& extra) {
        PostOk("_test/promos",
               {{"promos", "{\"" + code + "\": {\"id\": 99, \"code\": \"" + code +
                               "\", \"type\": \"promo\", \"place_to_show\": \"login,lobby\", \"priority\": 100, "
                               "\"audienceExpression\": \"all\", \"weekdays\": \"all\", \"show_period\": 0, "
                               "\"max_complete_count\": -1, \"levels_interval\": \"[1,~]\", "
                               "\"days_after_install\": \"[0,~]\"" +
                               extra + "}}"}});
    }
    // A run on the test's folders: play as guest (a later run is the same device's guest), then `body`.
    TestSupport::ClientRun Play(const std::string& name, const std::string& body) {
        TestSupport::ClientOptions options;
        options.seconds = 400;
        return RunScript(name, TestSupport::GuestStart() + body + "quit\n", options);
    }
};

TEST_F(PromotionPopupsIntegrationTest, RateUsOpensTheStorePageOnceAndTheNextRunOfThatVersionStaysQuiet) {
    ServeAlone("rate_us", ", \"active_interval\": 0");
    const auto first = Play("first", "await BtnRateUs 40\nclick BtnRateUs\nwait 2\n");
    ASSERT_EQ(first.status, 0) << first.log;
    EXPECT_EQ(TestSupport::InputComplaints(first.log), 0u) << first.log;
    // The store page's address goes to the URL opener.
    EXPECT_NE(first.log.find("ExternalInterfaceNoticeKey.OpenUrl, Value:\"market://details?id="), std::string::npos);
    const auto preferences = TestSupport::ReadWhole(root / "data" / "preferences.json");
    EXPECT_THAT(preferences, HasSubstr("RateUsLatestVersion")) << preferences;

    // Same folders, same version: the custom condition fails and the popup never comes.
    const auto second = Play("second", "await VeltraUI/Canvas/AnimationsPrimary/StatusBar 40\nwait 20\nawait BtnRateUs 5\n");
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_EQ(TestSupport::InputComplaints(second.log), 1u) << second.log;
    EXPECT_EQ(second.log.find("ExternalInterfaceNoticeKey.OpenUrl"), std::string::npos);
    EXPECT_EQ(second.log.find("ShowRateUsPromo"), std::string::npos);
    EXPECT_NE(second.log.find("SceneShown, Value:{Name:\"Lobby\""), std::string::npos) << "the second run reached no lobby";
}

TEST_F(PromotionPopupsIntegrationTest, TheLimitedTimeBundleCountsItsWindowDownAndHidesItselfWhenItEnds) {
    ServeAlone("limited_time_bundle", ", \"active_interval\": 120");
    const std::string bundle = kPopups + "LimitedTimeBundlePromo";
    const auto run = Play("bundle", "await BtnBundleBuy 40\nwait 3\ndump " + bundle + "/Window/Timer\nwait 5\ndump " +
                                        bundle + "/Window/Timer\nwait 121\nawait BtnBundleBuy 2\n");
    ASSERT_EQ(run.status, 0) << run.log;
    const auto timer = TestSupport::DumpTexts(run.out, "TxtTimer");
    ASSERT_EQ(timer.size(), 2u) << run.out;
    // "mm:ss", counting down between the two dumps.
    const std::regex form("[0-9][0-9]:[0-9][0-9]");
    for (const auto& shown : timer) EXPECT_TRUE(std::regex_match(shown, form)) << shown;
    EXPECT_GT(timer[0], timer[1]);
    EXPECT_LE(timer[0], "02:00");
    // Past the window the popup has hidden itself: the last await finds no buy button.
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 1u) << run.log;
}

TEST_F(PromotionPopupsIntegrationTest, AReturningGuestCollectsTheReturnGiftOnceFromItsOk) {
    PostOk("_test/promos", {{"preset", "return"}});
    const auto first = Play("first", "await VeltraUI/Canvas/AnimationsPrimary/StatusBar 40\nwait 2\n");
    ASSERT_EQ(first.status, 0) << first.log;
    std::string device = TestSupport::ReadWhole(root / "data" / "DeviceId");
    while (!device.empty() && (device.back() == '\n' || device.back() == '\r')) device.pop_back();
    ASSERT_FALSE(device.empty());
    PostOk("_test/account", {{"id", device + "|gst"}, {"keys", R"({"needShowReturnPromo": 1})"}});

    const std::string bar = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/TxtCreditsCount";
    const auto second = Play("second",
                             "await VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/BtnBuyCredits 40\n"
                             "wait 1\ndump " + bar +
                                 "\nawait BtnReturnOk 10\nclick BtnReturnOk\nclick BtnReturnOk\nwait 4\ndump " + bar + "\n");
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_EQ(TestSupport::InputComplaints(second.log), 0u) << second.log;
    std::vector<std::string> actions;
    for (const auto& request : Requests())
        if (request.action == "promoReturn" ||
            (request.action == "promoForUserCompleted" && request.Field("promoCode") == "return"))
            actions.push_back(request.action);
    EXPECT_EQ(actions, (std::vector<std::string>{"promoReturn", "promoForUserCompleted"}));
    // The status bar shows the gift's tickets after the refresh.
    const auto tickets = TestSupport::DumpTexts(second.out, "TxtCreditsCount");
    ASSERT_EQ(tickets.size(), 2u) << second.out;
    EXPECT_NE(tickets[0], tickets[1]);
}

TEST_F(PromotionPopupsIntegrationTest, TheHotDealLeadsToTheTicketsThenCollectsItsBonusOnceAfterTheFirstPurchase) {
    ServeAlone("rewards_collect_first_buy",
               ", \"active_interval\": 3600, \"custom_settings\": \"{\\\"bonus\\\":{\\\"credits\\\":11,\\\"boosters\\\":10}}\"");
    const std::string shop = kPopups + "Shop/";
    const std::string tickets = shop + "ShopTicketsTab/Cards/Viewport/Content/";
    const std::string bar = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/TxtCreditsCount";
    const auto run = Play("hotdeal", "await BtnHotDeal 40\nclick BtnHotDeal\n"
                                     "await " + tickets + "element_kassa_credits_medium 10\nwait 1\n"
                                     "click " + tickets + "element_kassa_credits_medium/BtnBuy\n"
                                     "await BtnContinue 20\nwait 1\nclick BtnContinue\n"
                                     "await BtnHotDeal 10\nwait 2\n"
                                     "dump " + kPopups + "HotDealPromo/Window/BtnHotDeal\ndump " + bar + "\n"
                                     "click BtnHotDeal\nclick BtnHotDeal\nwait 4\ndump " + bar + "\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;  // both presses reach the hiding popup
    EXPECT_NE(run.log.find("ShowPopupAtTab, Value:{Config:{ExtensionType:[ShopExtension]"), std::string::npos);
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "Caption"), ::testing::Contains("COLLECT"));
    std::size_t collects = 0;
    for (const auto& request : Requests())
        if (request.action == "rewards_first_buy") ++collects;
    EXPECT_EQ(collects, 1u);
    const auto balance = TestSupport::DumpTexts(run.out, "TxtCreditsCount");
    ASSERT_EQ(balance.size(), 2u) << run.out;
    EXPECT_EQ(std::stoi(balance[1]), std::stoi(balance[0]) + 11);
}

// The store orders and their validation, as "server:action".
std::vector<std::string> Purchases(const std::vector<TestSupport::RecordedRequest>& requests) {
    std::vector<std::string> seen;
    for (const auto& request : requests)
        if ((request.server == "store" && request.action == "purchase") || request.action == "billing")
            seen.push_back(request.server + ":" + request.action);
    return seen;
}

TEST_F(PromotionPopupsIntegrationTest, TheStarterPackShowsTheServedPackAndBuysItThroughTheStore) {
    PostOk("_test/promos", {{"preset", "exclusive_starter_pack"}});
    const std::string window = kPopups + "StarterPackPromo/Window";
    const auto run = Play("starter", "await BtnStarterPackBuy 40\nwait 1\ndump " + window +
                                         "\nclick BtnStarterPackBuy\nawait BtnContinue 20\nwait 1\nclick BtnContinue\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;
    // The served pack: 500 tickets, 5 single daubs and 2 double XP, priced from its tiers.
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "Amount"), ::testing::IsSupersetOf({"+500", "+7", "5", "2", "0"}));
    const auto price = TestSupport::DumpTexts(run.out, "Price");
    ASSERT_EQ(price.size(), 1u) << run.out;
    EXPECT_TRUE(std::regex_match(price[0], std::regex("[0-9.]+ [A-Z]{3}"))) << price[0];
    const auto requests = Requests();
    EXPECT_THAT(Purchases(requests), ::testing::ElementsAre("store:purchase", "game:billing"));
    bool product = false;
    for (const auto& request : requests)
        if (request.server == "store" && request.action == "purchase")
            product = request.Field("id").find("exclusive_starter_pack") != std::string::npos;
    EXPECT_TRUE(product);
}

TEST_F(PromotionPopupsIntegrationTest, GetBoostersBuysAServedCardAndClosesOnceItsCountersHaveRisen) {
    ServeAlone("get_boosters", ", \"active_interval\": 1800");
    const std::string window = kPopups + "GetBoostersPromo/Window";
    const std::string card = window + "/Cards/element_first_time_pack_boosters";
    const auto run = Play("boosters", "await " + card + "/BtnBuy 40\nwait 1\ndump " + window + "/Counters/single_daub\ndump " +
                                          card + "\nclick " + card + "/BtnBuy\nawait BtnContinue 20\nwait 1\nclick BtnContinue\n"
                                          "wait 1\ndump " + window + "/Counters/single_daub\nwait 5\nawait BtnGetBoostersClose 1\n");
    ASSERT_EQ(run.status, 0) << run.log;
    // The only complaint: the popup has closed itself after the boosters arrived.
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 1u) << run.log;
    EXPECT_NE(run.log.find("await \"BtnGetBoostersClose\""), std::string::npos);
    const auto price = TestSupport::DumpTexts(run.out, "TxtPrice");
    ASSERT_EQ(price.size(), 1u) << run.out;
    EXPECT_FALSE(price[0].empty());
    EXPECT_THAT(Purchases(Requests()),
                ::testing::ElementsAre("store:purchase", "game:billing"));
    // The counter before the purchase and after it: five single daubs more.
    std::vector<int> counts;
    for (const auto& text : TestSupport::DumpTexts(run.out, "Amount"))
        if (!text.empty() && text[0] == 'x') counts.push_back(std::stoi(text.substr(1)));
    ASSERT_EQ(counts.size(), 2u) << run.out;
    EXPECT_EQ(counts[1], counts[0] + 5);
}

}  // namespace PromotionPopupsIntegrationTest

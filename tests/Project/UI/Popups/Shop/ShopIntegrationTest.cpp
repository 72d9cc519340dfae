// Buying in the shop by scripted input in a spawned client against heathmoor-server: a new guest
// opens the shop from the status bar, buys a ticket pack from its card, sees the success popup
// with what arrived and the status bar count up to the server's balance; a refused or cancelled
// store order shows the failed popup, whose try again buys the same product anew; a non-payer's
// boosters tab lists the low spenders' packs, and the store's currency names every price; a new
// guest offered the first-time-buyer special sees its panel and packs until the first purchase.
#include "Platform/Http/CurlHttpTransport.h"
#include "Support/ClientProcess.h"
#include "Support/LocalServer.h"
#include "Support/RequestRecord.h"
#include "Support/ServerControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ShopIntegrationTest {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kShop = "VeltraUI/Canvas/Popups/Shop/";
const std::string kTickets = kShop + "ShopTicketsTab/Cards/Viewport/Content/";
const std::string kBoosters = kShop + "ShopBoostersTab/Cards/Viewport/Content/";
const std::string kStatusBar = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/";

// The texts of the elements of this name in a dump, in order.
std::vector<std::string> TextsOf(const std::string& dump, const std::string& name) {
    const std::regex line("(^|\\n) *" + name + " rect=\\([^)]*\\)[^\\n]* text=\"([^\"]*)\"");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), line); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[2].str());
    return texts;
}
// The names of the dumped elements that start with `prefix`.
std::vector<std::string> NamesOf(const std::string& dump, const std::string& prefix) {
    const std::regex line("(^|\\n) *(" + prefix + "[A-Za-z0-9_]*) rect=");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), line); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[2].str());
    return names;
}

class ShopIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/heathmoor-shop-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Post(const std::string& path, Platform::Http::FormFields form) {
        Platform::Http::HttpRequest request;
        request.method = Platform::Http::HttpMethod::Post;
        request.url = server.BaseUrl() + path;
        request.form = std::move(form);
        const auto result = TestSupport::SendAndWait(controls, std::move(request));
        ASSERT_EQ(result.statusCode, 200) << path << ": " << result.body;
    }
    // The script after the guest's start, each dump's output split at its first line.
    TestSupport::ClientRun Play(const std::string& body) {
        const auto script = root / "shop.txt";
        std::ofstream(script) << "await VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest 30\n"
                              << "click VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest\n"
                              << "await " << kStatusBar << "BtnBuyCredits 40\nwait 2\n"
                              << body << "quit\n";
        return TestSupport::RunClient({"--game-server", server.BaseUrl(), "--data-dir", (root / "data").string(),
                                       "--cache-dir", (root / "cache").string(), "--input", script.string(),
                                       "--fast", "--headless", "--seconds", "200", "--log-console"},
                                      root / "log.txt");
    }
    // From the first store order on: the orders, their validation and consumption, and the
    // player's refresh, as "server:action".
    std::vector<std::string> Purchases() {
        std::vector<std::string> seen;
        for (const auto& request : TestSupport::RecordedRequests(controls, server.BaseUrl())) {
            const bool order = request.server == "store" && request.action == "purchase";
            if (seen.empty() && !order) continue;
            if (order || (request.server == "store" && request.action == "consume") || request.action == "billing" ||
                request.action == "updateUserData")
                seen.push_back(request.server + ":" + request.action);
        }
        return seen;
    }
    static std::size_t Complaints(const std::string& log) {
        std::size_t count = 0;
        for (auto at = log.find("heathmoor: --input:"); at != std::string::npos; at = log.find("heathmoor: --input:", at + 1))
            ++count;
        return count;
    }

    TestSupport::LocalServer server;
    Platform::Http::CurlHttpTransport controls;
    fs::path root;
};

TEST_F(ShopIntegrationTest, AGuestBuysATicketPackFromItsCardAndTheBalanceCountsUp) {
    // The store's dialog takes two seconds, so the pending screen stays up long enough to be awaited.
    Post("_test/store", {{"currency", "EUR"}, {"outcome", "delay"}, {"seconds", "2"}});
    const auto run = Play("click " + kStatusBar + "BtnBuyBoosters\n"
                          "await " + kBoosters + "element_kassa_low_boosters 10\nwait 1\n"
                          "dump " + kShop + "ShopBoostersTab\n"
                          "click " + kShop + "BtnTabTickets\n"
                          "await " + kTickets + "element_kassa_credits_medium 10\nwait 1\n"
                          "dump " + kShop + "ShopTicketsTab\n"
                          "click " + kTickets + "element_kassa_credits_medium/BtnBuy\n"
                          "await PendingScreen 10\ndump PendingScreen\n"
                          "await BtnContinue 20\nwait 1\n"
                          "dump VeltraUI/Canvas/ModalPopups/PurchaseSuccess\n"
                          "click BtnContinue\nwait 4\n"
                          "dump " + kStatusBar + "TxtCreditsCount\n");
    ASSERT_EQ(run.status, 0) << run.log;
    // No complaint: every awaited element came, the pending screen among them while the order ran.
    EXPECT_EQ(Complaints(run.log), 0u) << run.log;
    EXPECT_THAT(NamesOf(run.out, "PendingScreen"), ::testing::Not(::testing::IsEmpty()));

    // A non-payer's boosters tab: the low spenders' group; every price in the store's currency.
    EXPECT_THAT(NamesOf(run.out, "element_"), ::testing::Contains("element_kassa_low_boosters"));
    EXPECT_THAT(NamesOf(run.out, "element_kassa_boosters"), ::testing::IsEmpty());
    const auto currency = TextsOf(run.out, "TxtCurrency");
    ASSERT_EQ(currency.size(), 2u);
    for (const auto& line : currency) EXPECT_THAT(line, HasSubstr("EUR"));
    // Dearest first: huge (19.99), large (9.99), medium (4.99), small (0.99).
    EXPECT_THAT(NamesOf(run.out, "element_kassa_credits"),
                ElementsAre("element_kassa_credits_huge", "element_kassa_credits_large",
                            "element_kassa_credits_medium", "element_kassa_credits_small"));
    EXPECT_THAT(TextsOf(run.out, "TxtPrice"), ::testing::Contains("4.99"));

    // The success popup shows the pack's total, bonus included; the bar counts up to the balance.
    EXPECT_THAT(TextsOf(run.out, "TxtTickets"), ElementsAre("+605"));
    EXPECT_THAT(TextsOf(run.out, "TxtCreditsCount"), ElementsAre("705"));
    EXPECT_THAT(Purchases(), ElementsAre("store:purchase", "game:billing", "store:consume", "broker:updateUserData"));
}

TEST_F(ShopIntegrationTest, ARefusedOrderShowsTheFailedPopupWhoseTryAgainBuysTheSamePackAnew) {
    Post("_test/store", {{"outcome", "fail"}, {"reason", "declined"}});
    const auto run = Play("click " + kStatusBar + "BtnBuyCredits\n"
                          "await " + kTickets + "element_kassa_credits_small 10\nwait 1\n"
                          "click " + kTickets + "element_kassa_credits_small/BtnBuy\n"
                          "await BtnTryAgain 20\nwait 1\n"
                          "dump VeltraUI/Canvas/ModalPopups/PurchaseFailed\n"
                          "click BtnTryAgain\n"
                          "await BtnContinue 20\nwait 1\n"
                          "dump VeltraUI/Canvas/ModalPopups/PurchaseSuccess\n"
                          "click BtnContinue\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(Complaints(run.log), 0u) << run.log;
    EXPECT_THAT(TextsOf(run.out, "TxtTitle"), ElementsAre("PURCHASE FAILED", "THANK YOU!"));
    EXPECT_THAT(TextsOf(run.out, "TxtTickets"), ElementsAre("+100"));
    EXPECT_THAT(Purchases(), ElementsAre("store:purchase", "store:purchase", "game:billing", "store:consume",
                                         "broker:updateUserData"));
}

TEST_F(ShopIntegrationTest, ACancelledOrderShowsTheFailedPopupAndItsCloseBuysNothing) {
    Post("_test/store", {{"outcome", "cancel"}});
    const auto run = Play("click " + kStatusBar + "BtnBuyCredits\n"
                          "await " + kTickets + "element_kassa_credits_small 10\nwait 1\n"
                          "click " + kTickets + "element_kassa_credits_small/BtnBuy\n"
                          "await BtnTryAgain 20\nwait 1\n"
                          "dump VeltraUI/Canvas/ModalPopups/PurchaseFailed\n"
                          "click VeltraUI/Canvas/ModalPopups/PurchaseFailed/Window/BtnClose\nwait 2\n"
                          "dump " + kStatusBar + "TxtCreditsCount\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(Complaints(run.log), 0u) << run.log;
    EXPECT_THAT(TextsOf(run.out, "TxtTitle"), ElementsAre("PURCHASE FAILED"));
    EXPECT_THAT(TextsOf(run.out, "TxtCreditsCount"), ElementsAre("100"));
    EXPECT_THAT(Purchases(), ElementsAre("store:purchase"));
}

TEST_F(ShopIntegrationTest, TheFirstTimeBuyerSpecialShowsItsPanelAndPacksUntilTheFirstPurchase) {
    // The served offer passes the shop's check (mask 1247) for a new guest and fails for a payer.
    Post("_test/promos", {{"preset", "first_time_buyer_special"}});
    const auto run = Play("click " + kStatusBar + "BtnBuyCredits\n"
                          "await " + kTickets + "element_first_time_pack_credits 10\nwait 1\n"
                          "dump " + kShop + "ShopTicketsTab\n"
                          "click " + kTickets + "element_first_time_pack_credits/BtnBuy\n"
                          "await BtnContinue 20\nwait 1\n"
                          "dump VeltraUI/Canvas/ModalPopups/PurchaseSuccess\n"
                          "click BtnContinue\nwait 4\n"
                          "click " + kShop + "BtnClose\nwait 2\n"
                          "click " + kStatusBar + "BtnBuyCredits\n"
                          "await " + kTickets + "element_kassa_credits_small 10\nwait 1\n"
                          "dump " + kShop + "ShopTicketsTab\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(Complaints(run.log), 0u) << run.log;
    const std::size_t second = run.out.find("ShopTicketsTab rect=", 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    const std::string before = run.out.substr(0, second), after = run.out.substr(second);

    // A new guest: the panel in the counters' place, and the offer's own packs alone.
    EXPECT_THAT(NamesOf(before, "FirstTimeBuyerPanel"), ElementsAre("FirstTimeBuyerPanel"));
    EXPECT_THAT(NamesOf(before, "Counters"), ::testing::IsEmpty());
    EXPECT_THAT(NamesOf(before, "BtnShopHotDeal"), ::testing::IsEmpty()) << "the hot deal is for payers";
    EXPECT_THAT(NamesOf(before, "element_"), ElementsAre("element_first_time_pack_credits"));
    EXPECT_THAT(TextsOf(before, "TxtFirstTimeBuyer"), ElementsAre("FIRST PURCHASE SPECIAL"));
    EXPECT_THAT(TextsOf(run.out, "TxtTickets"), ElementsAre("+600"));

    // After the first purchase the player is a payer: the counters and the usual packs are back.
    EXPECT_THAT(NamesOf(after, "FirstTimeBuyerPanel"), ::testing::IsEmpty());
    EXPECT_THAT(NamesOf(after, "Counters"), ElementsAre("Counters"));
    EXPECT_THAT(NamesOf(after, "element_"),
                ElementsAre("element_kassa_credits_huge", "element_kassa_credits_large",
                            "element_kassa_credits_medium", "element_kassa_credits_small"));
    EXPECT_THAT(Purchases(), ElementsAre("store:purchase", "game:billing", "store:consume", "broker:updateUserData"));
    const auto orders = TestSupport::Only(TestSupport::RecordedRequests(controls, server.BaseUrl()), "store", {"purchase"});
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_THAT(orders[0].Field("id"), ::testing::EndsWith("first_time_pack_credits"));
}

}  // namespace ShopIntegrationTest

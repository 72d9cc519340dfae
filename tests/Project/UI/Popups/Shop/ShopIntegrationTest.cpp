// Buying in the shop by scripted input in a spawned client against heathmoor-server: a new guest
// opens the shop from the status bar, buys a ticket pack from its card, sees the success popup
// with what arrived and the status bar count up to the server's balance; a refused or cancelled
// store order shows the failed popup, whose try again buys the same product anew; a non-payer's
// boosters tab lists the low spenders' packs, and the store's currency names every price; a new
// guest offered the first-time-buyer special sees its panel and packs until the first purchase.
#include "Support/SpawnedClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ShopIntegrationTest {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kShop = "VeltraUI/Canvas/Popups/Shop/";
const std::string kTickets = kShop + "ShopTicketsTab/Cards/Viewport/Content/";
const std::string kBoosters = kShop + "ShopBoostersTab/Cards/Viewport/Content/";
const std::string kStatusBar = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/";

class ShopIntegrationTest : public TestSupport::SpawnedClientTest {
protected:
    ShopIntegrationTest() : SpawnedClientTest("shop") {}

    // The script after the guest's start.
    TestSupport::ClientRun Play(const std::string& body) {
        return RunScript("shop", TestSupport::GuestStart() + "await " + kStatusBar + "BtnBuyCredits 40\nwait 2\n" +
                                     body + "quit\n");
    }
    // From the first store order on: the orders, their validation and consumption, and the
    // player's refresh, as "server:action".
    std::vector<std::string> Purchases() {
        std::vector<std::string> seen;
        for (const auto& request : Requests()) {
            const bool order = request.server == "store" && request.action == "purchase";
            if (seen.empty() && !order) continue;
            if (order || (request.server == "store" && request.action == "consume") || request.action == "billing" ||
                request.action == "updateUserData")
                seen.push_back(request.server + ":" + request.action);
        }
        return seen;
    }
};

TEST_F(ShopIntegrationTest, AGuestBuysATicketPackFromItsCardAndTheBalanceCountsUp) {
    // The store's dialog takes two seconds, so the pending screen stays up long enough to be awaited.
    PostOk("_test/store", {{"currency", "EUR"}, {"outcome", "delay"}, {"seconds", "2"}});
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
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;
    EXPECT_THAT(TestSupport::DumpNames(run.out, "PendingScreen"), ::testing::Not(::testing::IsEmpty()));

    // A non-payer's boosters tab: the low spenders' group; every price in the store's currency.
    EXPECT_THAT(TestSupport::DumpNames(run.out, "element_"), ::testing::Contains("element_kassa_low_boosters"));
    EXPECT_THAT(TestSupport::DumpNames(run.out, "element_kassa_boosters"), ::testing::IsEmpty());
    const auto currency = TestSupport::DumpTexts(run.out, "TxtCurrency");
    ASSERT_EQ(currency.size(), 2u);
    for (const auto& line : currency) EXPECT_THAT(line, HasSubstr("EUR"));
    // Dearest first: huge (19.99), large (9.99), medium (4.99), small (0.99).
    EXPECT_THAT(TestSupport::DumpNames(run.out, "element_kassa_credits"),
                ElementsAre("element_kassa_credits_huge", "element_kassa_credits_large",
                            "element_kassa_credits_medium", "element_kassa_credits_small"));
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "TxtPrice"), ::testing::Contains("4.99"));

    // The success popup shows the pack's total, bonus included; the bar counts up to the balance.
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "TxtTickets"), ElementsAre("+605"));
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "TxtCreditsCount"), ElementsAre("705"));
    EXPECT_THAT(Purchases(), ElementsAre("store:purchase", "game:billing", "store:consume", "broker:updateUserData"));
}

TEST_F(ShopIntegrationTest, ARefusedOrderShowsTheFailedPopupWhoseTryAgainBuysTheSamePackAnew) {
    PostOk("_test/store", {{"outcome", "fail"}, {"reason", "declined"}});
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
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "TxtTitle"), ElementsAre("PURCHASE FAILED", "THANK YOU!"));
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "TxtTickets"), ElementsAre("+100"));
    EXPECT_THAT(Purchases(), ElementsAre("store:purchase", "store:purchase", "game:billing", "store:consume",
                                         "broker:updateUserData"));
}

TEST_F(ShopIntegrationTest, ACancelledOrderShowsTheFailedPopupAndItsCloseBuysNothing) {
    PostOk("_test/store", {{"outcome", "cancel"}});
    const auto run = Play("click " + kStatusBar + "BtnBuyCredits\n"
                          "await " + kTickets + "element_kassa_credits_small 10\nwait 1\n"
                          "click " + kTickets + "element_kassa_credits_small/BtnBuy\n"
                          "await BtnTryAgain 20\nwait 1\n"
                          "dump VeltraUI/Canvas/ModalPopups/PurchaseFailed\n"
                          "click VeltraUI/Canvas/ModalPopups/PurchaseFailed/Window/BtnClose\nwait 2\n"
                          "dump " + kStatusBar + "TxtCreditsCount\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "TxtTitle"), ElementsAre("PURCHASE FAILED"));
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "TxtCreditsCount"), ElementsAre("100"));
    EXPECT_THAT(Purchases(), ElementsAre("store:purchase"));
}

TEST_F(ShopIntegrationTest, TheFirstTimeBuyerSpecialShowsItsPanelAndPacksUntilTheFirstPurchase) {
    // The served offer passes the shop's check (mask 1247) for a new guest and fails for a payer.
    PostOk("_test/promos", {{"preset", "first_time_buyer_special"}});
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
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;
    const std::size_t second = run.out.find("ShopTicketsTab rect=", 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    const std::string before = run.out.substr(0, second), after = run.out.substr(second);

    // A new guest: the panel in the counters' place, and the offer's own packs alone.
    EXPECT_THAT(TestSupport::DumpNames(before, "FirstTimeBuyerPanel"), ElementsAre("FirstTimeBuyerPanel"));
    EXPECT_THAT(TestSupport::DumpNames(before, "Counters"), ::testing::IsEmpty());
    EXPECT_THAT(TestSupport::DumpNames(before, "BtnShopHotDeal"), ::testing::IsEmpty()) << "the hot deal is for payers";
    EXPECT_THAT(TestSupport::DumpNames(before, "element_"), ElementsAre("element_first_time_pack_credits"));
    EXPECT_THAT(TestSupport::DumpTexts(before, "TxtFirstTimeBuyer"), ElementsAre("FIRST PURCHASE SPECIAL"));
    EXPECT_THAT(TestSupport::DumpTexts(run.out, "TxtTickets"), ElementsAre("+600"));

    // After the first purchase the player is a payer: the counters and the usual packs are back.
    EXPECT_THAT(TestSupport::DumpNames(after, "FirstTimeBuyerPanel"), ::testing::IsEmpty());
    EXPECT_THAT(TestSupport::DumpNames(after, "Counters"), ElementsAre("Counters"));
    EXPECT_THAT(TestSupport::DumpNames(after, "element_"),
                ElementsAre("element_kassa_credits_huge", "element_kassa_credits_large",
                            "element_kassa_credits_medium", "element_kassa_credits_small"));
    EXPECT_THAT(Purchases(), ElementsAre("store:purchase", "game:billing", "store:consume", "broker:updateUserData"));
    const auto orders = TestSupport::Only(Requests(), "store", {"purchase"});
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_THAT(orders[0].Field("id"), ::testing::EndsWith("first_time_pack_credits"));
}

}  // namespace ShopIntegrationTest

// The billing feature over the stand-in store and the in-memory transport: registration with the
// store, the purchase flow to the validation call, the judgement of its replies (each store order
// counted once, a reply without a judgement judging nothing), the payer record, retry and
// discard of a given purchase, prices and currency, and the variants registered by nobody.
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/App/API/NoticeTracking.h"
#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/BillingProxy.h"
#include "Engine/Billing/Impl/Model/BillingApiService.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Products/API/ProductsApiConfig.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UsersStorage/CallTestSupport.h"
#include "Platform/Store/Store.h"
#include "Project/Billing/ProjectBillingExtension.h"
#include "Project/Products/ProjectProductsExtension.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Engine::Analytics::AnalyticsNoticeKey;
using Engine::Billing::BillingApiConfig;
using Engine::Billing::BillingNoticeKey;
using Engine::Billing::IBillingProxy;
using Engine::Billing::PurchaseDataPtr;
using Engine::Products::ProductDataPtr;
using Engine::UI::UINoticeKey;
using Platform::Store::StandInStore;
using Outcome = StandInStore::Outcome;

constexpr const char* kPrefix = "com.heathmoor.bingo.credits.";
// Tier t1 has a price in USD and EUR, t2 in USD alone, which lets the tests see both a tier price
// and the fallback to the store's price. The entry "empty" has neither id nor data and is not
// among the products handed to the store.
constexpr const char* kCatalogue = R"({"tiers":{"1":{"tier":"t1","USD":"0.99","EUR":"0.89"},"2":{"tier":"t2","USD":"4.99"}},
  "depositsList":{"a":{"code":"pack","type":"credits","group":"kassa","tier":"t2","id":5,"data":{"credits":{"amount":100}}},
                  "b":{"code":"cheap","type":"credits","group":"kassa","tier":"t1","id":6,"data":{"credits":{"amount":10}}},
                  "c":{"code":"empty","type":"credits","group":"kassa","tier":"t1"}}})";

class BillingTest : public CallTesting::CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        // Nothing below passes the store on to the billing code, so the slot is its way in and is
        // filled before the extensions are installed.
        Platform::Store::StoreSlot::Set(store);
        common->SetVendor(std::string("android"));
        // The store below sells in EUR, so starting from USD makes the switch to the store's
        // currency visible.
        common->SetCurrency(std::string("USD"));
        Engine::Settings::MobileSettingsVendorData android;
        // The store knows a product by prefix plus code: "pack" becomes
        // "com.heathmoor.bingo.credits.pack".
        android.DepositsPrefix = std::string(kPrefix);
        mobile->SetAndroid(android);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), common);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::MobileSettingsProxy>(), mobile);
        facade->InstallExtension(std::make_shared<Project::Products::ProjectProductsExtension>());
        facade->InstallExtension(std::make_shared<Project::Billing::ProjectBillingExtension>());
        billing = TestSupport::Retrieve<IBillingProxy>(*facade);
        products = TestSupport::Retrieve<Engine::Products::ProductListProxy>(*facade);
        // The store's prices differ from the tier prices (0.95 against 0.89 EUR for "cheap"), so a
        // test can tell which source a price came from.
        store->SetProduct(std::string(kPrefix) + "pack", true, "EUR", 4.49f);
        store->SetProduct(std::string(kPrefix) + "cheap", true, "EUR", 0.95f);
        // The receipt spells out product and order, so a request's receipt field shows which order
        // it was sent for.
        store->SetReceiptMaker([](const std::string& id, const std::string& order) { return "R|" + id + "|" + order; });
        spy.BindSimple(*facade, UINoticeKey::ShowPendingScreen);
        spy.BindSimple(*facade, UINoticeKey::HidePendingScreen);
        for (auto key : {AnalyticsNoticeKey::BeginCheckout, AnalyticsNoticeKey::PurchaseSuccess,
                         AnalyticsNoticeKey::PurchaseCanceled, AnalyticsNoticeKey::PurchaseFailed})
            Spy<ProductDataPtr>(key);
        Spy<PurchaseDataPtr>(BillingNoticeKey::PurchaseResult);
        // Last, because this reply starts the registration with the store, which needs the
        // products, prices and extensions set above.
        Catalogue();
    }
    void TearDown() override {
        Platform::Store::StoreSlot::Reset();
        CallFixture::TearDown();
    }
    void Catalogue() {
        // The reply is sent straight as the response notice, without a request through the
        // transport.
        facade->SendNotice(Engine::Products::ProductsApiConfig::GetProducts().ResponseNoticeKey(),
                           Engine::Http::HttpResponse::FromReply(kCatalogue, 200, false));
    }
    // Buys and answers the validation call with `reply` (status 200).
    void Buy(const std::string& code) {
        // The store's delivery and the validation request have happened by the end of the frame;
        // the request then waits for the test to call Reply.
        facade->SendNotice(BillingNoticeKey::Purchase, products->GetData(code));
        Frame();
    }
    // A fresh feature, store and spy for the next case of a table.
    void Restart() {
        // Runs the fixture's own pair by hand. The framework's final TearDown then matches the
        // last SetUp made here.
        TearDown();
        // The spy is a member that outlives the facade, so records of the previous case would
        // otherwise be counted in the next.
        spy.Clear();
        // Replaced before SetUp, which puts this member into the slot. The new store has no open
        // orders, queued outcomes or recorded calls; the settings proxies are kept and get their
        // starting values again.
        store = std::make_shared<StandInStore>();
        SetUp();
    }
    // The payloads are shared pointers, so an entry shows the purchase as it stands now, not as it
    // stood when the notice went out.
    std::vector<PurchaseDataPtr> Results() { return SpiedOn<PurchaseDataPtr>(BillingNoticeKey::PurchaseResult); }
    // Counts over the store's whole life, so a test with two confirmations expects 2 and not 1 the
    // second time.
    std::size_t Confirms() { return store->Record().Count("ConfirmPendingPurchase"); }

    std::shared_ptr<StandInStore> store = std::make_shared<StandInStore>();
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common =
        std::make_shared<Engine::Settings::CommonSettingsProxy>();
    std::shared_ptr<Engine::Settings::MobileSettingsProxy> mobile =
        std::make_shared<Engine::Settings::MobileSettingsProxy>();
    std::shared_ptr<IBillingProxy> billing;
    std::shared_ptr<Engine::Products::ProductListProxy> products;
};

TEST_F(BillingTest, TheCatalogueRegistersWithTheStoreWhichSetsPricesAndCurrency) {
    ASSERT_TRUE(billing->IsReady());
    const auto init = store->Record().CallsOf("Initialize");
    ASSERT_EQ(init.size(), 1u);
    // Full store ids in catalogue order.
    EXPECT_EQ(init[0].arguments, (std::vector<std::string>{std::string(kPrefix) + "pack", std::string(kPrefix) + "cheap"}));
    EXPECT_TRUE(TestSupport::HasLine(LogLines(), std::string("The product with code \"") + kPrefix + "pack\" has been added"));
    EXPECT_TRUE(TestSupport::HasLine(LogLines(), "The BillingProxyMobile is ready"));
    // The store's prices come first, then the currency switch puts tier prices where there are.
    EXPECT_EQ(common->Currency(), "EUR");
    EXPECT_FLOAT_EQ(products->GetData("cheap")->Price, 0.89f);  // tier price in EUR
    EXPECT_FLOAT_EQ(products->GetData("pack")->Price, 4.49f);   // the tier has no EUR: the store's
    EXPECT_EQ(products->GetData("pack")->Currency, "EUR");
    Catalogue();  // ready: not registered again
    EXPECT_EQ(store->Record().Count("Initialize"), 1u);
}

TEST_F(BillingTest, AFailedStoreStartIsRetriedByTheNextReply) {
    // The proxy from SetUp is ready already, so a fresh one takes its place to go through a
    // failing start. The member is fetched again because it would still hold the old proxy.
    facade->RemoveProxy(Quillon::TypeKey::Of<IBillingProxy>());
    facade->RegisterProxy<IBillingProxy>(std::make_shared<Engine::Billing::BillingProxyMobile>());
    billing = TestSupport::Retrieve<IBillingProxy>(*facade);
    store->SetInitializeFailure(Platform::Store::InitializationFailureReason::PurchasingUnavailable);
    Catalogue();
    EXPECT_FALSE(billing->IsReady());
    EXPECT_TRUE(TestSupport::HasLine(
        LogLines(), "The BillingProxyMobile initialization is failed. The reason is \"PurchasingUnavailable\"", "E"));
    // No frame is needed here: without a ready store the purchase is refused within the notice
    // itself, and the refusal arrives as an ordinary result.
    facade->SendNotice(BillingNoticeKey::Purchase, products->GetData("pack"));
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_EQ(Results()[0]->Error.message, "BillingProxy is not ready");
    // The failure is lifted before the catalogue is answered again, since that reply is what
    // starts the next attempt.
    store->SetInitializeFailure(std::nullopt);
    Catalogue();
    EXPECT_TRUE(billing->IsReady());
}

TEST_F(BillingTest, APurchaseGoesFromTheStoreToTheServerAndIsCountedOnce) {
    Buy("pack");
    EXPECT_EQ(Field("receipt"), std::string("R|") + kPrefix + "pack|order-1");
    EXPECT_EQ(Field("user_currency"), "EUR");
    // The price actually asked by the store, in its currency; the payer record further down uses
    // the tier's 4.99 dollars instead.
    EXPECT_EQ(Field("real_price"), "4.49");
    EXPECT_EQ(Field("action"), "");
    EXPECT_EQ(FieldNames().back(), "ak");
    EXPECT_EQ(SpiedOn<ProductDataPtr>(AnalyticsNoticeKey::BeginCheckout).size(), 1u);
    // The purchase stays queued while its validation is open, and by now carries the order id the
    // store gave it.
    ASSERT_TRUE(billing->GetPurchase("pack"));
    EXPECT_EQ(billing->GetPurchase("pack")->TransactionId, "order-1");

    Reply(R"({"status":"success","productCode":"pack","quantity":1,"transactionId":"order-1"})");
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_EQ(Results()[0]->Status, "completed");
    // A completed purchase leaves the queue, so a lookup by code gives null.
    EXPECT_FALSE(billing->GetPurchase("pack"));
    EXPECT_EQ(store->OpenOrders(), std::vector<std::string>{});  // confirmed
    const auto payer = player->GetPayerInfo();
    EXPECT_EQ(payer.Count, 1);
    EXPECT_FLOAT_EQ(payer.Sum, 4.99f);  // the tier's dollars, whatever was paid
    EXPECT_FLOAT_EQ(payer.Max, 4.99f);
    EXPECT_EQ(payer.Status, Engine::Users::PayerStatus::ActivePayer);
    EXPECT_EQ(SpiedOn<ProductDataPtr>(AnalyticsNoticeKey::PurchaseSuccess).size(), 1u);
    const auto keys = spy.Keys();
    // One show and one hide for the whole purchase: a missing hide would leave the pending screen
    // up.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "UINoticeKey.ShowPendingScreen"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "UINoticeKey.HidePendingScreen"), 1);

    // The same order's reply again (a replay): dropped, nothing counted twice.
    facade->SendNotice(BillingApiConfig::ValidatePurchaseMobile().ResponseNoticeKey(),
                       Engine::Http::HttpResponse::FromReply(
                           R"({"error":{"code":"106"},"productCode":"pack","transactionId":"order-1"})", 200, false));
    // On its own, code 106 yields an "exists" result and a payer entry, as the table in the next
    // test shows. Here both counts stay at one because order-1 has been counted already.
    EXPECT_EQ(Results().size(), 1u);
    EXPECT_EQ(player->GetPayerInfo().Count, 1);
}

TEST_F(BillingTest, EachReplyIsJudgedByStatusThenByCode) {
    // One reply with its expected outcome. The flag confirmed stands for three effects that go
    // together: the store order is confirmed, the purchase leaves the queue and the payer count
    // rises. The flag success covers the PurchaseSuccess notice alone.
    struct Case {
        const char* reply;
        const char* status;  // nullptr: nothing judged
        bool confirmed;
        bool success;
    };
    for (const Case& c : {
             // A success status outweighs the error code beside it: with 106 alone the next case
             // ends as "exists".
             Case{R"({"status":"success","error":{"code":"106"},"productCode":"pack","transactionId":"T"})", "completed", true, true},
             Case{R"({"error":{"code":"106"},"productCode":"pack","transactionId":"T"})", "exists", true, false},
             Case{R"({"error":{"code":"0002","message":"bad"},"productCode":"pack","transactionId":"T"})", "failed", false, false},
             Case{"<html>502</html>", nullptr, false, false},
             // A gateway's error page in JSON, even one that reads as a success, judges nothing.
             Case{R"({"error":{"code":"0100","message":"bad gateway"}})", nullptr, false, false},
             Case{R"({"status":"success","productCode":"pack","transactionId":"T"})", nullptr, false, false},
         }) {
        SCOPED_TRACE(c.reply);
        // A full restart for each case, because the queue, the payer count and the counted orders
        // would carry over.
        Restart();
        Buy("pack");
        // Read before the reply, since a confirmed purchase is no longer in the queue afterwards.
        const std::string order = *billing->GetPurchase("pack")->TransactionId;
        std::string reply = c.reply;
        // Swaps the placeholder, quotes included (three characters), for the real order id: "T"
        // becomes "order-1". Bodies without it stay as they are.
        if (const auto at = reply.find("\"T\""); at != std::string::npos) reply.replace(at, 3, "\"" + order + "\"");
        // The HTTP status separates the last case from a real success: its body names a product
        // and an order, but under 502 it is not judged.
        Reply(reply, c.status ? 200 : 502);
        if (!c.status) {
            EXPECT_TRUE(Results().empty());
            ASSERT_TRUE(billing->GetPurchase("pack"));
            // Without a judgement the purchase keeps waiting, yet the pending screen is hidden, so
            // the player is not stuck behind it.
            EXPECT_EQ(billing->GetPurchase("pack")->Status, "in_progress");
            EXPECT_EQ(spy.Keys().back(), "UINoticeKey.HidePendingScreen");
        } else {
            ASSERT_EQ(Results().size(), 1u);
            EXPECT_EQ(Results()[0]->Status, c.status);
            EXPECT_EQ(billing->GetPurchase("pack") != nullptr, !c.confirmed);  // a failure stays queued
        }
        EXPECT_EQ(Confirms(), c.confirmed ? 1u : 0u);
        EXPECT_EQ(SpiedOn<ProductDataPtr>(AnalyticsNoticeKey::PurchaseSuccess).size(), c.success ? 1u : 0u);
        // An "exists" reply counts as a payment too, so this follows confirmed and not success.
        EXPECT_EQ(player->GetPayerInfo().Count, c.confirmed ? 1 : 0);
    }
}

TEST_F(BillingTest, ARefusalThatEchoesNothingIsTiedToItsPurchaseThroughTheReceiptItSent) {
    // Two validation calls are open at once, so a refusal without names could be put down to the
    // wrong purchase.
    Buy("pack");
    Buy("cheap");
    // The refusal names neither order nor product: its request's receipt does.
    Reply(R"({"error":{"code":"0100","message":"try later"}})");
    ASSERT_EQ(Results().size(), 1u);
    // Compared by pointer: the result has to be the queued record, because retry and discard act
    // on the record they are given.
    EXPECT_EQ(Results()[0], billing->GetPurchase("pack")) << "the queued purchase itself";
    EXPECT_EQ(Results()[0]->Status, "failed");
    EXPECT_EQ(Results()[0]->Error.message, "try later");
    EXPECT_EQ(billing->GetPurchase("cheap")->Status, "in_progress") << "the other purchase is not judged";
    EXPECT_EQ(SpiedOn<ProductDataPtr>(AnalyticsNoticeKey::PurchaseFailed).size(), 1u);

    // A reply that no request of this run sent cannot be tied at all.
    facade->SendNotice(BillingApiConfig::ValidatePurchaseMobile().ResponseNoticeKey(),
                       Engine::Http::HttpResponse::FromReply(R"({"error":{"code":"0100"}})", 200, false));
    // It is still reported as a result, under a placeholder product code, and is not pinned on one
    // of the queued purchases.
    ASSERT_EQ(Results().size(), 2u);
    EXPECT_EQ(Results()[1]->ProductCode, "unknown");
}

TEST_F(BillingTest, AnotherAccountsOrderIsLeftOpenAndShowsNothing) {
    Buy("pack");
    // Drops the notices of the purchase itself, so the exact list below holds what the reply
    // caused.
    spy.Clear();
    Reply(R"({"error":{"code":"0011","message":"The payment belongs to another player"},"productCode":"pack","transactionId":"order-1"})");
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(spy.Keys(), std::vector<std::string>{"UINoticeKey.HidePendingScreen"});
    // The purchase leaves this player's queue, but the order is not confirmed, so the store goes
    // on holding it.
    EXPECT_FALSE(billing->GetPurchase("pack"));
    EXPECT_EQ(store->OpenOrders(), std::vector<std::string>{"order-1"});
    EXPECT_EQ(Confirms(), 0u);
    EXPECT_TRUE(TestSupport::HasLine(LogLines(), "The order [order-1] belongs to another player", "W"));
}

TEST_F(BillingTest, ACountedOrderDeliveredAgainIsConfirmedWithoutASecondValidation) {
    Buy("pack");
    Reply(R"({"status":"success","productCode":"pack","quantity":1,"transactionId":"order-1"})");
    ASSERT_EQ(Results().size(), 1u);
    // The number of requests so far; an unchanged number after the second delivery proves that no
    // new validation went out.
    const auto validations = transport->Sent().size();
    // The store delivers the order again, as after a consume that never reached it.
    auto listener = std::dynamic_pointer_cast<Engine::Billing::BillingProxyMobile>(billing);
    ASSERT_TRUE(listener);
    // Same product, receipt and order id as the first delivery, which makes it the counted order
    // and not a new purchase.
    Platform::Store::StoreProduct again{std::string(kPrefix) + "pack", std::string(kPrefix) + "pack", true,
                                        std::string("R|") + kPrefix + "pack|order-1", "order-1", "EUR", 4.49f};
    listener->ProcessPurchase(again);
    Frame();
    EXPECT_EQ(transport->Sent().size(), validations);
    // One confirmation came with the reply and one with the second delivery, while results and
    // payer count stay at one.
    EXPECT_EQ(Confirms(), 2u);
    EXPECT_EQ(store->Record().CallsOf("ConfirmPendingPurchase").back().arguments[1], "order-1");
    EXPECT_EQ(Results().size(), 1u);
    EXPECT_FALSE(billing->GetPurchase("pack"));
    EXPECT_EQ(player->GetPayerInfo().Count, 1);

    // A purchase that names no delivered order confirms nothing, whatever the store holds.
    store->QueueOutcome({Outcome::Kind::Hold});
    Buy("pack");
    auto untied = std::make_shared<Engine::Billing::PurchaseData>();
    // The product code matches the held purchase while no order id is set: a lookup by product
    // alone would confirm the wrong thing.
    untied->ProductCode = "pack";
    billing->ConfirmPurchase(untied);
    EXPECT_EQ(Confirms(), 2u);
}

TEST_F(BillingTest, ARetryMeetingTheOpenOrderShowsOnlyThatOrdersOutcome) {
    Buy("pack");
    // The refusal leaves order-1 open in the store and its purchase queued, which is the state the
    // retry has to meet.
    Reply(R"({"error":{"code":"0100","message":"try later"},"productCode":"pack","transactionId":"order-1"})");
    ASSERT_EQ(Results().size(), 1u);
    facade->SendNotice(BillingNoticeKey::RetryPurchase, Results()[0]);
    // More than one frame, as the store's refusal of the new order and the delivery of the open
    // one both have to arrive, followed by the new validation request.
    Frames(3);
    // The store refuses the new order as a duplicate and delivers the open one: no failure shows.
    EXPECT_EQ(Results().size(), 1u);
    // This one belongs to the first refusal; the duplicate adds none.
    EXPECT_EQ(SpiedOn<ProductDataPtr>(AnalyticsNoticeKey::PurchaseFailed).size(), 1u);
    // The second validation is for order-1 again, not for the order the retry tried to open.
    EXPECT_EQ(Field("receipt"), std::string("R|") + kPrefix + "pack|order-1");
    Reply(R"({"status":"success","productCode":"pack","quantity":1,"transactionId":"order-1"})");
    ASSERT_EQ(Results().size(), 2u);
    EXPECT_EQ(Results()[1]->Status, "completed");
    EXPECT_EQ(store->OpenOrders(), std::vector<std::string>{});
}

TEST_F(BillingTest, StoreFailuresComeBackAsFailedResults) {
    struct Case {
        const char* name;
        // Run after Restart. The lambdas reach the members when called, so they script the new
        // store and not the one it replaced.
        std::function<void()> arrange;
        std::string code;
        const char* message;
    };
    for (const Case& c : {
             Case{"cancel", [&] { store->QueueOutcome({Outcome::Kind::Cancel}); }, "pack", "UserCancelled"},
             Case{"declined",
                  [&] { store->QueueOutcome({Outcome::Kind::Fail, Platform::Store::PurchaseFailureReason::PaymentDeclined}); },
                  "pack", "PaymentDeclined"},
             // The store stops selling the product: a fresh billing model reads the catalogue again.
             Case{"unavailable",
                  [&] {
                      // Set before the new proxy reads the catalogue, since that is when it learns
                      // what the store will sell.
                      store->SetProduct(std::string(kPrefix) + "pack", false, "EUR", 1);
                      facade->RemoveProxy(Quillon::TypeKey::Of<IBillingProxy>());
                      facade->RegisterProxy<IBillingProxy>(std::make_shared<Engine::Billing::BillingProxyMobile>());
                      billing = TestSupport::Retrieve<IBillingProxy>(*facade);
                      Catalogue();
                  },
                  "pack", "Product is not available for purchase"},
         }) {
        SCOPED_TRACE(c.name);
        Restart();
        c.arrange();
        Buy(c.code);
        ASSERT_FALSE(Results().empty());
        EXPECT_EQ(Results().back()->Status, "failed");
        EXPECT_EQ(Results().back()->Error.message, c.message);
        EXPECT_EQ(SpiedOn<ProductDataPtr>(AnalyticsNoticeKey::PurchaseFailed).size(), 1u);
        // BeginCheckout comes last in the record, behind the failure notices, so a listener may
        // hear of the failure before the checkout.
        EXPECT_EQ(spy.Keys().back(), "AnalyticsNoticeKey.BeginCheckout");
    }
}

TEST_F(BillingTest, RetryAndDiscardActOnTheGivenPurchaseOnly) {
    // One queued outcome for each of the two purchases below; both fail and both stay in the
    // queue, "pack" first.
    store->QueueOutcome({Outcome::Kind::Fail, Platform::Store::PurchaseFailureReason::PaymentDeclined});
    store->QueueOutcome({Outcome::Kind::Fail, Platform::Store::PurchaseFailureReason::PaymentDeclined});
    Buy("pack");
    Buy("cheap");
    const auto failed = billing->GetPurchase("cheap");
    ASSERT_TRUE(failed);
    // A retry of the later failure buys that product, not the oldest queued one.
    facade->SendNotice(BillingNoticeKey::RetryPurchase, failed);
    Frame();
    EXPECT_EQ(store->Record().CallsOf("InitiatePurchase").back().arguments[0], std::string(kPrefix) + "cheap");
    // The retried record has left the queue. The lookup of "cheap" further down finds the new
    // purchase that took its place.
    EXPECT_FALSE(billing->IsQueued(failed));
    // A record that is not queued (any more) does nothing.
    const auto before = store->Record().Count("InitiatePurchase");
    // The record was retried already; acting on it again would buy the product twice or remove the
    // purchase that replaced it.
    facade->SendNotice(BillingNoticeKey::RetryPurchase, failed);
    facade->SendNotice(BillingNoticeKey::RemoveCurrentPurchase, failed);
    EXPECT_EQ(store->Record().Count("InitiatePurchase"), before);
    ASSERT_TRUE(billing->GetPurchase("pack"));
    // Without a record: the oldest.
    facade->SendNotice(BillingNoticeKey::RemoveCurrentPurchase, PurchaseDataPtr());
    EXPECT_FALSE(billing->GetPurchase("pack"));
    EXPECT_TRUE(billing->GetPurchase("cheap"));
    // Removes the last one, "cheap", so that the retry after it meets an empty queue.
    facade->SendNotice(BillingNoticeKey::RemoveCurrentPurchase, PurchaseDataPtr());
    facade->SendNotice(BillingNoticeKey::RetryPurchase, PurchaseDataPtr());  // an empty queue: nothing
    EXPECT_EQ(store->Record().Count("InitiatePurchase"), before);
}

TEST_F(BillingTest, CurrencyAndStorePrices) {
    // An empty currency is refused with a logged error and the old one stays in force.
    facade->SendNotice(BillingNoticeKey::ChangeCurrency, std::string());
    EXPECT_TRUE(TestSupport::HasLine(LogLines(), "The currency cannot be null or empty", "E"));
    EXPECT_EQ(common->Currency(), "EUR");
    // Spied on from here, so the switch to EUR made during SetUp is not in the list.
    Spy<std::string>(BillingNoticeKey::CurrencyChanged);
    facade->SendNotice(BillingNoticeKey::ChangeCurrency, std::string("USD"));
    EXPECT_FLOAT_EQ(products->GetData("pack")->Price, 4.99f);  // tier prices replace store prices
    EXPECT_EQ(SpiedOn<std::string>(BillingNoticeKey::CurrencyChanged), std::vector<std::string>{"USD"});
    facade->SendNotice(BillingNoticeKey::UpdateProductPrice, Engine::Billing::ProductPriceNotice{"pack", "GBP", 3.5f});
    // A price notice overrides the tier price directly, even in a currency the tiers do not have.
    EXPECT_FLOAT_EQ(products->GetData("pack")->Price, 3.5f);
    EXPECT_EQ(products->GetData("pack")->Currency, "GBP");
    // A code that is not in the catalogue has to pass without an exception.
    facade->SendNotice(BillingNoticeKey::UpdateProductPrice, Engine::Billing::ProductPriceNotice{"none", "GBP", 1});

    // Prices keep at most seven significant digits and lose trailing zeros: 123456.78 becomes
    // "123456.8" and 10.0 becomes "10".
    for (const auto& [price, text] : std::vector<std::pair<float, const char*>>{
             {4.99f, "4.99"}, {123456.78f, "123456.8"}, {0.5f, "0.5"}, {10.0f, "10"}})
        EXPECT_EQ(Engine::Billing::BillingApiService::PriceText(price), text);
}

TEST_F(BillingTest, TheUnregisteredVariantsSendTheirOwnRequests) {
    // The request notices are caught on the facade, so the check does not depend on a call through
    // the transport.
    Spy<Engine::Billing::ValidateTestPurchaseNotice>(BillingApiConfig::ValidatePurchaseTest().RequestNoticeKey());
    Spy<PurchaseDataPtr>(Engine::Facebook::FacebookNoticeKey::PurchaseRequest);
    auto test = std::make_shared<Engine::Billing::BillingProxyTest>();
    auto social = std::make_shared<Engine::Billing::BillingProxyFacebook>();
    // Registered under their own types, so the mobile variant stays in place as the facade's
    // billing proxy and answers the restore below.
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Billing::BillingProxyTest>(), test);
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Billing::BillingProxyFacebook>(), social);
    // Both are cast to the interface because a braced list needs one element type; the shared
    // pointers above keep the objects alive.
    for (IBillingProxy* variant : {static_cast<IBillingProxy*>(test.get()), static_cast<IBillingProxy*>(social.get())}) {
        // An empty product list is enough: these variants become ready without the store.
        variant->InitializeProducts({});
        EXPECT_TRUE(variant->IsReady());
        variant->PurchaseProduct(products->GetData("pack"), 1);
        variant->ConfirmPurchase(variant->CurrentPurchase());
    }
    const auto sent = SpiedOn<Engine::Billing::ValidateTestPurchaseNotice>(
        BillingApiConfig::ValidatePurchaseTest().RequestNoticeKey());
    ASSERT_EQ(sent.size(), 1u);
    // The catalogue's numeric id for "pack" as text, neither its code nor its store id.
    EXPECT_EQ(sent[0].ProductId, "5");
    EXPECT_EQ(sent[0].Receipt, "testTransaction");
    EXPECT_EQ(SpiedOn<PurchaseDataPtr>(Engine::Facebook::FacebookNoticeKey::PurchaseRequest).size(), 1u);
    EXPECT_TRUE(TestSupport::HasLine(LogLines(), "The ConfirmPurchase method is not usable on the facebook platform", "W"));
    // The mobile variant on this build only logs a restore.
    facade->SendNotice(BillingNoticeKey::RestoreTransactions);
    EXPECT_TRUE(TestSupport::HasLine(LogLines(), "The RestoreTransactions is not supported on this platform", "E"));
    EXPECT_EQ(store->Record().Count("RestoreTransactions"), 0u);
}

}  // namespace

namespace {

// Builds trace lines from payloads with recognisable secrets and searches the text for them, so a
// payload field that is newly traced unmasked under one of these types would show up here.
TEST(BillingTracesTest, ReceiptsAndSignedRequestsAreMasked) {
    // A generic lambda, as each payload has a type of its own and the line is built from that
    // type.
    const auto Line = [](const Quillon::NoticeKey& k, const auto& p) { return Engine::App::NoticeTracking::Line(k, p); };
    const auto key = BillingApiConfig::ValidatePurchaseMobile().RequestNoticeKey();
    const std::string mobile = Line(Quillon::NoticeKey(key), Engine::Billing::ValidatePurchaseNotice{"receipt-secret", "USD", 4.99f});
    EXPECT_EQ(mobile.find("receipt-secret"), std::string::npos) << mobile;
    // An ordinary field is still readable, so the line is masked field by field and not left
    // blank.
    EXPECT_NE(mobile.find("Currency:\"USD\""), std::string::npos) << mobile;
    // The key is the mobile request's for all three payloads, so the masking has to follow the
    // payload's type and not the notice key.
    EXPECT_EQ(Line(Quillon::NoticeKey(key), Engine::Billing::ValidateTestPurchaseNotice{"5", 1, "receipt-secret"})
                  .find("receipt-secret"),
              std::string::npos);
    EXPECT_EQ(Line(Quillon::NoticeKey(key), Engine::Billing::ValidatePurchaseFacebookNotice{"signed-secret"})
                  .find("signed-secret"),
              std::string::npos);
}

}  // namespace

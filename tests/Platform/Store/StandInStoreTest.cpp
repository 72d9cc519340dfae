// The stand-in store: outcomes as told, held deliveries, open orders redelivered at the next
// start and refused again as duplicates, confirmed ones never delivered again.
#include "Platform/Store/Store.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::Store;

// Turns each callback into one line of text, so a test can compare the order of events as well as
// their content.
struct Listener : IStoreListener {
    void OnInitializeFailed(InitializationFailureReason) override { events.push_back("init failed"); }
    ProcessingResult ProcessPurchase(const StoreProduct& product) override {
        events.push_back("deliver " + product.transactionId + " " + product.receipt);
        last = product;
        // Pending leaves the order open. It is closed only by ConfirmPendingPurchase, for which
        // the test passes back the product kept in last.
        return ProcessingResult::Pending;
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override {
        events.push_back("failed " + product.id + " " + std::string(Platform::DescribedName(reason)));
    }
    void OnInitialized() override { events.push_back("ready"); }
    std::vector<std::string> events;
    StoreProduct last;
};

TEST(StandInStoreTest, OrdersStayOpenUntilConfirmed) {
    StandInStore store;
    auto listener = std::make_shared<Listener>();
    store.SetProduct("p", true, "EUR", 1.5f);
    // Only "p" was described beforehand. "q" is still listed and gets the default price of 0.99.
    store.Initialize({{"p"}, {"q"}}, listener);
    ASSERT_EQ(store.Products().size(), 2u);
    EXPECT_EQ(store.Product("p")->isoCurrencyCode, "EUR");
    EXPECT_EQ(store.Product("q")->localizedPrice, 0.99f);

    // Outcomes are used up in the order queued: the first purchase is cancelled, the second is
    // held and reports nothing until DeliverPending.
    store.QueueOutcome({StandInStore::Outcome::Kind::Cancel});
    store.QueueOutcome({StandInStore::Outcome::Kind::Hold});
    store.InitiatePurchase("p");
    store.InitiatePurchase("p");
    EXPECT_EQ(listener->events, (std::vector<std::string>{"ready", "failed p UserCancelled"}));
    EXPECT_EQ(store.DeliverPending(), 1u);
    // The delivery is order-1 although it was the second purchase, so the cancelled one used up no
    // order number.
    EXPECT_EQ(listener->events.back(), "deliver order-1 receipt:order-1");

    // Unconfirmed: a new order of it is refused, and the open one comes again, also at a restart.
    store.InitiatePurchase("p");
    // Events 0 to 2 are the start, the cancellation and the first delivery. The refused purchase
    // therefore adds two more, the failure at 3 and the repeated delivery at 4.
    EXPECT_EQ(listener->events[3], "failed p DuplicateTransaction");
    EXPECT_EQ(listener->events[4], "deliver order-1 receipt:order-1");
    // Initializing the same object again plays the restart, since the store keeps its open orders
    // across the call.
    store.Initialize({{"p"}}, listener);
    EXPECT_EQ(listener->events.back(), "deliver order-1 receipt:order-1");

    store.ConfirmPendingPurchase(listener->last);
    EXPECT_TRUE(store.OpenOrders().empty());
    // Counted after the confirmation, so that the next start may add exactly one event. A
    // redelivery would make it two.
    const auto seen = listener->events.size();
    store.Initialize({{"p"}}, listener);
    EXPECT_EQ(listener->events.size(), seen + 1);  // "ready" only
    // With the order confirmed and no outcome queued, the same product can be bought again and
    // gets the next number.
    store.InitiatePurchase("p");
    EXPECT_EQ(listener->events.back(), "deliver order-2 receipt:order-2");
}

TEST(StandInStoreTest, AFailedStartAndAGoneListenerAnswerNothingElse) {
    StandInStore store;
    auto listener = std::make_shared<Listener>();
    store.SetInitializeFailure(InitializationFailureReason::AppNotKnown);
    store.Initialize({{"p"}}, listener);
    // A failed start reports the failure alone, without "ready", and leaves the product list
    // empty.
    EXPECT_EQ(listener->events, std::vector<std::string>{"init failed"});
    EXPECT_TRUE(store.Products().empty());
    std::weak_ptr<Listener> gone = listener;
    listener.reset();
    store.InitiatePurchase("p");  // no listener: nothing, no crash
    EXPECT_EQ(ReasonNamed("DuplicateTransaction"), PurchaseFailureReason::DuplicateTransaction);
    // A name that matches no reason maps to Unknown instead of failing.
    EXPECT_EQ(ReasonNamed("no such"), PurchaseFailureReason::Unknown);
}

}  // namespace

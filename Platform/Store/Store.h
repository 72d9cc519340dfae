#pragma once
// The platform's in-app purchase store: register products by id and kind, initialise with a
// listener, read the store's products (availability, receipt, currency and localized price),
// purchase, confirm a pending purchase, restore.
//
//     store->Initialize({{"com.x.credits.pack", ProductKind::Consumable}}, listener);
//     // -> listener->OnInitialized() (or OnInitializeFailed), then the device's open orders
//     store->InitiatePurchase("com.x.credits.pack");
//     // -> listener->ProcessPurchase(product) answering Pending, or OnPurchaseFailed(product, why)
//     store->ConfirmPendingPurchase(product);   // the order is consumed, never delivered again
//
// Like the stores of phones, a consumable with an unconfirmed order on the device is not sold
// again: its purchase fails with DuplicateTransaction and the open order is delivered again.
// A cancel by the player is UserCancelled. Receipts are secrets of the player's payment: call
// records write them masked.
//
// StandInStore answers from what a test tells it; LocalStore (the client's default) asks the
// stand-in server's /store/ routes over the program's web requests.
#include "Platform/Device/StandIn.h"
#include "Platform/Http/HttpTransport.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Store {

enum class ProductKind : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
BOOST_DESCRIBE_ENUM(ProductKind, Consumable, NonConsumable, Subscription)

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
BOOST_DESCRIBE_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
BOOST_DESCRIBE_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
                    SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)
// The reason a store names: "DuplicateTransaction"; "Unknown" for a name it does not know.
PurchaseFailureReason ReasonNamed(std::string_view name);

enum class ProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string id;
    ProductKind kind = ProductKind::Consumable;
    bool operator==(const ProductDefinition&) const = default;
};

struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    bool availableToPurchase = false;
    std::string receipt;        // secret; set while a purchase of it is delivered
    std::string transactionId;  // the store's order id of that purchase
    std::string isoCurrencyCode;
    float localizedPrice = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual ProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized() = 0;
};

// What the program lends a store that talks to a server: where the game server is, the device's
// id, and its web requests (polled once a frame, so the fast mode waits for them).
struct StoreHost {
    std::string origin;                  // "http://127.0.0.1:PORT/"
    std::function<std::string()> device;  // read when a request is made
    std::function<void(Http::HttpRequest, std::function<void(const Http::HttpResult&)>)> send;
};

class IStoreService {
public:
    virtual ~IStoreService() = default;
    // The listener is held weakly: a listener gone before an answer gets none.
    virtual void Initialize(std::vector<ProductDefinition> products, std::weak_ptr<IStoreListener> listener) = 0;
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual std::optional<StoreProduct> Product(std::string_view id) const = 0;
    virtual void InitiatePurchase(std::string_view id) = 0;
    // Closes the order `product.transactionId` of `product.id`.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    virtual void SetHost(StoreHost) {}
};

// For tests: answers from what it is told, at once or, while held, when DeliverPending runs.
class StandInStore final : public IStoreService {
public:
    struct Outcome {
        enum class Kind { Success, Cancel, Fail, Hold } kind = Kind::Success;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;  // with Fail
    };
    using ReceiptMaker = std::function<std::string(const std::string& productId, const std::string& orderId)>;

    void Initialize(std::vector<ProductDefinition> products, std::weak_ptr<IStoreListener> listener) override;
    std::vector<StoreProduct> Products() const override;
    std::optional<StoreProduct> Product(std::string_view id) const override;
    void InitiatePurchase(std::string_view id) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;
    void RestoreTransactions(std::function<void(bool)> done) override;

    // --- what to answer ---
    // Nothing: initialisation succeeds.
    void SetInitializeFailure(std::optional<InitializationFailureReason> reason) { _initFailure = reason; }
    // A registered id without settings is available at 0.99 "USD".
    void SetProduct(const std::string& id, bool available, std::string currency, float price);
    // The next purchases' outcomes, oldest first; none queued: success.
    void QueueOutcome(Outcome outcome) { _outcomes.push_back(outcome); }
    void SetReceiptMaker(ReceiptMaker maker) { _receipts = std::move(maker); }
    // Delivers the held purchases (Outcome::Hold) in order; answers how many.
    std::size_t DeliverPending();

    // --- what was asked ---
    const CallRecord& Record() const { return _record; }
    // Orders delivered and not confirmed, oldest first.
    std::vector<std::string> OpenOrders() const;

private:
    struct Settings {
        bool available = true;
        std::string currency = "USD";
        float price = 0.99f;
    };
    struct Order {
        std::string orderId, productId, receipt;
        bool held = false;
    };
    StoreProduct Make(const std::string& id) const;
    void Deliver(const Order& order);

    CallRecord _record;
    std::optional<InitializationFailureReason> _initFailure;
    std::map<std::string, Settings, std::less<>> _settings;
    std::vector<ProductDefinition> _registered;
    std::weak_ptr<IStoreListener> _listener;
    std::deque<Outcome> _outcomes;
    ReceiptMaker _receipts;
    std::vector<Order> _open;  // delivered or held, not confirmed
    std::uint64_t _nextOrder = 1;
    bool _initialized = false;
};

// The client's store: the stand-in server's /store/ routes at the game server's origin.
class LocalStore final : public IStoreService, public std::enable_shared_from_this<LocalStore> {
public:
    void SetHost(StoreHost host) override { _host = std::move(host); }
    void Initialize(std::vector<ProductDefinition> products, std::weak_ptr<IStoreListener> listener) override;
    std::vector<StoreProduct> Products() const override { return _products; }
    std::optional<StoreProduct> Product(std::string_view id) const override;
    void InitiatePurchase(std::string_view id) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;
    void RestoreTransactions(std::function<void(bool)> done) override;

    const CallRecord& Record() const { return _record; }

private:
    void Post(const std::string& route, Http::FormFields fields, std::function<void(const Http::HttpResult&)> done);
    void OnProducts(const Http::HttpResult& result);
    void OnPurchase(const std::string& productId, const Http::HttpResult& result);
    void DeliverOrder(const std::string& productId, const std::string& orderId, const std::string& receipt);
    // Posts the consume of an order, again while it is lost on the way (at most `attemptsLeft`
    // posts in all; past them the order stays open and comes again at the next start).
    void Consume(const std::string& orderId, int attemptsLeft);
    static constexpr int kConsumeAttempts = 4;
    const StoreProduct* Find(std::string_view id) const;
    StoreProduct* Find(std::string_view id) {
        return const_cast<StoreProduct*>(std::as_const(*this).Find(id));
    }

    StoreHost _host;
    CallRecord _record;
    std::vector<StoreProduct> _products;
    std::weak_ptr<IStoreListener> _listener;
};

using StoreSlot = PlatformSlot<IStoreService, LocalStore>;

}  // namespace Platform::Store

#pragma once
// One purchase under way (PurchaseData, shared: the queue, the notices and the failed popup hold
// the same object), its status texts, the billing server's error codes and the billing notices'
// small records.
//
//     auto purchase = billing->CurrentPurchase();       // the oldest queued, or an empty record
//     purchase->Status == PurchaseStatus::Failed;       // judged, still queued for a retry
//
// TransactionId is the store's order id of the delivered payment (none before delivery): it ties
// a validation reply to its purchase, whatever order the replies come in.
#include "Engine/App/API/TrackingMarks.h"
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Http/API/HttpResponse.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Billing {

struct PurchaseStatus {
    static constexpr const char* InProgress = "in_progress";
    static constexpr const char* Completed = "completed";
    static constexpr const char* Exists = "exists";
    static constexpr const char* Failed = "failed";
    static constexpr const char* Dismissed = "dismissed";
    static constexpr const char* NoInternet = "no_internet";
    static constexpr const char* Sussess = "success";
};

struct BillingErrorCode {
    static constexpr const char* PaymentIdNotSpecified = "102";
    static constexpr const char* ActionsNotExists = "103";
    static constexpr const char* PaymentNotCompleted = "104";
    static constexpr const char* UnknownError = "105";
    static constexpr const char* PaymentExists = "106";
    static constexpr const char* TransactionLocked = "107";
    static constexpr const char* ItemsNotExists = "108";
    static constexpr const char* InvalidParams = "109";
    static constexpr const char* InvalidRealtimeRequest = "110";
    static constexpr const char* ProductNotExists = "111";
    static constexpr const char* WrongRequestParameters = "0010";
    static constexpr const char* WrongReceipt = "0002";
    static constexpr const char* WrongReceiptData = "0003";
    static constexpr const char* ItunesError = "0004";
    static constexpr const char* UnknownInternalError = "0100";
    static constexpr const char* BadReceiptresponseFromITunes = "0006";
    static constexpr const char* WrongUser = "0011";
    static constexpr const char* TransactionExists = "0020";
    static constexpr const char* UnknownResponseFromITunes = "0005";
    static constexpr const char* WrongProduct = "0030";
    static constexpr const char* VerificationFailed = "0040";
};

class PurchaseData {
public:
    std::int32_t ProductId = 0;
    std::optional<std::string> ProductCode;
    std::int32_t Quantity = 0;
    std::optional<std::string> Status;
    Http::ErrorData Error;
    std::optional<std::string> TransactionId;

    bool HasStatus(std::string_view status) const { return Status && *Status == status; }
    // The server counted the purchase: completed now, or found already done.
    bool IsCounted() const {
        return HasStatus(PurchaseStatus::Completed) || HasStatus(PurchaseStatus::Exists);
    }
    // The client-side failure: {"Purchase", "failed", message, none}.
    void Fail(std::string message);

    BOOST_DESCRIBE_CLASS(PurchaseData, (), (ProductId, ProductCode, Quantity, Status, Error, TransactionId), (),
                         ())
};
using PurchaseDataPtr = std::shared_ptr<PurchaseData>;

// A store's price of one product.
struct ProductPriceNotice {
    std::string ProductCode;
    std::string Currency;
    float Price = 0;
};
BOOST_DESCRIBE_STRUCT(ProductPriceNotice, (), (ProductCode, Currency, Price))

// A store receipt to validate, with what the player paid. The receipt is a secret of the
// player's payment: traces mask it.
struct ValidatePurchaseNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"Receipt"};
    std::string Receipt;
    std::string Currency;
    float Price = 0;
};
BOOST_DESCRIBE_STRUCT(ValidatePurchaseNotice, (), (Receipt, Currency, Price))

struct ValidateTestPurchaseNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"Receipt"};
    std::string ProductId;
    std::int32_t Quantity = 0;
    std::string Receipt;
};
BOOST_DESCRIBE_STRUCT(ValidateTestPurchaseNotice, (), (ProductId, Quantity, Receipt))

// The social network's signed payment answer to validate (masked in traces).
struct ValidatePurchaseFacebookNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"SignedRequest"};
    std::string SignedRequest;
};
BOOST_DESCRIBE_STRUCT(ValidatePurchaseFacebookNotice, (), (SignedRequest))

ENGINE_TRACKED(PurchaseData)
ENGINE_TRACKED(ProductPriceNotice)
ENGINE_TRACKED(ValidatePurchaseNotice)
ENGINE_TRACKED(ValidateTestPurchaseNotice)
ENGINE_TRACKED(ValidatePurchaseFacebookNotice)

}  // namespace Engine::Billing

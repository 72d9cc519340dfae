#pragma once
// The products whose purchase a view started and that have no result yet. A buy button asks
// before it sends Purchase: the pending screen comes through an asset load, frames later, so a
// quick second press would otherwise start a second store order of the same product.
//
//     if (!_inFlight.TryBegin(code)) return;      // that product's purchase is still out
//     SendNotice(BillingNoticeKey::Purchase, product);
//     ...
//     _inFlight.End(purchase);                    // on PurchaseResult
//
// A result that names no product (a reply the billing could not tie to a purchase) may be the
// answer to any of them, so it ends them all; waiting on it would leave a card dead.
#include "Engine/Billing/API/PurchaseData.h"

#include <set>
#include <string>

namespace Project::UI {

class PurchasesInFlight {
public:
    bool Empty() const { return _codes.empty(); }
    bool Contains(const std::string& code) const { return _codes.contains(code); }
    // Marks `code` in flight; false (nothing changes) when it already is.
    [[nodiscard]] bool TryBegin(const std::string& code) { return _codes.insert(code).second; }
    // Ends the purchase the result is about.
    void End(const Engine::Billing::PurchaseDataPtr& purchase) {
        if (!purchase || !purchase->ProductCode || purchase->ProductCode->empty())
            _codes.clear();
        else
            _codes.erase(*purchase->ProductCode);
    }
    void Clear() { _codes.clear(); }

private:
    std::set<std::string> _codes;
};

}  // namespace Project::UI

#pragma once
// The engine's half of a purchase result (bound by the game's billing extension; the game's own
// result command derives from it and runs it first): "completed" and "exists" count the payment
// in the payer record (Count + 1, Sum and Max in the tier's US dollars, ActivePayer) and leave the
// queue, "completed" alone reporting PurchaseSuccess; "dismissed" reports PurchaseCanceled and
// leaves the queue; "failed" reports PurchaseFailed and stays queued for the failed popup. Every
// result hides the pending screen; a product the catalogue lacks is logged
// ("Product with code [x] not found").
#include "Engine/Billing/API/PurchaseData.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Billing {

class PurchaseResultCommand : public Quillon::Patterns::CustomCommand<PurchaseDataPtr> {
public:
    void Execute(const PurchaseDataPtr& purchase) override;
};

}  // namespace Engine::Billing

#pragma once
// The game's purchase result: the engine's handling first (payer record, analytics, queue,
// pending screen), then what the player sees. A counted purchase ("completed" or "exists")
// completes the active purchase promotions and then opens the success popup with the goods by
// the product's type (tickets: its Total; boosters: each booster's Amount; a pack: its boosters,
// then its credits half's Amount as tickets). A failed one stores the queued purchase itself as
// the failed popup's "PurchaseData" and shows that popup, so its try again or close acts on this
// purchase, not on whichever is oldest in the queue. A counted purchase whose product left the
// catalogue in the meantime still refreshes the player, since the server granted the goods.
#include "Engine/Billing/API/PurchaseResultCommand.h"
#include "Project/UI/API/PurchaseSuccess.h"

namespace Engine::Products {
class ProductData;
}

namespace Project::Billing {

class ProjectPurchaseResultCommand final : public Engine::Billing::PurchaseResultCommand {
public:
    void Execute(const Engine::Billing::PurchaseDataPtr& purchase) override;

    // The kind and the goods a product grants, as the success popup shows them.
    static UI::PurchaseSuccessNotice GoodsOf(const Engine::Products::ProductData& product);
};

}  // namespace Project::Billing

/*
 * Turns a purchase result into what the player sees, once the engine's handling has run. The
 * product is looked up by the purchase's code, and the status then picks the branch: counted
 * purchases have their goods worked out by GoodsOf and sent to the success popup, failed ones open
 * the failure popup. Any other status shows nothing here.
 */
#include "Project/Billing/ProjectPurchaseResultCommand.h"

#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::Billing {

using Engine::Utils::Log;

using Engine::Billing::PurchaseStatus;
using UI::PurchaseSuccessStatus;

namespace {

// The completion code of the promotions a purchase completes.
constexpr const char* kPurchaseCompletion = "Purchase";

void AddBoosters(UI::PurchaseGoods& goods, const Users::BoosterMap& boosters) {
    for (const auto& [code, booster] : boosters) goods[code] = booster.Amount;
}

}  // namespace

UI::PurchaseSuccessNotice ProjectPurchaseResultCommand::GoodsOf(const Engine::Products::ProductData& product) {
    UI::PurchaseSuccessNotice notice;
    UI::PurchaseGoods goods;
    const std::string tickets = "tickets";
    if (product.Type == Products::ProductType::Boosters) {
        notice.ProductType = PurchaseSuccessStatus::Boosters;
        // A record the catalogue has not typed yet contributes nothing.
        if (const auto* typed = dynamic_cast<const Products::ProductBoostersData*>(&product))
            AddBoosters(goods, typed->Boosters);
    } else if (product.Type == Products::ProductType::Pack) {
        notice.ProductType = PurchaseSuccessStatus::Pack;
        if (const auto* pack = dynamic_cast<const Products::ProductPackData*>(&product)) {
            if (pack->Boosters) AddBoosters(goods, pack->Boosters->Boosters);
            // Written after the boosters, so credits would replace a booster entry coded
            // "tickets". Boosters {single_daub: 2} with credits of 50 give {single_daub: 2,
            // tickets: 50}; a missing half adds no entry.
            if (pack->Credits) goods[tickets] = pack->Credits->Amount;
        }
    } else {
        // Every remaining type lands here and is shown as credits, with Total as the ticket count.
        notice.ProductType = PurchaseSuccessStatus::Credits;
        goods[tickets] = product.Total;
    }
    notice.ProductAmounts = std::move(goods);
    return notice;
}

void ProjectPurchaseResultCommand::Execute(const Engine::Billing::PurchaseDataPtr& purchase) {
    PurchaseResultCommand::Execute(purchase);
    // The base call above runs even for a null purchase; only the game's part is skipped.
    if (!purchase) return;
    const auto products = FindProxy<Engine::Products::ProductListProxy>();
    const auto product =
        products && purchase->ProductCode ? products->GetData(*purchase->ProductCode) : nullptr;
    // Null when the product list is not registered, the purchase carries no code, or the code is
    // unknown.
    if (!product) {
        Log::Error("Product with code [{0}] not found", purchase->ProductCode.value_or(""));
        // Paid and granted on the server: the balances must still come back.
        if (purchase->IsCounted()) SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
        return;
    }
    if (!purchase->Status) return;
    if (purchase->IsCounted()) {
        // Built before the promotions notice goes out, so the popup's amounts are already fixed
        // when its handlers run.
        auto goods = GoodsOf(*product);
        SendNotice(Engine::Promo::PromoNoticeKey::CompleteActivePromos,
                   std::make_shared<Engine::Promo::CompleteActivePromoNotice>(kPurchaseCompletion, purchase));
        SendNotice(UI::PurchaseSuccessNoticeKey::ShowData, goods);
    } else if (purchase->HasStatus(PurchaseStatus::Failed)) {
        const Engine::UI::UIComponentConfigBase* failed = UI::PopupConfig::PurchaseFailed().AsPopup();
        // Stored before ShowPopup is sent, so the purchase is in place when the popup opens.
        // Without the state proxy the popup is still requested, but no purchase is stored for it.
        if (const auto states = FindProxy<Engine::UI::UIStateProxy>())
            states->SetComponentState(failed, UI::PurchaseStateName::PurchaseData, purchase);
        SendNotice(Engine::UI::UINoticeKey::ShowPopup, UI::PopupConfig::PurchaseFailed().AsPopup());
    }
}

}  // namespace Project::Billing
